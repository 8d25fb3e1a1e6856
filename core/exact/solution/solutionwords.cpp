// The sentences of a solution, worded as a Russian textbook words them.
#include "core/exact/solution/solutionwords.h"

#include <algorithm>

namespace kvadrik::exact {
namespace {

std::string numeral(int n)
{
    return std::to_string(n);
}

Line addSentence(const Step& step)
{
    Line line;
    if (step.value == 1)
        return line << "К строке " << numeral(step.row) << " прибавим строку " << numeral(step.other) << ".";
    if (step.value == -1)
        return line << "Из строки " << numeral(step.row) << " вычтем строку " << numeral(step.other) << ".";
    return line << "К строке " << numeral(step.row) << " прибавим строку " << numeral(step.other)
                << ", умноженную на " << numberAtom(step.value) << ".";
}

Line scaleSentence(const Step& step)
{
    const Rational inverse = 1 / step.value;
    Line line;
    if (step.value.get_num() == 1 && step.value > 0)
        return line << "Вынесем из строки " << numeral(step.row) << " общий множитель " << numberAtom(inverse)
                    << " за знак определителя.";
    line << "Умножим строку " << numeral(step.row) << " на " << numberAtom(step.value) << ", а определитель — на "
         << numberAtom(inverse, Notation::Fraction);
    if (step.value.get_den() == 1 && step.value > 0)
        return line << ", чтобы избавиться от дробей.";
    return line << ".";
}

Line bareissSentence(const Solution& s, std::size_t index)
{
    const Step& step = s.steps[index];
    Rational previous = 1;
    for (std::size_t k = 0; k < index; ++k)
        if (s.steps[k].op == StepOp::Bareiss)
            previous = s.steps[k].value;
    const std::string k = numeral(step.row);
    const int n = int(s.matrix.size());
    const Atom ij = nameAtom("a", "ij");
    Math rule;
    rule << factorAtom(step.value) << timesAtom() << ij << textAtom(" ") << minusAtom() << textAtom(" ")
         << nameAtom("a", "i" + k) << timesAtom() << nameAtom("a", k + "j");
    Line line;
    line << "Шаг Барейса с ведущим элементом " << numberAtom(step.value) << " в строке " << k
         << ": каждый элемент " << ij << " ниже и правее него заменим на ";
    const std::string rows = step.row + 1 == n ? "строка " + numeral(n) + " при этом умножается на "
                                               : "строки с " + numeral(step.row + 1) + "-й по " + numeral(n)
                                                   + "-ю при этом умножаются на ";
    if (previous == 1)
        return line << rule << "; " << rows << numberAtom(step.value) << ".";
    Math divided;
    divided << textAtom("(") << rule << textAtom(") / ") << factorAtom(previous);
    return line << divided << " — деление на предыдущий ведущий элемент нацело; " << rows
                << numberAtom(Rational(step.value / previous)) << ".";
}

} // namespace

std::string ChoiceReason(MethodKind line)
{
    return line == MethodKind::Row ? "в ней больше всего нулей" : "в нём больше всего нулей";
}

Line EliminationSentence(const Solution& solution)
{
    Line line;
    if (solution.method.kind == MethodKind::Bareiss)
        return line << "Приведём определитель к треугольному виду методом Барейса: числа остаются целыми, "
                       "каждое деление — нацело.";
    return line << "Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие "
                   "строки, умноженные на числа.";
}

Line StepSentence(const Solution& solution, std::size_t index)
{
    const Step& step = solution.steps[index];
    Line line;
    switch (step.op) {
    case StepOp::Swap:
        return line << "Поменяем местами строки " << numeral(std::min(step.row, step.other)) << " и "
                    << numeral(std::max(step.row, step.other))
                    << "; знак определителя меняется на противоположный.";
    case StepOp::Add:
        return addSentence(step);
    case StepOp::Scale:
        return scaleSentence(step);
    case StepOp::Bareiss:
        return bareissSentence(solution, index);
    }
    return line;
}

Line ZeroColumnSentence(int column)
{
    Line line;
    return line << "В столбце " << numeral(column) << " на диагонали и ниже одни нули: определитель равен 0.";
}

Line TriangularSentence()
{
    Line line;
    return line << "Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:";
}

Line ExpansionSentence(const Solution& solution)
{
    Line line;
    line << "Разложим определитель по " << (solution.method.kind == MethodKind::Row ? "строке " : "столбцу ")
         << numeral(solution.method.index);
    if (solution.reason.empty())
        return line << ":";
    return line << ": " << solution.reason << ".";
}

Line CofactorSentence(bool zeroTerms)
{
    Math cofactor;
    cofactor << nameAtom("A", "ij") << textAtom(" = ") << cofactorSignAtom() << timesAtom() << nameAtom("M", "ij");
    Line line;
    line << "Здесь " << cofactor << " — алгебраическое дополнение, " << nameAtom("M", "ij")
         << " — минор: определитель, оставшийся после вычёркивания i-й строки и j-го столбца.";
    if (zeroTerms)
        line << " Слагаемые с нулевыми элементами равны нулю.";
    return line;
}

Line ZeroLineSentence(bool row)
{
    Line line;
    return line << "Все элементы " << (row ? "строки" : "столбца") << " равны нулю: определитель равен 0.";
}

Line MinorSentence(const Atom& minor)
{
    Line line;
    return line << "Минор " << minor << ":";
}

Line CollectSentence()
{
    Line line;
    return line << "Соберём слагаемые:";
}

Line ProductsSentence(const Solution& solution)
{
    Line line;
    if (solution.formula && solution.matrix.size() == 1)
        return line << "Определитель первого порядка равен своему единственному элементу:";
    if (solution.formula)
        return line << "Определитель второго порядка: произведение элементов главной диагонали минус "
                       "произведение элементов побочной.";
    if (solution.method.kind == MethodKind::Sarrus)
        return line << "По правилу Саррюса: допишем справа первые два столбца; произведения по главным "
                       "диагоналям берём со знаком «"
                    << textAtom("+") << "», по побочным — со знаком «" << minusAtom() << "».";
    return line << "По правилу треугольников: со знаком «" << textAtom("+")
                << "» — произведение элементов главной диагонали и двух треугольников с основанием, "
                   "параллельным ей; со знаком «"
                << minusAtom() << "» — то же для побочной диагонали.";
}

namespace {

Line valueSentence(std::string_view opening, const Atom& symbol, const Rational& value)
{
    Math equality;
    equality << symbol << textAtom(" = ") << numberAtom(value);
    Line line;
    return line << opening << equality << ".";
}

} // namespace

Line AnswerSentence(const Atom& symbol, const Rational& value)
{
    return valueSentence("Ответ: ", symbol, value);
}

Line ThusSentence(const Atom& symbol, const Rational& value)
{
    return valueSentence("Итак, ", symbol, value);
}

std::string DocumentTitle(int order)
{
    return "Определитель матрицы " + numeral(order) + "-го порядка";
}

} // namespace kvadrik::exact
