// The three written forms of a solution. Text and LaTeX share one walk over
// the solution (the same paragraphs, the same words); they differ only in how
// a number, a matrix and a formula are set. JSON is a plain transcription of
// the data.
#include "core/exact/solutionformat.h"

#include <algorithm>

#include "core/decimalseparator.h"
#include "core/exact/decimaltext.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exacttext.h"

namespace kvadrik::exact {
namespace {

// The glue stands only between parts: an empty list gives an empty string and a single part comes
// back without glue.
std::string join(const std::vector<std::string>& parts, std::string_view glue)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += glue;
        out += parts[i];
    }
    return out;
}

// A written form being built: pieces of at least kPiece bytes, each its own
// block, joined once at the end into a string reserved to the exact size,
// each piece given back as soon as it is copied. A single string grown by
// doubling would hold its old and its new block at once, twice the text.
// A piece this large is mapped by the allocator apart from its heap, so
// that giving it back returns it to the system at once.
class ChunkedText {
public:
    // The size is checked before the text is added, so one text is not split between pieces and a
    // piece may end up longer than kPiece. The spare quarter in the reservation lets the last
    // addition run past the limit without moving the block, as long as it is no longer than that
    // quarter.
    ChunkedText& operator+=(std::string_view text)
    {
        if (current_.size() >= kPiece) {
            pieces_.push_back(std::move(current_));
            current_ = std::string();
            current_.reserve(kPiece + kPiece / 4);
        }
        current_ += text;
        return *this;
    }
    ChunkedText& operator+=(char c) { return *this += std::string_view(&c, 1); }
    bool empty() const { return pieces_.empty() && current_.empty(); }

    // Gives the text away, so it is called once, when the writing is done. A text that never
    // filled a piece is moved out without a copy; otherwise the sizes are summed first, so that
    // the one reservation is enough for all the appends.
    std::string take()
    {
        if (pieces_.empty())
            return std::move(current_);
        std::size_t size = current_.size();
        for (const std::string& piece : pieces_)
            size += piece.size();
        std::string text;
        text.reserve(size);
        for (std::string& piece : pieces_) {
            text += piece;
            // Swapping with an empty temporary frees the block at this point. A clear() could keep
            // the capacity, and every piece would then stay allocated beside the joined text until
            // the end.
            std::string().swap(piece);
        }
        text += current_;
        std::string().swap(current_);
        pieces_.clear();
        return text;
    }

private:
    static constexpr std::size_t kPiece = std::size_t(64) << 20;
    std::vector<std::string> pieces_;
    std::string current_;
};

// Counts code points of UTF-8 by skipping continuation bytes, those of the form 10xxxxxx. "Δ" is
// two bytes but counts as 1, which is what the alignment of the text form needs.
std::size_t characters(std::string_view text)
{
    return std::size_t(std::count_if(text.begin(), text.end(),
                                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The index pair of an entry, a minor or a cofactor: "12", or "1,12" where an
// index may have two digits.
std::string indexPair(int i, int j, int order)
{
    // From order 10 on, the comma keeps pairs apart: without it both (1, 12) and (11, 2) would
    // read "112". The order passed is that of the matrix being expanded, not of the minor.
    return order < 10 ? std::to_string(i) + std::to_string(j) : std::to_string(i) + "," + std::to_string(j);
}

// The common walk. A "display" is a formula set apart: lines of the text
// form, a displayed equation in LaTeX.
class Writer {
public:
    virtual ~Writer() = default;

    // The walk starts with the determinant's own symbol and top set to true. Expansions call
    // solution() again for their minors with the minor's name and top false, and everything lands
    // in the same out_ in reading order.
    std::string write(const Solution& s)
    {
        solution(s, delta(), true);
        return out_.take();
    }

protected:
    // A number by itself; in a product, negatives in parentheses.
    virtual std::string number(const Rational& r) const = 0;
    virtual std::string factorOf(const Rational& r) const = 0;
    // Always p/q, even where a decimal terminates: the factors in front of
    // a determinant (1/10, not 0,1).
    virtual std::string fraction(const Rational& r) const = 0;
    // Inline mathematics inside a sentence.
    virtual std::string math(const std::string& m) const = 0;
    virtual std::string delta() const = 0;
    virtual std::string minorName(int i, int j, int order) const = 0;
    virtual std::string entryName(const std::string& letter, const std::string& index) const = 0;
    virtual std::string times() const = 0;
    virtual std::string cofactorSign() const = 0;
    virtual std::string minus() const = 0;
    // A display: before, the determinant of m, after; with extra columns
    // written again to the right (the rule of Sarrus).
    virtual std::string determinant(const std::string& before, const RationalMatrix& m, const std::string& after,
                                    int repeatedColumns = 0) const = 0;
    virtual std::string formula(const std::string& line) const = 0;

    // The blank line goes before a paragraph rather than after it, so the text neither starts nor
    // ends with one. A display adds no line break of its own, so determinant() and formula() must
    // return text that already ends in one.
    void paragraph(const std::string& text)
    {
        if (!out_.empty())
            out_ += '\n';
        out_ += text;
        out_ += '\n';
    }
    // The display that follows a paragraph's sentence, in the same paragraph.
    void display(const std::string& text) { out_ += text; }

private:
    // The sign is taken from value alone and body is appended untouched, so a body that carries
    // the same minus would show it twice. For value −4 and body "4" the first term is "-4" and a
    // later one " - 4"; a zero value counts as positive.
    std::string signedTerm(bool first, const Rational& value, const std::string& body) const
    {
        if (first)
            return value < 0 ? minus() + body : body;
        return (value < 0 ? " " + minus() + " " : " + ") + body;
    }

    // "a · b · c + … − … = x + y − …": each product with its rule's sign.
    std::string productsLine(const Solution& s) const
    {
        // Both sides are built in one pass. For rows (1, 2) and (3, 4), with cells (1,1), (2,2)
        // signed plus and cells (1,2), (2,1) signed minus, cells becomes "1 · 4 - 2 · 3" and
        // values "4 - 6".
        std::string cells, values;
        for (std::size_t k = 0; k < s.products.size(); ++k) {
            const Product& p = s.products[k];
            std::vector<std::string> entries;
            Rational product = 1;
            for (const auto& [r, c] : p.cells) {
                // Cells are numbered from 1, as in the sentences, hence the shift before indexing.
                const Rational& x = s.matrix[std::size_t(r - 1)][std::size_t(c - 1)];
                entries.push_back(factorOf(x));
                product *= x;
            }
            cells += signedTerm(k == 0, p.sign, join(entries, times()));
            // A leading product with a plus sign needs no parentheses, so −4 opens the sum as
            // "-4". With the rule's minus before it, or anywhere later in the sum, it goes through
            // factorOf and becomes "-(-4)" or " + (-4)".
            values += k == 0 ? (p.sign < 0 ? minus() + factorOf(product) : number(product))
                             : signedTerm(false, p.sign, factorOf(product));
        }
        // A single product has no sum to work out, so only its factors are returned; the callers
        // write the determinant's value after them.
        return s.products.size() > 1 ? cells + " = " + values : cells;
    }

    // Gives the left side up to the point where a determinant or a product follows: "Δ = " for
    // factor 1, "Δ = -" for −1 and "Δ = 1/10 · " for 1/10. A factor of 1 or −1 is not spelled out
    // as a number.
    std::string withFactor(const std::string& symbol, const Rational& factor) const
    {
        if (factor == 1)
            return symbol + " = ";
        if (factor == -1)
            return symbol + " = " + minus();
        return symbol + " = " + fraction(factor) + times();
    }

    std::string stepSentence(const Solution& s, std::size_t index) const
    {
        const Step& step = s.steps[index];
        const std::string row = std::to_string(step.row);
        const std::string other = std::to_string(step.other);
        switch (step.op) {
        case StepOp::Swap:
            // The smaller number is named first whichever way the step stores its two rows, since
            // a swap is symmetric.
            return "Поменяем местами строки " + std::to_string(std::min(step.row, step.other)) + " и "
                + std::to_string(std::max(step.row, step.other))
                + "; знак определителя меняется на противоположный.";
        case StepOp::Add:
            // Multipliers 1 and −1 are worded as a plain addition or subtraction. Any other value,
            // negative ones included, is named as the multiplier of an added row.
            if (step.value == 1)
                return "К строке " + row + " прибавим строку " + other + ".";
            if (step.value == -1)
                return "Из строки " + row + " вычтем строку " + other + ".";
            return "К строке " + row + " прибавим строку " + other + ", умноженную на " + math(number(step.value))
                + ".";
        case StepOp::Scale: {
            // step.value is what the row was multiplied by, so the determinant must be multiplied
            // by the inverse to stay equal. Value 1/10 reads as the common factor 10 taken out;
            // value 6 reads as the row times 6 and the determinant times 1/6. The value must not
            // be zero.
            const Rational inverse = 1 / step.value;
            if (step.value.get_num() == 1 && step.value > 0)
                return "Вынесем из строки " + row + " общий множитель " + math(number(inverse))
                    + " за знак определителя.";
            if (step.value.get_den() == 1 && step.value > 0)
                return "Умножим строку " + row + " на " + math(number(step.value)) + ", а определитель — на "
                    + math(fraction(inverse)) + ", чтобы избавиться от дробей.";
            return "Умножим строку " + row + " на " + math(number(step.value)) + ", а определитель — на "
                + math(fraction(inverse)) + ".";
        }
        case StepOp::Bareiss: {
            // Finds the pivot of the nearest earlier Bareiss step: later ones overwrite earlier
            // ones, and swaps or scalings in between are passed over. With no earlier Bareiss step
            // it stays 1.
            Rational previous = 1;
            for (std::size_t k = 0; k < index; ++k)
                if (s.steps[k].op == StepOp::Bareiss)
                    previous = s.steps[k].value;
            const std::string k = std::to_string(step.row);
            const int n = int(s.matrix.size());
            const std::string ij = entryName("a", "ij"), ik = entryName("a", "i" + k), kj = entryName("a", k + "j");
            const std::string p = factorOf(step.value);
            // The rule as a formula in the entries' names: pivot 3 in row 1 gives "3 · aij - ai1 ·
            // a1j" in the text form.
            std::string rule = p + times() + ij + " " + minus() + " " + ik + times() + kj;
            std::string text = "Шаг Барейса с ведущим элементом " + math(number(step.value)) + " в строке " + k
                + ": каждый элемент " + math(ij) + " ниже и правее него заменим на ";
            // Only the rows below the pivot change. At order 4, a pivot in row 3 leaves just row 4
            // and takes the singular wording, while a pivot in row 1 gives the range from 2 to 4.
            const std::string rows = step.row + 1 == n
                ? "строка " + std::to_string(n) + " при этом умножается на "
                : "строки с " + std::to_string(step.row + 1) + "-й по " + std::to_string(n)
                    + "-ю при этом умножаются на ";
            // Dividing by 1 changes nothing, so the division is left out, both at the first step
            // and after a pivot equal to 1. Otherwise each row below is multiplied by the ratio of
            // the pivots: with pivot 5 after pivot 2 the rule is divided by 2 and the rows are
            // multiplied by 5/2. Subtracting a multiple of the pivot row leaves the determinant as
            // it is, so this ratio is the whole change per row.
            if (previous == 1)
                return text + math(rule) + "; " + rows + math(number(step.value)) + ".";
            return text + math("(" + rule + ") / " + factorOf(previous))
                + " — деление на предыдущий ведущий элемент нацело; " + rows
                + math(number(Rational(step.value / previous))) + ".";
        }
        }
        return {};
    }

    // Every display states the same determinant again: the factor stored in a step times the
    // determinant of that step's matrix. The factor is cumulative, so it is shown as stored and
    // not multiplied up here.
    void elimination(const Solution& s, const std::string& symbol)
    {
        if (!s.reason.empty())
            paragraph(s.reason);
        paragraph(s.method.kind == MethodKind::Bareiss
                      ? "Приведём определитель к треугольному виду методом Барейса: числа остаются целыми, "
                        "каждое деление — нацело."
                      : "Приведём определитель к треугольному виду методом Гаусса, прибавляя к строкам другие "
                        "строки, умноженные на числа.");
        display(determinant(symbol + " = ", s.matrix, ""));
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            paragraph(stepSentence(s, k));
            display(determinant(withFactor(symbol, s.steps[k].factor), s.steps[k].matrix, ""));
        }
        // A zero column settles the value, so the product of the diagonal is skipped. The closing
        // sentence with the answer is still written by solution() after this return.
        if (s.zeroColumn) {
            paragraph("В столбце " + std::to_string(*s.zeroColumn)
                      + " на диагонали и ниже одни нули: определитель равен 0.");
            return;
        }
        // With no steps the given matrix was already triangular, so its own diagonal is used with
        // factor 1.
        const RationalMatrix& last = s.steps.empty() ? s.matrix : s.steps.back().matrix;
        const Rational factor = s.steps.empty() ? Rational(1) : s.steps.back().factor;
        std::vector<std::string> diagonal;
        for (std::size_t i = 0; i < last.size(); ++i)
            diagonal.push_back(factorOf(last[i][i]));
        // With factor −1 and diagonal 2, 3, −4 the formula reads "Δ = -2 · 3 · (-4) = 24" in the
        // text form.
        paragraph("Определитель приведён к треугольному виду; он равен произведению элементов главной диагонали:");
        display(formula(withFactor(symbol, factor) + join(diagonal, times()) + " = " + number(s.determinant)));
    }

    // Goes from the general to the particular: the expansion in cofactors, the same sum with
    // entries and minors, each minor solved in full, and last the sum with the minors' values put
    // in.
    void expansion(const Solution& s, const std::string& symbol)
    {
        const bool byRow = s.method.kind == MethodKind::Row;
        const int n = int(s.matrix.size());
        const std::string line = std::to_string(s.method.index);
        std::string sentence = std::string("Разложим определитель по ") + (byRow ? "строке " : "столбцу ") + line;
        sentence += s.reason.empty() ? ":" : ": " + s.reason + ".";
        paragraph(sentence);
        display(determinant(symbol + " = ", s.matrix, ""));
        // The general sum names all n entries of the line, while s.terms may hold fewer of them.
        std::vector<std::string> generic;
        for (int t = 1; t <= n; ++t) {
            // The index of the chosen line stays fixed and t runs along it: at order 4, row 2
            // gives 21, 22, 23, 24 and column 2 gives 12, 22, 32, 42.
            const std::string index = byRow ? indexPair(s.method.index, t, n) : indexPair(t, s.method.index, n);
            generic.push_back(entryName("a", index) + times() + entryName("A", index));
        }
        paragraph("Здесь " + math(entryName("A", "ij") + " = " + cofactorSign() + times() + entryName("M", "ij"))
                  + " — алгебраическое дополнение, " + math(entryName("M", "ij"))
                  + " — минор: определитель, оставшийся после вычёркивания i-й строки и j-го столбца."
                  + (int(s.terms.size()) < n ? " Слагаемые с нулевыми элементами равны нулю." : ""));
        std::string terms;
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            // The cofactor's sign and the entry's own sign are merged into one, and the entry is
            // then written by its absolute value. Sign −1 with entry −5 gives " + 5 · M12" rather
            // than a minus before a parenthesis.
            terms += signedTerm(k == 0, t.sign * t.entry,
                                factorOf(abs(t.entry)) + times() + minorName(t.row, t.col, n));
        }
        display(formula(symbol + " = " + join(generic, " + ") + " = " + (s.terms.empty() ? "0" : terms)));
        if (s.terms.empty()) {
            paragraph(std::string("Все элементы ") + (byRow ? "строки" : "столбца") + " равны нулю: определитель равен 0.");
            return;
        }
        for (const Term& t : s.terms) {
            const std::string name = minorName(t.row, t.col, n);
            paragraph("Минор " + math(name) + ":");
            // The minor's solution is written in place, under its own name, and closes with its
            // own value, which the final sum below uses. The pointer is dereferenced without a
            // check, so every term must carry a solution.
            solution(*t.solution, name, false);
        }
        std::string values;
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            // Only the entry's sign moves to the front; the minor's value keeps its own. A term
            // with sign −1, entry 5 and value −20 is written " - 5 · (-20)".
            values += signedTerm(k == 0, t.sign * t.entry, factorOf(abs(t.entry)) + times() + factorOf(t.value));
        }
        paragraph("Соберём слагаемые:");
        display(formula(symbol + " = " + values + " = " + number(s.determinant)));
    }

    // s.formula is tested before the method, because a small matrix solved by formula may still
    // carry a method such as a row or Gauss, for which it has no terms or steps to tell. Whatever
    // is left after the named methods is told as an elimination.
    void solution(const Solution& s, const std::string& symbol, bool top)
    {
        const int n = int(s.matrix.size());
        if (s.formula && n == 1) {
            paragraph("Определитель первого порядка равен своему единственному элементу:");
            display(determinant(symbol + " = ", s.matrix, " = " + number(s.determinant)));
        } else if (s.formula) {
            paragraph("Определитель второго порядка: произведение элементов главной диагонали минус произведение "
                      "элементов побочной.");
            display(determinant(symbol + " = ", s.matrix, " = " + productsLine(s) + " = " + number(s.determinant)));
        } else if (s.method.kind == MethodKind::Sarrus) {
            paragraph("По правилу Саррюса: допишем справа первые два столбца; произведения по главным диагоналям "
                      "берём со знаком «" + math("+") + "», по побочным — со знаком «" + math(minus()) + "».");
            // The two repeated columns are only drawn: s.matrix stays square, and the products
            // refer to cells of the square itself.
            display(determinant(symbol + " = ", s.matrix, "", 2));
            display(formula(symbol + " = " + productsLine(s) + " = " + number(s.determinant)));
        } else if (s.method.kind == MethodKind::Triangle) {
            paragraph("По правилу треугольников: со знаком «" + math("+")
                      + "» — произведение элементов главной диагонали и двух треугольников с основанием, "
                        "параллельным ей; со знаком «" + math(minus()) + "» — то же для побочной диагонали.");
            display(determinant(symbol + " = ", s.matrix, ""));
            display(formula(symbol + " = " + productsLine(s) + " = " + number(s.determinant)));
        } else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
            expansion(s, symbol);
        } else {
            elimination(s, symbol);
        }
        // The whole solution ends with the answer, a minor's with an intermediate conclusion, so
        // the answer's wording appears once even when solutions are nested.
        if (top)
            paragraph("Ответ: " + math(symbol + " = " + number(s.determinant)) + ".");
        else
            paragraph("Итак, " + math(symbol + " = " + number(s.determinant)) + ".");
    }

    ChunkedText out_;
};

class TextWriter final : public Writer {
    std::string number(const Rational& r) const override
    {
        // The separator is looked up for each number, so it has to stay the same while a form is
        // being written, or one text would mix two separators.
        return exactNumberText(r, decimalSeparator());
    }
    std::string factorOf(const Rational& r) const override
    {
        return r < 0 ? "(" + number(r) + ")" : number(r);
    }
    std::string fraction(const Rational& r) const override { return fractionText(r); }
    std::string math(const std::string& m) const override { return m; }
    std::string delta() const override { return "Δ"; }
    std::string minorName(int i, int j, int order) const override { return "M" + indexPair(i, j, order); }
    std::string entryName(const std::string& letter, const std::string& index) const override
    {
        return letter + index;
    }
    std::string times() const override { return " · "; }
    std::string cofactorSign() const override { return "(-1)^(i+j)"; }
    std::string minus() const override { return "-"; }

    std::string determinant(const std::string& before, const RationalMatrix& m, const std::string& after,
                            int repeatedColumns) const override
    {
        // Works in two passes: the first sets every cell's text and finds the width of each
        // column, the second builds the lines. The widths must be complete first, since a long
        // number in the last row widens the column in every line.
        const std::size_t n = m.size();
        const std::size_t columns = n + std::size_t(repeatedColumns);
        std::vector<std::vector<std::string>> cells(n);
        std::vector<std::size_t> width(columns, 0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < columns; ++j) {
                // The remainder wraps around to the first columns: at order 3 with two repeated
                // columns, j = 3 and j = 4 read columns 0 and 1 again.
                cells[i].push_back(number(m[i][j % n]));
                width[j] = std::max(width[j], characters(cells[i][j]));
            }
        // The words before and after stand on the middle line.
        const std::size_t middle = (n - 1) / 2;
        // Measured in characters: "Δ = " takes 4 places but 5 bytes, and padding by bytes would
        // push the other lines one place to the right. For an even order the middle line is the
        // upper of the two, row index 1 at order 4.
        const std::string pad(characters(before), ' ');
        std::string out;
        for (std::size_t i = 0; i < n; ++i) {
            std::string line = (i == middle ? before : pad) + "|";
            for (std::size_t j = 0; j < columns; ++j) {
                // This bar closes the square before the repeated columns begin. It takes the place
                // of the closing bar below, which is drawn only when nothing is repeated.
                if (j == n)
                    line += " |";
                line += std::string(j == 0 || j == n ? 1 : 2, ' ');
                // Numbers are set flush right, with the missing width put in front of them.
                line += std::string(width[j] - characters(cells[i][j]), ' ') + cells[i][j];
            }
            if (repeatedColumns == 0)
                line += " |";
            if (i == middle)
                line += after;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out += line + '\n';
        }
        return out;
    }
    std::string formula(const std::string& line) const override { return line + '\n'; }
};

class LatexWriter final : public Writer {
    std::string number(const Rational& r) const override
    {
        // A comma is asked for whatever the separator is, so that one search below finds it. When
        // there is no decimal to give, the number falls through to a fraction.
        if (const auto decimal = decimalText(r, ",")) {
            std::string text = *decimal;
            const std::size_t e = text.find('E');
            std::string exponent;
            if (e != std::string::npos) {
                // The exponent must be copied out before the text is cut at E: "1,5E-18" becomes
                // "1{,}5\cdot 10^{-18}" under a comma separator.
                exponent = "\\cdot 10^{" + text.substr(e + 1) + "}";
                text.erase(e);
            }
            const std::size_t comma = text.find(',');
            // In mathematics TeX treats a bare comma as punctuation and adds a space after it; the
            // braces keep "1,5" together as one number.
            if (comma != std::string::npos)
                text.replace(comma, 1, decimalSeparator() == "," ? "{,}" : ".");
            return text + exponent;
        }
        // The minus is set before the fraction and the numerator is written without it, so the
        // sign stands level with the fraction bar.
        const std::string sign = r < 0 ? "-" : "";
        return sign + "\\frac{" + Integer(abs(r.get_num())).get_str() + "}{" + r.get_den().get_str() + "}";
    }
    std::string factorOf(const Rational& r) const override
    {
        if (r >= 0)
            return number(r);
        // Only a fraction is taller than the parentheses.
        return decimalDigits(r) ? "(" + number(r) + ")" : "\\left(" + number(r) + "\\right)";
    }
    std::string fraction(const Rational& r) const override
    {
        // A whole factor is written as a plain number, with no denominator of 1.
        if (r.get_den() == 1)
            return r.get_num().get_str();
        return (r < 0 ? "-" : "") + std::string("\\frac{") + Integer(abs(r.get_num())).get_str() + "}{"
            + r.get_den().get_str() + "}";
    }
    std::string math(const std::string& m) const override { return "$" + m + "$"; }
    std::string delta() const override { return "\\Delta"; }
    std::string minorName(int i, int j, int order) const override
    {
        return "M_{" + indexPair(i, j, order) + "}";
    }
    std::string entryName(const std::string& letter, const std::string& index) const override
    {
        return letter + "_{" + index + "}";
    }
    std::string times() const override { return " \\cdot "; }
    std::string cofactorSign() const override { return "(-1)^{i+j}"; }
    std::string minus() const override { return "-"; }

    std::string determinant(const std::string& before, const RationalMatrix& m, const std::string& after,
                            int repeatedColumns) const override
    {
        const std::size_t n = m.size();
        std::string out = "\\[\n" + before + "\\left|\\begin{array}{" + std::string(n, 'r');
        // The rule between the column groups serves as the right side of the determinant, since
        // the repeated columns lie outside it.
        if (repeatedColumns > 0)
            out += "|" + std::string(std::size_t(repeatedColumns), 'r');
        out += "}\n";
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::string> cells;
            for (std::size_t j = 0; j < n + std::size_t(repeatedColumns); ++j)
                cells.push_back(number(m[i][j % n]));
            out += join(cells, " & ") + (i + 1 < n ? " \\\\\n" : "\n");
        }
        // Every \left needs its \right. With repeated columns the bar is already drawn inside the
        // array, so the invisible delimiter "." closes the pair.
        out += std::string("\\end{array}\\right") + (repeatedColumns > 0 ? "." : "|") + after + "\n\\]\n";
        return out;
    }
    std::string formula(const std::string& line) const override { return "\\[\n" + line + "\n\\]\n"; }
};

// JSON: rationals as reduced strings, indices from 1.
class JsonWriter {
public:
    std::string write(const Solution& s)
    {
        solution(s);
        out_ += '\n';
        return out_.take();
    }

private:
    // Escapes quotes and backslashes only, so the text must hold no control characters, which JSON
    // does not allow raw in a string. Cyrillic text passes through unchanged as UTF-8.
    static std::string quoted(std::string_view text)
    {
        std::string out = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }
    // A string keeps a long fraction exact, where a JSON number would have no way to write 1/3 and
    // many readers would round long digits.
    static std::string rational(const Rational& r) { return quoted(fractionText(r)); }

    static std::string matrix(const RationalMatrix& m)
    {
        std::vector<std::string> rows;
        for (const auto& row : m) {
            std::vector<std::string> cells;
            for (const Rational& x : row)
                cells.push_back(rational(x));
            rows.push_back("[" + join(cells, ",") + "]");
        }
        return "[" + join(rows, ",") + "]";
    }

    // The exact value as --exact --plain writes it; null for a value that
    // does not terminate (no cell texts give one).
    static std::string plainDecimal(const Rational& r)
    {
        return decimalDigits(r) ? quoted(PlainExactText(r)) : "null";
    }

    // The formula comes before the method here too. A row or column gets its bare name because its
    // number goes into the separate "index" field.
    static std::string methodText(const Solution& s)
    {
        if (s.formula)
            return "formula";
        switch (s.method.kind) {
        case MethodKind::Row: return "row";
        case MethodKind::Col: return "col";
        default: return methodName(s.method);
        }
    }

    std::string step(const Step& st)
    {
        // The fields that depend on the operation come first, then the matrix and the running
        // factor, which every step has. Adding −2 times row 1 to row 3 starts as
        // {"op":"add","row":3,"from":1,"times":"-2".
        std::string out = "{\"op\":";
        switch (st.op) {
        case StepOp::Swap:
            out += "\"swap\",\"rows\":[" + std::to_string(st.row) + "," + std::to_string(st.other) + "]";
            break;
        case StepOp::Add:
            out += "\"add\",\"row\":" + std::to_string(st.row) + ",\"from\":" + std::to_string(st.other)
                + ",\"times\":" + rational(st.value);
            break;
        case StepOp::Scale:
            out += "\"scale\",\"row\":" + std::to_string(st.row) + ",\"by\":" + rational(st.value);
            break;
        case StepOp::Bareiss:
            out += "\"bareiss\",\"pivot\":" + std::to_string(st.row);
            break;
        }
        return out + ",\"matrix\":" + matrix(st.matrix) + ",\"factor\":" + rational(st.factor) + "}";
    }

    static std::string product(const Product& p)
    {
        std::vector<std::string> cells;
        for (const auto& [r, c] : p.cells)
            cells.push_back("[" + std::to_string(r) + "," + std::to_string(c) + "]");
        return "{\"cells\":[" + join(cells, ",") + "],\"sign\":" + std::to_string(p.sign)
            + ",\"value\":" + rational(p.value) + "}";
    }

    // Writes one complete object and calls itself for each minor, so a nested solution has the
    // same shape as the whole. It appends straight to out_, so no level builds its minors' text as
    // a separate string first.
    void solution(const Solution& s)
    {
        out_ += "{\"order\":" + std::to_string(s.matrix.size()) + ",\"matrix\":" + matrix(s.matrix)
            + ",\"method\":" + quoted(methodText(s));
        if (!s.reason.empty())
            out_ += ",\"reason\":" + quoted(s.reason);
        if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
            // A solution by formula has no expansion to transcribe, so "index" and "terms" are
            // left out and its products are written further down.
            if (!s.formula) {
                out_ += ",\"index\":" + std::to_string(s.method.index) + ",\"terms\":[";
                for (std::size_t k = 0; k < s.terms.size(); ++k) {
                    const Term& t = s.terms[k];
                    if (k > 0)
                        out_ += ',';
                    out_ += "{\"row\":" + std::to_string(t.row) + ",\"col\":" + std::to_string(t.col)
                        + ",\"entry\":" + rational(t.entry) + ",\"sign\":" + std::to_string(t.sign)
                        + ",\"minor\":" + matrix(t.minor) + ",\"value\":" + rational(t.value) + ",\"solution\":";
                    // The term's object is still open here: the nested solution becomes the value
                    // of its "solution" key, and the brace after it closes the term.
                    solution(*t.solution);
                    out_ += '}';
                }
                out_ += ']';
            }
        }
        // The formula test stands first, so a small matrix whose method is Gauss or Bareiss gets
        // "products" and no "steps".
        if (s.formula || s.method.kind == MethodKind::Sarrus || s.method.kind == MethodKind::Triangle) {
            std::vector<std::string> products;
            for (const Product& p : s.products)
                products.push_back(product(p));
            out_ += ",\"products\":[" + join(products, ",") + "]";
        } else if (s.method.kind == MethodKind::Gauss || s.method.kind == MethodKind::Bareiss) {
            // The array is written even when it is empty, as for a matrix that needed no steps;
            // "zeroColumn" appears only when the elimination stopped at one.
            out_ += ",\"steps\":[";
            for (std::size_t k = 0; k < s.steps.size(); ++k) {
                if (k > 0)
                    out_ += ',';
                out_ += step(s.steps[k]);
            }
            out_ += ']';
            if (s.zeroColumn)
                out_ += ",\"zeroColumn\":" + std::to_string(*s.zeroColumn);
        }
        out_ += ",\"determinant\":" + rational(s.determinant) + ",\"decimal\":" + plainDecimal(s.determinant) + "}";
    }

    ChunkedText out_;
};

} // namespace

// A new writer is made for each call, because its buffer must start empty and is given away at the
// end.
std::string SolutionText(const Solution& solution)
{
    return TextWriter().write(solution);
}

std::string SolutionLatex(const Solution& solution)
{
    return LatexWriter().write(solution);
}

std::string SolutionJson(const Solution& solution)
{
    return JsonWriter().write(solution);
}

} // namespace kvadrik::exact
