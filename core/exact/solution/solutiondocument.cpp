// The pieces of the written forms, and the writer's calls that a form may
// leave out.
#include "core/exact/solution/solutiondocument.h"

#include <optional>
#include <utility>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"

namespace kvadrik::exact {

// Fills in only the separator in force now. The cells keep their default, and NumberForms uses
// typed text only when the cells match the matrix's order.
WritingContext CurrentWritingContext()
{
    WritingContext context;
    context.separator = decimalSeparator();
    return context;
}

namespace {

// The decimal's text: plain, unless it needs more than this many zeros after
// the separator and more than 40 characters.
constexpr long kPlainZeros = 10;
constexpr std::size_t kPlainLength = 40;

// Both limits must be passed before the scientific form is taken. Digits "5" with scale 12 need 11
// zeros but give a short text, so they stay plain; "5" with scale 45 needs 44 zeros and passes 40
// characters. Whole numbers (scale ≤ 0) and long decimals with few leading zeros stay plain
// whatever their length.
std::string decimalForm(const DecimalDigits& digits, std::string_view separator)
{
    std::string plain = plainDecimalText(digits, separator);
    const long zeros = digits.scale - long(digits.digits.size());
    if (digits.scale <= 0 || zeros <= kPlainZeros || plain.size() <= kPlainLength)
        return plain;
    return scientificDecimalText(digits, separator);
}

// The digits typed after the separator, less the exponent: the scale the
// entry was typed with; nothing for a text that is no number.
std::optional<long> typedScale(std::string_view text, std::string_view separator)
{
    std::size_t i = 0;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    long fraction = 0;
    bool afterSeparator = false, anyDigit = false;
    // Reads the mantissa. Only the first separator is taken: in "1,2,3" the loop stops at the
    // second one, and the check for leftover text at the end then rejects the whole entry, as it
    // does "1/3".
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            // Trailing zeros count too, so "0,50" gives 2 and not 1; that is what lets the entry
            // be shown again as it was typed.
            fraction += afterSeparator ? 1 : 0;
            ++i;
        } else if (!afterSeparator && (c == ',' || c == '.' || text.substr(i).starts_with(separator))) {
            afterSeparator = true;
            i += (c == ',' || c == '.') ? 1 : separator.size();
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            negative = text[i++] == '-';
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The cap is tested after each digit, so a long run of exponent digits returns before
            // the number can overflow.
            exponent = exponent * 10 + (text[i] - '0');
            if (exponent > 1'000'000)
                return std::nullopt;
        }
        exponent = negative ? -exponent : exponent;
    }
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    // "1,50E-3" gives 2 + 3 = 5; "2,5E3" gives 1 − 3 = −2, a whole number.
    return fraction - exponent;
}

} // namespace

// In exact notation a value with a finite decimal is written as that decimal; one without, such as
// 1/3, falls through to the fraction text, as does every value in another notation.
NumberForm FormOf(const Rational& value, Notation notation, std::string_view separator)
{
    NumberForm form;
    if (notation == Notation::Exact)
        if (auto digits = decimalDigits(value)) {
            form.decimal = true;
            form.text = decimalForm(*digits, separator);
            return form;
        }
    form.text = fractionText(value);
    return form;
}

// Takes only the scale from the typed text; the digits come from value. For 1/2 typed "0,50" the
// scale is 2, the scaled value 50, and the text "0,50" again, where the value alone would not tell
// of the last zero.
NumberForm TypedFormOf(const Rational& value, std::string_view typed, std::string_view separator,
                       std::string_view typedSeparator)
{
    const std::optional<long> scale = typedScale(typed, typedSeparator);
    // A scale of 0 or less has no digits after the separator to keep; the upper limit bounds the
    // power of ten computed below.
    if (!scale || *scale <= 0 || *scale > 1'000'000)
        return FormOf(value, Notation::Exact, separator);
    Integer power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(*scale));
    const Rational scaled = value * power;
    // The value does not fit in the typed number of places (1/8 against "0,5" scales to 5/4), so
    // the typed form cannot hold it and the value's own form is used.
    if (scaled.get_den() != 1)
        return FormOf(value, Notation::Exact, separator);
    DecimalDigits digits;
    digits.negative = value < 0;
    digits.digits = Integer(abs(scaled.get_num())).get_str();
    digits.scale = *scale;
    NumberForm form;
    form.decimal = true;
    form.text = decimalForm(digits, separator);
    return form;
}

// Two separators are kept: one to write with, which written may replace, and the context's own,
// with which the cells were typed. The object keeps a pointer to context.cells, so context must
// outlive it.
NumberForms::NumberForms(const WritingContext& context, std::size_t order, std::string_view written)
    : separator_(written.empty() ? context.separator : std::string(written)), typedSeparator_(context.separator)
{
    // Cells of any other shape are ignored as a whole, so typedOr can index them by any row and
    // column below the order.
    if (context.cells.size() != order)
        return;
    for (const auto& row : context.cells)
        if (row.size() != order)
            return;
    typed_ = &context.cells;
}

// Row and column count from 0, and a negative one means that the number is no cell of the matrix.
// When typed text is used, notation is not consulted.
NumberForm NumberForms::typedOr(const Rational& value, int row, int col, Notation notation) const
{
    if (typed_ && row >= 0 && col >= 0)
        return TypedFormOf(value, (*typed_)[std::size_t(row)][std::size_t(col)], separator_, typedSeparator_);
    return FormOf(value, notation, separator_);
}

NumberForm NumberForms::of(const Atom& number) const
{
    return typedOr(number.value, number.row, number.col, number.notation);
}

NumberForm NumberForms::cell(const DeterminantDisplay& d, std::size_t r, std::size_t c) const
{
    const RationalMatrix& m = *d.matrix;
    // Columns past the order repeat the first ones: at order 3, c = 4 shows column 1, counted from
    // 0. The row is not wrapped and must be below the order.
    const std::size_t j = c % m.size();
    // An empty asTyped marks every cell as typed. The rows and cols lists then lead from a
    // displayed position to the typed cell; if their sizes do not match the matrix, the value's
    // own form is written.
    const bool typed = d.asTyped.empty() || (d.asTyped.size() == m.size() && d.asTyped[r][j]);
    if (typed && d.rows.size() == m.size() && d.cols.size() == m.size())
        return typedOr(m[r][j], d.rows[r], d.cols[j], d.notation);
    return FormOf(m[r][j], d.notation, separator_);
}

namespace {

Atom atomOf(Atom::Kind kind)
{
    Atom atom;
    atom.kind = kind;
    return atom;
}

} // namespace

Atom textAtom(std::string text)
{
    Atom atom = atomOf(Atom::Kind::Text);
    atom.text = std::move(text);
    return atom;
}

Atom numberAtom(Rational value, Notation notation)
{
    Atom atom = atomOf(Atom::Kind::Number);
    atom.value = std::move(value);
    atom.notation = notation;
    return atom;
}

Atom factorAtom(Rational value)
{
    Atom atom = numberAtom(std::move(value));
    atom.factor = true;
    return atom;
}

Atom nameAtom(std::string letter, std::string index)
{
    Atom atom = atomOf(Atom::Kind::Name);
    atom.text = std::move(letter);
    atom.index = std::move(index);
    return atom;
}

Atom timesAtom()
{
    return atomOf(Atom::Kind::Times);
}

Atom minusAtom()
{
    return atomOf(Atom::Kind::Minus);
}

Atom deltaAtom()
{
    return atomOf(Atom::Kind::Delta);
}

Atom cofactorSignAtom()
{
    return atomOf(Atom::Kind::CofactorSign);
}

Atom powerAtom(std::string exponent)
{
    Atom atom = atomOf(Atom::Kind::Power);
    atom.text = std::move(exponent);
    return atom;
}

Math numberMath(const Rational& value, Notation notation)
{
    // x = m · 10^k: 10^k from k = 4, m · 10^k from six zeros on (the
    // multipliers that clear decimals and the factors they leave); k = 0
    // for any other x.
    const auto tenPower = [](const Integer& x) -> std::pair<Integer, long> {
        const std::string digits = x.get_str();
        // For "0" nothing is found, and the unsigned subtraction wraps round to zeros = 1, below
        // both thresholds, so zero is written plainly.
        const std::size_t last = digits.find_last_not_of('0');
        const long zeros = long(digits.size() - 1 - last);
        const bool one = last == 0 && digits[0] == '1';
        // 10000 gives {1, 4} and 5000000 gives {5, 6}, while 20000 has only four zeros and a
        // multiplier, so it stays as it is.
        if ((one && zeros >= 4) || zeros >= 6)
            return {Integer(digits.substr(0, last + 1)), zeros};
        return {Integer(0), 0};
    };
    const auto power = [](const std::pair<Integer, long>& p, bool bracketed) {
        Math out;
        const bool product = p.first != 1;
        if (product && bracketed)
            out << textAtom("(");
        if (product)
            out << numberAtom(Rational(p.first)) << timesAtom();
        out << numberAtom(10) << powerAtom(std::to_string(p.second));
        if (product && bracketed)
            out << textAtom(")");
        return out;
    };
    Math out;
    const Rational magnitude = abs(value);
    // The powers are built from the magnitude, so the minus has to be put out separately, and only
    // once a power form has been chosen; the plain number at the end carries its own sign.
    const auto signed_ = [&]() -> Math& {
        if (value < 0)
            out << minusAtom();
        return out;
    };
    if (magnitude.get_den() == 1)
        if (const auto p = tenPower(magnitude.get_num()); p.second > 0)
            return signed_() << power(p, false);
    // 1/10^k, and among fractions p/10^k: the factor of cleared decimals,
    // later with others taken out ("1/(5 · 10^11)").
    if (magnitude.get_den() != 1 && (magnitude.get_num() == 1 || notation == Notation::Fraction))
        if (const auto p = tenPower(magnitude.get_den()); p.second > 0)
            return signed_() << numberAtom(Rational(magnitude.get_num())) << textAtom("/") << power(p, true);
    // In exact notation 3/10^6 arrives here and becomes a decimal, though 1/10^6 was written as a
    // power above.
    return out << numberAtom(value, notation);
}

Math& operator<<(Math& math, Atom atom)
{
    math.push_back(std::move(atom));
    return math;
}

Math& operator<<(Math& math, const Math& more)
{
    math.insert(math.end(), more.begin(), more.end());
    return math;
}

Line& operator<<(Line& line, std::string_view words)
{
    // Neighbouring words join into one span; a new one is opened only at the start of the line or
    // after math.
    if (line.empty() || line.back().isMath)
        line.emplace_back();
    line.back().words += words;
    return line;
}

Line& operator<<(Line& line, Math math)
{
    // Math always opens its own span, even right after other math, so a formula meant to stay
    // whole must be built as one Math first.
    Span span;
    span.isMath = true;
    span.math = std::move(math);
    line.push_back(std::move(span));
    return line;
}

Line& operator<<(Line& line, Atom atom)
{
    return line << Math{std::move(atom)};
}

Line& operator<<(Line& line, const Line& more)
{
    // Goes through the operators above instead of copying spans, so that words meeting at the seam
    // join. The loop reads more while line grows, so the two must be different objects.
    for (const Span& span : more) {
        if (span.isMath)
            line << span.math;
        else
            line << std::string_view(span.words);
    }
    return line;
}

void SolutionWriter::beginSolution(const Solution&, int) {}
void SolutionWriter::endSolution(const Solution&, int) {}

// By default the sentences come first, then one determinant, the matrix after the steps; the
// solution and the places are not used. A form that overrides only paragraph and determinant still
// gets every sentence.
void SolutionWriter::steps(const Solution&, const std::vector<StepPlace>&, const std::vector<Line>& sentences,
                           const DeterminantDisplay& after)
{
    lines(sentences);
    determinant(after);
}

void SolutionWriter::lines(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        paragraph(line);
}

MinorDetail SolutionWriter::beginTerm(const Term&)
{
    return MinorDetail::Full;
}

void SolutionWriter::endTerm(const Term&) {}
void SolutionWriter::paragraph(const Line&, ParagraphRole) {}
void SolutionWriter::determinant(const DeterminantDisplay&) {}
void SolutionWriter::formula(const Math&) {}
void SolutionWriter::productsDrawing(const Solution&, const DeterminantDisplay&) {}

} // namespace kvadrik::exact
