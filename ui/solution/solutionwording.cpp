// The sentences of the steps, in the wording of a Russian textbook.
#include "solutionwording.h"

namespace kvadrik::ui {

using exact::MethodKind;
using exact::Rational;
using exact::StepOp;

namespace {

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

QString scaleSentence(const exact::Step& step, bool shorten, NumberWriter number)
{
    const Rational& by = step.value;
    if (by.get_den() == 1 && abs(by) != 1) {
        const Rational back = 1 / by;
        return QStringLiteral("Умножим строку %1 на %2, а определитель — на %3, чтобы избавиться "
                              "от дробей.")
            .arg(step.row)
            .arg(number(by, shorten), number(back, shorten));
    }
    const Rational factor = 1 / by;
    return QStringLiteral("Вынесем из строки %1 общий множитель %2 за знак определителя.")
        .arg(step.row)
        .arg(number(factor, shorten));
}

} // namespace

QString stepSentence(const exact::Step& step, bool shorten, NumberWriter number)
{
    switch (step.op) {
    case StepOp::Swap:
        return QStringLiteral("Поменяем местами строки %1 и %2; знак определителя меняется на "
                              "противоположный.")
            .arg(std::min(step.row, step.other))
            .arg(std::max(step.row, step.other));
    case StepOp::Add:
        return addSentence(step, shorten, number);
    case StepOp::Scale:
        return scaleSentence(step, shorten, number);
    case StepOp::Bareiss:
        return QStringLiteral("Шаг Барейса с ведущей строкой %1: каждый элемент ниже и правее "
                              "ведущего заменим на (a<sub>kk</sub>·a<sub>ij</sub> − "
                              "a<sub>ik</sub>·a<sub>kj</sub>) / p, где p — предыдущий ведущий "
                              "элемент (деление нацело).")
            .arg(step.row);
    }
    return {};
}

QString expansionLine(const exact::Method& method)
{
    static const char* const kOrdinalRow[] = {"первой", "второй", "третьей", "четвёртой",
                                              "пятой"};
    static const char* const kOrdinalCol[] = {"первому", "второму", "третьему", "четвёртому",
                                              "пятому"};
    const bool row = method.kind == MethodKind::Row;
    if (method.index >= 1 && method.index <= 5)
        return row ? QStringLiteral("по %1 строке").arg(QString::fromUtf8(kOrdinalRow[method.index - 1]))
                   : QStringLiteral("по %1 столбцу").arg(QString::fromUtf8(kOrdinalCol[method.index - 1]));
    return row ? QStringLiteral("по строке %1").arg(method.index)
               : QStringLiteral("по столбцу %1").arg(method.index);
}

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
