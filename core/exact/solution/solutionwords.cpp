// The sentences of a solution, worded as a Russian textbook words them.
#include "core/exact/solution/solutionwords.h"

#include <algorithm>
#include <array>

namespace kvadrik::exact {
namespace {

// The stems of the ordinals 1 to 20 and whether the masculine nominative
// ends stressed ("второй", "шестой") rather than in "-ый"; 3 is irregular.
struct OrdinalStem {
    // The unchanging part in UTF-8; declined() appends the ending for gender and case.
    const char* stem;
    // Read only for the masculine nominative and accusative, where it picks "-ой" over "-ый".
    bool stressed;
};
// Entry n - 1 holds ordinal n, so the order matters. The entry for 3 keeps later ones in place,
// though declined() spells that word out whole.
constexpr std::array<OrdinalStem, 20> kStems = {{
    {"перв", false},       {"втор", true},       {"трет", false},        {"четвёрт", false},     {"пят", false},
    {"шест", true},        {"седьм", true},      {"восьм", true},        {"девят", false},       {"десят", false},
    {"одиннадцат", false}, {"двенадцат", false}, {"тринадцат", false},   {"четырнадцат", false}, {"пятнадцат", false},
    {"шестнадцат", false}, {"семнадцат", false}, {"восемнадцат", false}, {"девятнадцат", false}, {"двадцат", false},
}};

// Needs n from 1 to 20 and does not check it; Ordinal() does. The case is used as an index, so the
// enumerators of Case must run nominative, genitive, dative, accusative, prepositional, as the
// endings here do. For n = 2, a row and the accusative, "втор" + "ую" gives "вторую".
std::string declined(int n, bool column, Case c)
{
    const OrdinalStem& s = kStems[std::size_t(n - 1)];
    const std::string stem = s.stem;
    // The soft sign in "третья", "третьего" fits neither table of endings below, so the ten forms
    // are listed whole.
    if (n == 3) {
        static constexpr std::array<const char*, 5> kRow = {"третья", "третьей", "третьей", "третью", "третьей"};
        static constexpr std::array<const char*, 5> kColumn = {"третий", "третьего", "третьему", "третий", "третьем"};
        return (column ? kColumn : kRow)[std::size_t(c)];
    }
    // Feminine endings do not depend on the stress, so the flag is not consulted for rows.
    if (!column) {
        static constexpr std::array<const char*, 5> kEndings = {"ая", "ой", "ой", "ую", "ой"};
        return stem + kEndings[std::size_t(c)];
    }
    // The empty entries are placeholders for the nominative and accusative, which the next test
    // answers first. The two share a form because "столбец" is inanimate.
    static constexpr std::array<const char*, 5> kEndings = {"", "ого", "ому", "", "ом"};
    if (c == Case::Nominative || c == Case::Accusative)
        return stem + (s.stressed ? "ой" : "ый");
    return stem + kEndings[std::size_t(c)];
}

// A row's ordinal ("третью", "третьей").
std::string row(int n, Case c)
{
    return Ordinal(n, false, c);
}

// "к" or "ко", "с" or "со", "в" or "во" before an ordinal: the longer form
// before "вт" ("ко второй", "со второй", "во втором").
std::string before(std::string_view preposition, const std::string& word)
{
    // Compares lower-case bytes, so the word must not be capitalised yet. "двадцать второй" begins
    // with "дв" and keeps the short form: "в двадцать втором".
    const bool cluster = word.starts_with("вт");
    return std::string(preposition) + (cluster ? "о " : " ") + word;
}

// Changes the first letter alone, working on its UTF-8 bytes without a locale. Text that is empty
// or starts with a digit or a capital comes back as it was.
std::string capitalised(std::string text)
{
    // Cyrillic lower-case letters а–п are D0 B0–BF, р–я D1 80–8F; ё is D1 91.
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0) {
        // Seen as unsigned because plain char may be signed, and a byte such as 0xB0 would then
        // compare as negative. Example: "п" is D0 BF and becomes D0 9F, "П".
        auto& second = reinterpret_cast<unsigned char&>(text[1]);
        if (second >= 0xB0 && second <= 0xBF)
            second = static_cast<unsigned char>(second - 0x20);
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD1) {
        auto& first = reinterpret_cast<unsigned char&>(text[0]);
        auto& second = reinterpret_cast<unsigned char&>(text[1]);
        if (second >= 0x80 && second <= 0x8F) {
            // The capitals Р–Я lie under the other lead byte, so both bytes change: "р" D1 80
            // becomes D0 A0, "Р".
            first = 0xD0;
            second = static_cast<unsigned char>(second + 0x20);
        } else if (second == 0x91) {
            // Ё stands apart from the alphabet's run, at D0 81, so no fixed offset reaches it and
            // both bytes are set outright.
            first = 0xD0;
            second = 0x81;
        }
    } else if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = char(text[0] - 'a' + 'A');
    }
    return text;
}

// The index pair of an entry: "12", or "1,12" where an index may have two
// digits.
std::string indexPair(const std::string& i, const std::string& j, int order)
{
    // The order of the determinant decides, not the indices at hand, so one determinant uses one
    // style: at order 10 even the first entry reads "1,1".
    return order < 10 ? i + j : i + "," + j;
}

// "к третьей строке прибавим первую" or "из третьей строки вычтем первую",
// ", умноженную на 2" unless the multiplier is ±1; capital: at the start of
// the sentence.
Line additionWords(int target, int from, const Rational& c, Notation notation, bool capital)
{
    // The sign of c goes into the verb and its size into the multiplier, so no negative number is
    // printed: c = -2 gives "вычтем …, умноженную на 2".
    Line line;
    std::string words;
    if (c > 0)
        words = before("к", row(target, Case::Dative)) + " строке прибавим " + row(from, Case::Accusative);
    else
        words = "из " + row(target, Case::Genitive) + " строки вычтем " + row(from, Case::Accusative);
    line << (capital ? capitalised(words) : words);
    if (abs(c) != 1)
        line << ", умноженную на " << numberMath(abs(c), notation);
    return line;
}

// Steps that prepare one pivot stand in a run sharing the same positive pivotColumn. The first of
// a run gets the purpose clause in front; the others, and additions with no pivotColumn, get the
// bare action.
Line addSentence(const Solution& s, std::size_t index, Notation notation)
{
    const Step& step = s.steps[index];
    Line line;
    // The first addition of those that make a pivot ±1 says what for.
    if (step.pivotColumn > 0 && (index == 0 || s.steps[index - 1].pivotColumn != step.pivotColumn)) {
        // The value being aimed at exists only once the run is over, so look ahead to its last
        // step and read the pivot from the matrix stored there. The row comes from that step too,
        // as it may differ from the current one.
        std::size_t last = index;
        while (last + 1 < s.steps.size() && s.steps[last + 1].pivotColumn == step.pivotColumn)
            ++last;
        const Step& made = s.steps[last];
        const Rational& pivot = made.matrix[std::size_t(made.row - 1)][std::size_t(step.pivotColumn - 1)];
        line << "Чтобы без дробей получить " << before("в", Ordinal(step.pivotColumn, true, Case::Prepositional))
             << " столбце ведущий элемент " << numberAtom(pivot) << ", ";
        // The purpose clause has already opened the sentence, hence no capital.
        line << additionWords(step.row, step.other, step.value, notation, false);
        return line << ".";
    }
    line << additionWords(step.row, step.other, step.value, notation, true);
    return line << ".";
}

// Words one step that multiplies a row by step.by and adds step.value times another row. With by =
// 3, value = -2, row 2 and other 1 it reads "Вторую строку умножим на 3 и вычтем из неё первую,
// умноженную на 2."
Line combineSentence(const Solution& s, std::size_t index, Notation notation)
{
    const Step& step = s.steps[index];
    Line line;
    // The first of a pivot's says why.
    const Step* before = index > 0 ? &s.steps[index - 1] : nullptr;
    // A preceding Combine with the same other row works under the same pivot, so the reason was
    // already given. The pivot is read on the diagonal at row step.other, which the step uses but
    // does not replace. The local name hides the helper before() in this function.
    if (!before || before->op != StepOp::Combine || before->other != step.other) {
        const Rational& pivot = step.matrix[std::size_t(step.other - 1)][std::size_t(step.other - 1)];
        line << "Чтобы не появились дроби там, где элемент под ведущим элементом " << numberAtom(pivot, notation)
             << " на него не делится, строку сначала умножим на число, а перед определителем запишем обратное ему "
                "число. ";
    }
    // The action is a sentence of its own, whether or not the reason precedes it, so it takes a
    // capital.
    std::string words = capitalised(row(step.row, Case::Accusative)) + " строку умножим на ";
    line << words << numberMath(step.by, notation);
    if (step.value > 0)
        line << " и прибавим к ней " << row(step.other, Case::Accusative);
    else
        line << " и вычтем из неё " << row(step.other, Case::Accusative);
    if (abs(step.value) != 1)
        line << ", умноженную на " << numberMath(abs(step.value), notation);
    return line << ".";
}

// Multiplying a row by step.value multiplies the determinant by it, so the inverse is written in
// front to balance it. The value must not be zero.
Line scaleSentence(const Solution& s, std::size_t index, bool opensGroup, Notation notation)
{
    const Step& step = s.steps[index];
    const Rational inverse = 1 / step.value;
    Line line;
    // A value of the form 1/k reads better as taking k out: 1/3 becomes "общий множитель 3". This
    // is tested first, so such a step has the same wording whether or not it opens a group.
    if (step.value.get_num() == 1 && step.value > 0)
        return line << "Вынесем "
                    << "из " << row(step.row, Case::Genitive) << " строки общий множитель "
                    << numberMath(inverse, notation) << " за знак определителя.";
    // The opening step of a group explains the purpose and the balancing factor; later ones fall
    // to the short form below. The inverse is set as a fraction whatever the notation asked for,
    // so multiplying by 3 shows 1/3.
    if (opensGroup)
        return line << "Чтобы избавиться от дробей, умножим " << row(step.row, Case::Accusative) << " строку на "
                    << numberMath(step.value, notation)
                    << "; чтобы определитель не изменился, перед ним запишем множитель "
                    << numberMath(inverse, Notation::Fraction) << ".";
    return line << capitalised(row(step.row, Case::Accusative)) << " строку умножим на "
                << numberMath(step.value, notation) << ", множитель перед определителем — на "
                << numberMath(inverse, Notation::Fraction) << ".";
}

// The rows from `first` to the last one of n: "четвёртая строка", "третья и
// четвёртая строки", "строки с третьей по пятую".
std::string rowsWords(int first, int n, bool replaced)
{
    // One row, two rows and a longer range need different grammar, and the participle agrees in
    // number. For n = 5, first = 5 gives "Заменена пятая строка" and first = 2 gives "Заменены
    // строки со второй по пятую". The caller must keep first no greater than n.
    if (first == n)
        return std::string(replaced ? "Заменена " : "") + row(n, Case::Nominative) + " строка";
    if (first + 1 == n)
        return std::string(replaced ? "Заменены " : "") + row(first, Case::Nominative) + " и "
            + row(n, Case::Nominative) + " строки";
    return std::string(replaced ? "Заменены " : "") + "строки " + before("с", row(first, Case::Genitive)) + " по "
        + row(n, Case::Accusative);
}

// States the replacement rule for the rows below the pivot first, then, if the determinant
// changed, by what factor.
Line bareissSentence(const Solution& s, std::size_t index)
{
    const Step& step = s.steps[index];
    // The first step has no earlier pivot and divides by 1. The loop keeps the latest earlier
    // Bareiss step and passes over others, such as swaps, in between; previousRow stays 0 if there
    // was none.
    Rational previous = 1;
    int previousRow = 0;
    for (std::size_t k = 0; k < index; ++k)
        if (s.steps[k].op == StepOp::Bareiss) {
            previous = s.steps[k].value;
            previousRow = s.steps[k].row;
        }
    const int n = int(s.matrix.size());
    const std::string k = std::to_string(step.row);
    const Atom pivotName = nameAtom("a", indexPair(k, k, n));
    Line line;
    Math pivotIs;
    pivotIs << pivotName << textAtom(" = ") << numberAtom(step.value);
    line << "Шаг с ведущим элементом " << pivotIs << ": каждую строку ниже " << row(step.row, Case::Genitive)
         << " заменяем на (";
    Math pivotTimes;
    pivotTimes << pivotName << timesAtom();
    Math entryTimes;
    entryTimes << minusAtom() << textAtom(" ") << nameAtom("a", indexPair("i", k, n)) << timesAtom();
    line << pivotTimes << "строка " << entryTimes << row(step.row, Case::Nominative) << " строка)";
    // On the first step the division is by 1, so it is not mentioned.
    if (previousRow > 0) {
        const std::string p = std::to_string(previousRow);
        Math previousIs;
        previousIs << nameAtom("a", indexPair(p, p, n)) << textAtom(" = ") << numberAtom(previous);
        line << ", делённую на предыдущий ведущий элемент " << previousIs << "; деление всегда нацело";
    }
    line << ".";
    // The determinant takes (pivot / previous)^rows: nothing to say when it
    // is 1.
    const Rational ratio = step.value / previous;
    // Each row below the pivot is multiplied by the pivot and divided by the previous one. With n
    // = 4, pivot row 2, pivot 6 and previous pivot 2, the ratio is 3, two rows change and the
    // power is 9.
    const int rows = n - step.row;
    Rational power = 1;
    for (int r = 0; r < rows; ++r)
        power *= ratio;
    // Also covers a pivot in the last row, where no rows are left and the empty product is 1;
    // rowsWords() is thus not asked for a range starting past n. A ratio of -1 over an even number
    // of rows ends here too.
    if (power == 1)
        return line;
    line << " " << rowsWords(step.row + 1, n, true) << ", поэтому определитель умножился на ";
    Math factor;
    Math base;
    if (previousRow > 0) {
        // The brackets make the exponent cover the whole quotient; for a single row there is no
        // exponent and they are left out.
        if (rows > 1)
            base << textAtom("(");
        base << numberAtom(step.value, Notation::Fraction) << textAtom("/") << factorAtom(previous);
        if (rows > 1)
            base << textAtom(")");
    } else {
        // With no previous pivot the base is the pivot alone.
        base << (rows > 1 ? factorAtom(step.value) : numberAtom(step.value));
    }
    factor << base;
    if (rows > 1)
        factor << powerAtom(std::to_string(rows));
    // The computed value is added only where there is something to compute: pivot 5 over one row
    // on the first step is just "5", while the example with 6 and 2 ends in "= 9".
    if (rows > 1 || previousRow > 0)
        factor << textAtom(" = ") << numberAtom(power, Notation::Fraction);
    return line << factor << "; этот множитель учтём перед определителем.";
}

// "вторая строка" or "второй столбец" for a line in the nominative.
std::string lineWords(int n, bool column)
{
    return Ordinal(n, column, Case::Nominative) + (column ? " столбец" : " строка");
}

} // namespace

// Numbers outside 1 to 29 fall back to digits with a nominative suffix whatever the case: 30 gives
// "30-я" for a row.
std::string Ordinal(int n, bool column, Case grammaticalCase)
{
    if (n < 1 || n > 29)
        return std::to_string(n) + "-" + (column ? "й" : "я");
    if (n <= 20)
        return declined(n, column, grammaticalCase);
    // In a compound only the last word declines: 22 for a row in the accusative gives "двадцать
    // вторую". Twenty itself is taken from the table above, since n - 20 would be 0.
    return "двадцать " + declined(n - 20, column, grammaticalCase);
}

// A fragment without capital or full stop, in the shape ExpansionSentence() needs after its colon.
// The pronoun follows the gender of the line; a kind other than Row is worded as a column.
std::string ChoiceReason(MethodKind line)
{
    return line == MethodKind::Row ? "в ней больше всего нулей" : "в нём больше всего нулей";
}

// Unlike ChoiceReason(), this is a finished sentence with its own full stop. The chosen method
// must name a line, as its index is worded as a row or column.
std::string FallbackReason(const Method& chosen, bool memory)
{
    const bool column = chosen.kind != MethodKind::Row;
    return "Разложение по " + Ordinal(chosen.index, column, Case::Dative) + (column ? " столбцу" : " строке")
        + ", где больше всего нулей, заняло бы слишком много " + (memory ? "памяти" : "времени")
        + ", поэтому определитель приводится к треугольному виду.";
}

// The brief form is a label ending in a colon. A kind other than Bareiss is worded as Gauss's
// method.
Line EliminationSentence(const Solution& solution, bool brief)
{
    Line line;
    const bool bareiss = solution.method.kind == MethodKind::Bareiss;
    if (brief)
        return line << (bareiss ? "Методом Барейса:" : "Методом Гаусса:");
    if (bareiss)
        return line << "Метод Барейса (исключение без дробей): приведём определитель к треугольному виду, "
                       "заменяя строки их комбинациями; все деления при этом выполняются нацело.";
    return line << "Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие "
                   "строки, умноженные на числа.";
}

// Takes the index rather than the step because the wording of additions, combinations and Bareiss
// steps depends on their neighbours. Only Scale uses opensGroup; Swap and Bareiss ignore the
// notation.
Line StepSentence(const Solution& solution, std::size_t index, bool opensGroup, Notation notation)
{
    const Step& step = solution.steps[index];
    Line line;
    switch (step.op) {
    case StepOp::Swap:
        // The smaller number comes first whichever way the step stores the pair: row 3 and other 1
        // read "строки 1 и 3".
        return line << "Поменяем местами строки " << std::to_string(std::min(step.row, step.other)) << " и "
                    << std::to_string(std::max(step.row, step.other))
                    << "; знак определителя меняется на противоположный.";
    case StepOp::Add:
        return addSentence(solution, index, notation);
    case StepOp::Scale:
        return scaleSentence(solution, index, opensGroup, notation);
    case StepOp::Bareiss:
        return bareissSentence(solution, index);
    case StepOp::Combine:
        return combineSentence(solution, index, notation);
    }
    // Reached only if op holds none of the listed values; the sentence is then empty.
    return line;
}

Line FractionsFromHereSentence()
{
    Line line;
    return line << "Дальше удобнее обыкновенные дроби.";
}

namespace {

// Completes a sentence with the conclusion and the full stop, so callers hand over a line that has
// no closing punctuation yet.
Line zeroConclusion(Line line, const Atom& symbol)
{
    Math zero;
    zero << symbol << textAtom(" = 0");
    return line << ", поэтому " << zero << ".";
}

} // namespace

Line ZeroColumnSentence(int column, const Atom& symbol)
{
    Line line;
    // The preposition is chosen before capitalising, because before() recognises the lower-case
    // "вт": column 2 gives "Во втором столбце".
    line << capitalised(before("в", Ordinal(column, true, Case::Prepositional)))
         << " столбце на диагонали и ниже одни нули";
    return zeroConclusion(std::move(line), symbol);
}

// Rows and columns share one set of branches; the flag c only switches gender and noun.
Line LinesStopSentence(const LinesStop& stop, const Atom& symbol, Notation notation)
{
    const bool c = stop.columns;
    Line line;
    // Lines are counted from 1, so 0 means there is no second line and the line itself is zero.
    // This must be tested first, as the branches below word stop.other as an ordinal.
    if (stop.other == 0) {
        line << capitalised(lineWords(stop.line, c)) << (c ? " нулевой" : " нулевая");
    } else if (stop.times == 1) {
        line << capitalised(Ordinal(stop.other, c, Case::Nominative)) << " и "
             << Ordinal(stop.line, c, Case::Nominative) << (c ? " столбцы равны" : " строки равны");
    } else {
        line << capitalised(lineWords(stop.line, c)) << (c ? " пропорционален " : " пропорциональна ")
             << Ordinal(stop.other, c, Case::Dative) << (c ? " (он равен " : " (она равна ")
             << Ordinal(stop.other, c, Case::Dative) << (c ? ", умноженному на " : ", умноженной на ")
             << numberAtom(stop.times, notation) << ")";
    }
    return zeroConclusion(std::move(line), symbol);
}

Line TriangularSentence()
{
    Line line;
    return line << "Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:";
}

Line ExpansionSentence(const Solution& solution)
{
    const bool column = solution.method.kind == MethodKind::Col;
    Line line;
    line << "Разложим определитель по " << Ordinal(solution.method.index, column, Case::Dative)
         << (column ? " столбцу" : " строке");
    // Without a reason the colon leads straight into what follows; with one, the colon introduces
    // the reason and a full stop closes the sentence.
    if (solution.reason.empty())
        return line << ":";
    return line << ": " << solution.reason << ".";
}

// For order two, expanding along either row or either column gives ad - bc, so only the name of
// the line varies.
Line SmallExpansionSentence(const Solution& solution)
{
    const bool column = solution.method.kind == MethodKind::Col;
    Line line;
    return line << "Разложение определителя второго порядка по " << Ordinal(solution.method.index, column, Case::Dative)
                << (column ? " столбцу" : " строке")
                << " даёт ту же формулу: произведение элементов главной диагонали минус произведение элементов "
                   "побочной.";
}

// The two flags are independent, and with both false the result is an empty line.
Line CofactorSentence(bool definition, bool zeroTerms)
{
    Line line;
    if (definition) {
        Math cofactor;
        cofactor << nameAtom("A", "ij") << textAtom(" = ") << cofactorSignAtom() << timesAtom() << nameAtom("M", "ij");
        line << "Здесь " << cofactor << " — алгебраическое дополнение, " << nameAtom("M", "ij")
             << " — минор: определитель, оставшийся после вычёркивания i-й строки и j-го столбца.";
        // The leading space separates this from the definition; the same sentence below stands
        // first and has none.
        if (zeroTerms)
            line << " Слагаемые с нулевыми элементами равны нулю.";
        return line;
    }
    if (zeroTerms)
        line << "Слагаемые с нулевыми элементами равны нулю.";
    return line;
}

// The parameter hides the helper row() inside this function.
Line ZeroLineSentence(bool row, const Atom& symbol)
{
    Line line;
    line << "Все элементы " << (row ? "строки" : "столбца") << " равны нулю";
    return zeroConclusion(std::move(line), symbol);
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

Line ProductsSentence(const Solution& solution, bool brief)
{
    Line line;
    // The second-order formula is tested before the method, so it wins whatever the kind. Its
    // brief form is an empty line, unlike the other two, which keep a short label.
    if (solution.formula) {
        if (brief)
            return line;
        return line << "Определитель второго порядка: произведение элементов главной диагонали минус "
                       "произведение элементов побочной.";
    }
    if (solution.method.kind == MethodKind::Sarrus) {
        if (brief)
            return line << "По правилу Саррюса:";
        return line << "По правилу Саррюса: допишем справа первые два столбца; произведения по главным "
                       "диагоналям берём со знаком «"
                    << textAtom("+") << "», по побочным — со знаком «" << minusAtom() << "».";
    }
    if (brief)
        return line << "По правилу треугольников:";
    return line << "По правилу треугольников: со знаком «" << textAtom("+")
                << "» берутся произведение элементов главной диагонали и произведения элементов в вершинах двух "
                   "треугольников с основаниями, параллельными ей; со знаком «"
                << minusAtom() << "» — то же для побочной диагонали.";
}

Line FirstOrderSentence(const Math& equality)
{
    Line line;
    return line << "Определитель первого порядка равен своему элементу: " << equality << ".";
}

// Sets the number and passes it to the overload below, so the wording lives in one place.
Line AnswerSentence(const Atom& symbol, const Rational& value)
{
    return AnswerSentence(symbol, numberAtom(value));
}

Line AnswerSentence(const Atom& symbol, const Atom& value)
{
    Math equality;
    equality << symbol << textAtom(" = ") << value;
    Line line;
    return line << "Ответ: " << equality << ".";
}

Line ThusSentence(const Atom& symbol, const Math& value)
{
    Math equality;
    equality << symbol << textAtom(" = ") << value;
    Line line;
    return line << "Итак, " << equality << ".";
}

std::string DocumentTitle(int order)
{
    // The suffix "-го" suits the genitive of every ordinal, so no table is needed: "2-го", "3-го",
    // "10-го".
    return "Определитель матрицы " + std::to_string(order) + "-го порядка";
}

// Compares the window's result with the exact one in words. When they differ and the exact value
// is 0, that value is named instead of the gap.
std::string WindowResultLine(std::string_view resultText, const ExactReport& report)
{
    const std::string result(resultText);
    switch (report.agreement) {
    case ExactReport::Agreement::Exact:
        return "Результат в окне: " + result + " — он точен.";
    case ExactReport::Agreement::Differs:
        if (report.exactZero)
            return "Результат в окне: " + result + "; точное значение 0 (расхождение из-за двоичного округления).";
        return "Результат в окне: " + result + " — отличается от точного на " + report.gap
            + " (расхождение из-за двоичного округления).";
    case ExactReport::Agreement::Overflowed:
        // Leaves the switch for the closing message, which does not use resultText because there
        // is no number to show.
        break;
    }
    return "Расчёт в окне не дал результата: число вышло за пределы его формата.";
}

} // namespace kvadrik::exact
