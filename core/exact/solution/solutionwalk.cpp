// The walk: what a solution says, method by method, from its first matrix
// to its answer. The sentences come from solutionwords.h; the formulas are
// put together here, and so is the notation: a matrix typed with decimals is
// written in decimals as long as its numbers end, in fractions from the
// first matrix that has one that does not (saying so once); a matrix of
// integers in fractions.
#include "core/exact/solution/solutionwalk.h"

#include <set>

#include "core/exact/solution/solutionwords.h"
#include "core/exact/solution/sumformula.h"
#include "core/exact/solution/typedentries.h"

namespace kvadrik::exact {
namespace {

// Whether x is a decimal that ends: no prime but 2 and 5 in its denominator.
bool terminates(const Rational& x)
{
    Integer d = x.get_den();
    mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(2).get_mpz_t());
    mpz_remove(d.get_mpz_t(), d.get_mpz_t(), Integer(5).get_mpz_t());
    return d == 1;
}

bool allIntegers(const RationalMatrix& m)
{
    for (const auto& row : m)
        for (const Rational& x : row)
            if (x.get_den() != 1)
                return false;
    return true;
}

bool allTerminate(const RationalMatrix& m)
{
    for (const auto& row : m)
        for (const Rational& x : row)
            if (!terminates(x))
                return false;
    return true;
}

// The index pair of an entry, a minor or a cofactor: "12", or "1,12" where an
// index may have two digits.
std::string indexPair(int i, int j, int order)
{
    return order < 10 ? std::to_string(i) + std::to_string(j) : std::to_string(i) + "," + std::to_string(j);
}

class Walk {
public:
    explicit Walk(SolutionWriter& writer, const RationalMatrix& given) : writer_(writer)
    {
        bool anyFraction = false;
        for (const auto& row : given)
            for (const Rational& x : row)
                anyFraction = anyFraction || x.get_den() != 1;
        decimals_ = anyFraction && allTerminate(given);
        for (int i = 0; i < int(given.size()); ++i)
            origin_.push_back(i);
    }

    void solution(const Solution& s, const Atom& symbol, int depth, const std::vector<int>& rows,
                  const std::vector<int>& cols)
    {
        rows_ = rows;
        cols_ = cols;
        writer_.beginSolution(s, depth);
        const int n = int(s.matrix.size());
        // Whether the last sentence gave the value already.
        bool told = false;
        if (s.formula && n == 1) {
            Math equality = equals(symbol);
            equality << entry(s, 0, 0);
            writer_.paragraph(FirstOrderSentence(equality));
            told = true;
        } else if (s.formula) {
            formulaOfOrderTwo(s, symbol);
        } else if (s.method.kind == MethodKind::Sarrus || s.method.kind == MethodKind::Triangle) {
            writer_.paragraph(ProductsSentence(s, !told_.insert(s.method.kind == MethodKind::Sarrus ? 1 : 2).second));
            DeterminantDisplay shown = display(equals(symbol), {}, s.matrix, true, {});
            if (s.method.kind == MethodKind::Sarrus)
                shown.repeatedColumns = 2;
            writer_.determinant(shown);
            writer_.productsDrawing(s, shown);
            Math sum = equals(symbol);
            sum << productsLine(s) << valueTail(s.determinant);
            writer_.formula(sum);
        } else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
            told = expansion(s, symbol, depth);
        } else {
            told = elimination(s, symbol);
        }
        if (depth == 0 && s.formula && n == 1)
            writer_.paragraph(AnswerSentence(symbol, entry(s, 0, 0)), ParagraphRole::Answer);
        else if (depth == 0)
            writer_.paragraph(AnswerSentence(symbol, s.determinant), ParagraphRole::Answer);
        else if (!told)
            writer_.paragraph(ThusSentence(symbol, value(s.determinant)));
        writer_.endSolution(s, depth);
    }

    const std::vector<int>& origin() const { return origin_; }

private:
    Notation notation() const { return decimals_ && !fractions_ ? Notation::Exact : Notation::Fraction; }

    // note, then line: "Дальше удобнее обыкновенные дроби." before the
    // first of the steps it is about.
    static void saidFirst(Line note, Line& line)
    {
        note << " " << line;
        line = std::move(note);
    }

    // The notation of a matrix about to be shown: the document's, unless
    // the matrix is the first in decimals with a number that does not end.
    Notation notationOf(const RationalMatrix& m, Line* sentence)
    {
        if (notation() == Notation::Exact && !allTerminate(m)) {
            fractions_ = true;
            fractionsTold_ = true;
            if (sentence)
                saidFirst(FractionsFromHereSentence(), *sentence);
            else
                writer_.paragraph(FractionsFromHereSentence());
        }
        return notation();
    }

    // The value in the document's notation, and in decimals after it when
    // that is a fraction that ends: "45/4 = 11,25", as the answer has it.
    Math value(const Rational& x) const
    {
        Math out;
        // A fraction's denominator of many zeros as a power of ten:
        // "p/(5 · 10^55)", as the factors before the determinants have it.
        if (notation() == Notation::Fraction && x.get_den() != 1)
            out << numberMath(x, Notation::Fraction);
        else
            out << numberAtom(x, notation());
        if (notation() == Notation::Fraction && x.get_den() != 1 && terminates(x))
            out << textAtom(" = ") << numberAtom(x);
        return out;
    }

    Math valueTail(const Rational& x) const
    {
        Math out;
        return out << textAtom(" = ") << value(x);
    }

    // given: m is the solution's own matrix (a part of the given one).
    DeterminantDisplay display(Math lhs, Math factor, const RationalMatrix& m, bool given, Math after)
    {
        DeterminantDisplay d;
        d.lhs = std::move(lhs);
        d.factor = std::move(factor);
        d.matrix = &m;
        d.notation = given && !rows_.empty() ? notation() : notationOf(m, nullptr);
        if (given) {
            d.rows = rows_;
            d.cols = cols_;
        }
        d.after = std::move(after);
        return d;
    }

    // Entry (r, c) of the solution's matrix, from 0, as the given one's.
    Atom entry(const Solution& s, int r, int c, bool factor = false) const
    {
        const Rational& x = s.matrix[std::size_t(r)][std::size_t(c)];
        Atom a = factor ? factorAtom(x) : numberAtom(x);
        a.notation = notation();
        if (!rows_.empty()) {
            a.row = rows_[std::size_t(r)];
            a.col = cols_[std::size_t(c)];
        }
        return a;
    }

    // "a · b · c + … − … = x + y − …": each product with its rule's sign,
    // then the values of the products.
    Math productsLine(const Solution& s) const
    {
        Math cells;
        std::vector<Rational> values;
        std::vector<int> signs;
        for (std::size_t k = 0; k < s.products.size(); ++k) {
            const Product& p = s.products[k];
            std::vector<Math> entries;
            for (const auto& [r, c] : p.cells)
                entries.push_back({entry(s, r - 1, c - 1, true)});
            cells << signedTerm(k == 0, p.sign, joined(entries, {timesAtom()}));
            values.push_back(p.value);
            signs.push_back(p.sign);
        }
        if (s.products.size() > 1)
            cells << textAtom(" = ") << valuesSum(values, notation(), signs);
        return cells;
    }

    void formulaOfOrderTwo(const Solution& s, const Atom& symbol)
    {
        const bool line = s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col;
        Math after;
        after << textAtom(" = ");
        if (line) {
            // a_i1·A_i1 + a_i2·A_i2 (or down column j), each cofactor the
            // entry across the diagonal with its sign, then their values.
            writer_.paragraph(SmallExpansionSentence(s));
            const bool byRow = s.method.kind == MethodKind::Row;
            std::vector<Math> generic;
            Math terms;
            std::vector<Rational> values;
            for (int t = 1; t <= 2; ++t) {
                const int i = byRow ? s.method.index : t, j = byRow ? t : s.method.index;
                const std::string index = indexPair(i, j, 2);
                generic.push_back({nameAtom("a", index), timesAtom(), nameAtom("A", index)});
                const int sign = (i + j) % 2 == 0 ? 1 : -1;
                const Rational& a = s.matrix[std::size_t(i - 1)][std::size_t(j - 1)];
                Atom entryAtom = entry(s, i - 1, j - 1);
                entryAtom.value = abs(a);
                terms << signedTerm(t == 1, sign * a, {entryAtom, timesAtom(), entry(s, 2 - i, 2 - j, true)});
                values.push_back(sign * a * s.matrix[std::size_t(2 - i)][std::size_t(2 - j)]);
            }
            after << joined(generic, {textAtom(" + ")}) << textAtom(" = ") << terms << textAtom(" = ")
                  << valuesSum(values, notation());
        } else {
            const Line sentence = ProductsSentence(s, !told_.insert(0).second);
            if (!sentence.empty())
                writer_.paragraph(sentence);
            after << productsLine(s);
        }
        after << valueTail(s.determinant);
        writer_.determinant(display(equals(symbol), {}, s.matrix, true, after));
        if (line && !cofactorTold_) {
            cofactorTold_ = true;
            writer_.paragraph(CofactorSentence(true, false));
        }
    }

    // Whether the entries of a later matrix m of an elimination that still
    // stand as typed are written so: in a part of the given matrix, and
    // without a decimal among the fractions of a matrix in fractions.
    bool typedShown(const RationalMatrix& m) const
    {
        return !rows_.empty() && (notation() == Notation::Exact || allIntegers(m));
    }

    void showTyped(DeterminantDisplay& d, const TypedEntries& typed) const
    {
        if (!typedShown(*d.matrix))
            return;
        d.rows.clear();
        for (std::size_t r = 0; r < d.matrix->size(); ++r)
            d.rows.push_back(rows_[std::size_t(typed.origin(int(r)))]);
        d.cols = cols_;
        d.asTyped = typed.mask();
    }

    // Returns whether the last sentence said the value.
    bool elimination(const Solution& s, const Atom& symbol)
    {
        // Auto's reason to eliminate where it would have expanded.
        if (!s.reason.empty()) {
            Line reason;
            writer_.paragraph(reason << s.reason);
        }
        // A matrix that shows its value at once (a zero line, two
        // proportional ones) is not introduced as one to be reduced.
        const bool atOnce = s.steps.empty() && (s.zeroColumn || s.linesStop);
        if (!atOnce)
            writer_.paragraph(
                EliminationSentence(s, !told_.insert(s.method.kind == MethodKind::Bareiss ? 4 : 3).second));
        writer_.determinant(display(equals(symbol), {}, s.matrix, true, {}));
        const std::vector<StepPlace> places = StepPlaces(s);
        std::vector<StepPlace> group;
        std::vector<Line> sentences;
        bool integers = allIntegers(s.matrix);
        TypedEntries typed(s.matrix);
        const RationalMatrix* before = &s.matrix;
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            const Step& step = s.steps[k];
            typed.follow(step, *before);
            before = &step.matrix;
            group.push_back(places[k]);
            sentences.push_back(StepSentence(s, k, places[k].opensGroup, notation()));
            if (!places[k].closesGroup)
                continue;
            // An elimination kept in integers that turns to fractions says
            // so, once in the document.
            if (notation() == Notation::Fraction && !fractionsTold_ && integers && !allIntegers(step.matrix)) {
                fractionsTold_ = true;
                saidFirst(FractionsFromHereSentence(), sentences.front());
            }
            integers = allIntegers(step.matrix);
            const Notation shown = notationOf(step.matrix, &sentences.front());
            DeterminantDisplay after = display(equals(symbol), factorBefore(step.factor), step.matrix, false, {});
            after.notation = shown;
            showTyped(after, typed);
            writer_.steps(s, group, sentences, after);
            group.clear();
            sentences.clear();
        }
        if (s.zeroColumn) {
            writer_.paragraph(ZeroColumnSentence(*s.zeroColumn, symbol));
            return true;
        }
        if (s.linesStop) {
            writer_.paragraph(LinesStopSentence(*s.linesStop, symbol, notation()));
            return true;
        }
        const RationalMatrix& last = s.steps.empty() ? s.matrix : s.steps.back().matrix;
        const Rational factor = s.steps.empty() ? Rational(1) : s.steps.back().factor;
        std::vector<Math> diagonal;
        for (std::size_t i = 0; i < last.size(); ++i) {
            Atom d = factorAtom(last[i][i]);
            d.notation = notation();
            if (typedShown(last) && typed.asTyped(int(i), int(i))) {
                d.row = rows_[std::size_t(typed.origin(int(i)))];
                d.col = cols_[i];
            }
            diagonal.push_back({d});
        }
        writer_.paragraph(TriangularSentence());
        Math product = equals(symbol);
        product << factorBefore(factor) << joined(diagonal, {timesAtom()}) << valueTail(s.determinant);
        writer_.formula(product);
        return false;
    }

    bool expansion(const Solution& s, const Atom& symbol, int depth)
    {
        const bool byRow = s.method.kind == MethodKind::Row;
        const int n = int(s.matrix.size());
        writer_.paragraph(ExpansionSentence(s));
        writer_.determinant(display(equals(symbol), {}, s.matrix, true, {}));
        if (s.terms.empty()) {
            writer_.paragraph(ZeroLineSentence(byRow, symbol));
            return true;
        }
        std::vector<Math> generic;
        for (int t = 1; t <= n; ++t) {
            const std::string index = byRow ? indexPair(s.method.index, t, n) : indexPair(t, s.method.index, n);
            generic.push_back({nameAtom("a", index), timesAtom(), nameAtom("A", index)});
        }
        Math sum = equals(symbol);
        sum << joined(generic, {textAtom(" + ")}) << textAtom(" = ");
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            // An entry ±1 is no factor: "M12", never "1 · M12".
            Math body;
            if (abs(t.entry) != 1)
                body << termEntry(s, t) << timesAtom();
            sum << signedTerm(k == 0, t.sign * t.entry, body << minorName(t, n));
        }
        writer_.formula(sum);
        const Line cofactor = CofactorSentence(!cofactorTold_, int(s.terms.size()) < n);
        cofactorTold_ = true;
        if (!cofactor.empty())
            writer_.paragraph(cofactor);
        const std::vector<int> rows = rows_, cols = cols_;
        for (const Term& t : s.terms) {
            const Atom name = minorName(t, n);
            writer_.paragraph(MinorSentence(name));
            // The minor's rows and columns in the given matrix.
            std::vector<int> minorRows, minorCols;
            for (int i = 0; i < n; ++i) {
                if (i != t.row - 1)
                    minorRows.push_back(rows.empty() ? -1 : rows[std::size_t(i)]);
                if (i != t.col - 1)
                    minorCols.push_back(cols.empty() ? -1 : cols[std::size_t(i)]);
            }
            if (rows.empty())
                minorRows.clear(), minorCols.clear();
            switch (writer_.beginTerm(t)) {
            case MinorDetail::Full:
                solution(*t.solution, name, depth + 1, minorRows, minorCols);
                rows_ = rows;
                cols_ = cols;
                break;
            case MinorDetail::Matrix: {
                rows_ = minorRows;
                cols_ = minorCols;
                writer_.determinant(display(equals(name), {}, t.minor, true, {}));
                writer_.paragraph(ThusSentence(name, value(t.value)));
                rows_ = rows;
                cols_ = cols;
                break;
            }
            case MinorDetail::Value:
                writer_.paragraph(ThusSentence(name, value(t.value)));
                break;
            }
            writer_.endTerm(t);
        }
        Math values = equals(symbol);
        std::vector<Rational> products;
        std::vector<int> signs;
        // Whether a term is a product still to be worked out (its entry is
        // not ±1): else the sum of the products would say it again.
        bool multiplied = false;
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            const Rational product = t.sign * t.entry * t.value;
            const int sign = t.sign * sgn(t.entry);
            if (abs(t.entry) == 1) {
                // The minor's value with the term's sign: "+ 19" for
                // −M12 with M12 = −19.
                values << signedTerm(k == 0, product == 0 ? Rational(sign) : product,
                                     {numberAtom(abs(t.value), notation())});
            } else {
                Atom minor = factorAtom(t.value);
                minor.notation = notation();
                values << signedTerm(k == 0, t.sign * t.entry, {termEntry(s, t), timesAtom(), minor});
                multiplied = true;
            }
            products.push_back(product);
            signs.push_back(sign);
        }
        if (s.terms.size() > 1 && multiplied)
            values << textAtom(" = ") << valuesSum(products, notation(), signs);
        if (s.terms.size() > 1 || multiplied) {
            values << valueTail(s.determinant);
        } else {
            // One term, its entry ±1: Δ = M, or Δ = −M, whose value needs
            // a step only when M is negative: "−(−7) = 7".
            const Term& t = s.terms.front();
            values = equals(symbol);
            if (t.sign * t.entry < 0 && t.value < 0) {
                Atom minor = factorAtom(t.value);
                minor.notation = notation();
                values << minusAtom() << minor << valueTail(s.determinant);
            } else {
                values << value(s.determinant);
            }
        }
        writer_.paragraph(CollectSentence());
        writer_.formula(values);
        return false;
    }

    // |a_ij| of a term, as the given matrix has it.
    Atom termEntry(const Solution& s, const Term& t) const
    {
        Atom a = entry(s, t.row - 1, t.col - 1, true);
        a.value = abs(a.value);
        a.factor = false;
        return a;
    }

    static Atom minorName(const Term& t, int order) { return nameAtom("M", indexPair(t.row, t.col, order)); }

    SolutionWriter& writer_;
    bool decimals_ = false;
    bool fractions_ = false;
    // "Дальше удобнее обыкновенные дроби" has been said.
    bool fractionsTold_ = false;
    bool cofactorTold_ = false;
    // The rules and methods told in full once: 0 order 2, 1 Sarrus, 2
    // triangles, 3 Gauss, 4 Bareiss.
    std::set<int> told_;
    std::vector<int> origin_;
    // The rows and columns of the given matrix that the solution being
    // walked has (empty: none).
    std::vector<int> rows_, cols_;
};

} // namespace

void WalkSolution(const Solution& solution, SolutionWriter& writer)
{
    Walk walk(writer, solution.matrix);
    walk.solution(solution, deltaAtom(), 0, walk.origin(), walk.origin());
}

} // namespace kvadrik::exact
