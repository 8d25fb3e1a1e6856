// The sentences of the steps, in the wording of a Russian textbook.
#include "solutionwording.h"

namespace kvadrik::ui {

using exact::MethodKind;
using exact::Rational;
using exact::StepOp;

namespace {

// Factors 1 and −1 are worded as plain adding and subtracting, without a number. With row 2, other
// 1 and value 5 the last form says that row 1 times 5 is added to row 2.
QString addSentence(const exact::Step& step, bool shorten, NumberWriter number)
{
    if (step.value == 1)
        return QStringLiteral("К строке %1 прибавим строку %2.").arg(step.row).arg(step.other);
    if (step.value == -1)
        return QStringLiteral("Из строки %1 вычтем строку %2.").arg(step.row).arg(step.other);
    return QStringLiteral("К строке %1 прибавим строку %2, умноженную на %3.")
        .arg(step.row)
        .arg(step.other)
        .arg(number(step.value, shorten));
}

// The row is multiplied by step.value, so the determinant must be multiplied by the inverse to
// stay equal; the value must not be zero. For 1/6 the sentence takes the factor 6 out of the row;
// for 6 it multiplies the row by 6 and the determinant by 1/6. Other values, such as 2/3 or −2,
// get the neutral last form.
QString scaleSentence(const exact::Step& step, bool shorten, NumberWriter number)
{
    const Rational& by = step.value;
    const Rational back = 1 / by;
    if (by.get_num() == 1 && by > 0)
        return QStringLiteral("Вынесем из строки %1 общий множитель %2 за знак определителя.")
            .arg(step.row)
            .arg(number(back, shorten));
    if (by.get_den() == 1 && by > 0)
        return QStringLiteral("Умножим строку %1 на %2, а определитель — на %3, чтобы избавиться "
                              "от дробей.")
            .arg(step.row)
            .arg(number(by, shorten), number(back, shorten));
    return QStringLiteral("Умножим строку %1 на %2, а определитель — на %3.")
        .arg(step.row)
        .arg(number(by, shorten), number(back, shorten));
}

// Needs the whole solution and not just the step, because the divisor is the pivot of the Bareiss
// step before this one. In order 3 with pivots 2 and 10, the first step multiplies rows 2 to 3 by
// 2, and the second multiplies row 3 by 10 / 2 = 5.
QString bareissSentence(const exact::Solution& s, std::size_t index, bool shorten, NumberWriter number)
{
    const exact::Step& step = s.steps[index];
    // Ends as the value of the nearest earlier Bareiss step; swaps and other steps between are
    // passed over. It stays 1 for the first.
    Rational previous = 1;
    for (std::size_t k = 0; k < index; ++k)
        if (s.steps[k].op == StepOp::Bareiss)
            previous = s.steps[k].value;
    const int n = static_cast<int>(s.matrix.size());
    const QString k = QString::number(step.row);
    const QString p = number(step.value, shorten);
    // A negative or fractional pivot stands in brackets, since it is followed by a multiplication
    // sign: (−3)·a, but 3·a.
    const QString wrapped = step.value < 0 || step.value.get_den() != 1 ? QStringLiteral("(%1)").arg(p) : p;
    // The subscripts are HTML, so the sentence has to go into rich text. The row number k fills
    // both places marked %2.
    const QString rule = QStringLiteral("%1·a<sub>ij</sub> − a<sub>i%2</sub>·a<sub>%2j</sub>").arg(wrapped, k);
    const QString rows = step.row + 1 == n
                             ? QStringLiteral("строка %1 при этом умножается на").arg(n)
                             : QStringLiteral("строки с %1-й по %2-ю при этом умножаются на")
                                   .arg(step.row + 1)
                                   .arg(n);
    QString text = QStringLiteral("Шаг Барейса с ведущим элементом %1 в строке %2: каждый элемент "
                                  "a<sub>ij</sub> ниже и правее него заменим на ")
                       .arg(p, k);
    // Dividing by 1 is left out, also when an earlier pivot happened to be 1; the rows' factor is
    // then the pivot itself.
    if (previous == 1)
        return text + QStringLiteral("%1; %2 %3.").arg(rule, rows, p);
    // Each row below is multiplied by the pivot and divided by the previous one, so its factor is
    // the quotient of the two.
    return text + QStringLiteral("(%1) / %2 — деление на предыдущий ведущий элемент нацело; %3 %4.")
                      .arg(rule, number(previous, shorten), rows,
                           number(Rational(step.value / previous), shorten));
}

} // namespace

// The index must be below steps.size(), as it is not checked here. The number writer and the
// shorten flag are handed on unchanged, so the caller decides how numbers look.
QString stepSentence(const exact::Solution& solution, std::size_t index, bool shorten,
                     NumberWriter number)
{
    const exact::Step& step = solution.steps[index];
    switch (step.op) {
    case StepOp::Swap:
        // The smaller row number comes first, whichever way the step stores them: a swap of 3 and
        // 1 reads as 1 and 3.
        return QStringLiteral("Поменяем местами строки %1 и %2; знак определителя меняется на "
                              "противоположный.")
            .arg(std::min(step.row, step.other))
            .arg(std::max(step.row, step.other));
    case StepOp::Add:
        return addSentence(step, shorten, number);
    case StepOp::Scale:
        return scaleSentence(step, shorten, number);
    case StepOp::Bareiss:
        return bareissSentence(solution, index, shorten, number);
    }
    return {};
}

// Any kind other than Bareiss gets the Gauss sentence.
QString eliminationSentence(const exact::Solution& solution)
{
    return solution.method.kind == MethodKind::Bareiss
               ? QStringLiteral("Приведём определитель к треугольному виду методом Барейса: числа "
                                "остаются целыми, каждое деление — нацело.")
               : QStringLiteral("Приведём определитель к треугольному виду методом Гаусса, "
                                "прибавляя к строкам другие строки, умноженные на числа.");
}

// The reason is expected without a closing full stop, which is added here. Without a reason the
// sentence ends in a colon.
QString expansionSentence(const exact::Solution& solution)
{
    const bool row = solution.method.kind == MethodKind::Row;
    QString text = QStringLiteral("Разложим определитель по %1 %2")
                       .arg(row ? QStringLiteral("строке") : QStringLiteral("столбцу"))
                       .arg(solution.method.index);
    if (solution.reason.empty())
        return text + u':';
    return text + QStringLiteral(": %1.").arg(QString::fromStdString(solution.reason));
}

// The order is tested before the method: orders 1 and 2 have their own sentences whatever kind was
// chosen, and a set formula flag also gives the second-order one. Past those, any kind but Sarrus
// is worded as the triangle rule.
QString productsSentence(const exact::Solution& solution)
{
    const int n = static_cast<int>(solution.matrix.size());
    if (n == 1)
        return QStringLiteral("Определитель первого порядка равен своему единственному элементу.");
    if (n == 2 || solution.formula)
        return QStringLiteral("Определитель второго порядка: произведение элементов главной "
                              "диагонали минус произведение элементов побочной.");
    if (solution.method.kind == MethodKind::Sarrus)
        return QStringLiteral("По правилу Саррюса: допишем справа первые два столбца; "
                              "произведения по главным диагоналям берём со знаком «+», по "
                              "побочным — со знаком «−».");
    return QStringLiteral("По правилу треугольников: со знаком «+» — произведение элементов "
                          "главной диагонали и двух треугольников с основанием, параллельным ей; "
                          "со знаком «−» — то же для побочной диагонали.");
}

} // namespace kvadrik::ui
