// The walk: what a solution says, method by method, from its first matrix
// to its answer. The sentences come from solutionwords.h; the formulas are
// put together here.
#include "core/exact/solution/solutionwalk.h"

#include "core/exact/solution/solutionwords.h"

namespace kvadrik::exact {
namespace {

// The index pair of an entry, a minor or a cofactor: "12", or "1,12" where an
// index may have two digits.
std::string indexPair(int i, int j, int order)
{
    return order < 10 ? std::to_string(i) + std::to_string(j) : std::to_string(i) + "," + std::to_string(j);
}

Math joined(const std::vector<Math>& parts, const Math& glue)
{
    Math out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out << glue;
        out << parts[i];
    }
    return out;
}

// A term of a sum: its sign (none for the first positive term), then body.
Math signedTerm(bool first, const Rational& value, const Math& body)
{
    Math out;
    if (first) {
        if (value < 0)
            out << minusAtom();
    } else if (value < 0) {
        out << textAtom(" ") << minusAtom() << textAtom(" ");
    } else {
        out << textAtom(" + ");
    }
    return out << body;
}

Math equals(const Atom& symbol)
{
    Math out;
    return out << symbol << textAtom(" = ");
}

// The running factor before a determinant: nothing, "−", "1/10 · ".
Math factorBefore(const Rational& factor)
{
    Math out;
    if (factor == -1)
        out << minusAtom();
    else if (factor != 1)
        out << numberAtom(factor, Notation::Fraction) << timesAtom();
    return out;
}

class Walk {
public:
    explicit Walk(SolutionWriter& writer) : writer_(writer) {}

    void solution(const Solution& s, const Atom& symbol, int depth)
    {
        writer_.beginSolution(s, depth);
        const int n = int(s.matrix.size());
        if (s.formula && n == 1) {
            writer_.paragraph(ProductsSentence(s));
            Math after;
            after << textAtom(" = ") << numberAtom(s.determinant);
            writer_.determinant(display(equals(symbol), {}, s.matrix, depth == 0, after));
        } else if (s.formula) {
            writer_.paragraph(ProductsSentence(s));
            Math after;
            after << textAtom(" = ") << productsLine(s, depth) << textAtom(" = ") << numberAtom(s.determinant);
            writer_.determinant(display(equals(symbol), {}, s.matrix, depth == 0, after));
        } else if (s.method.kind == MethodKind::Sarrus || s.method.kind == MethodKind::Triangle) {
            writer_.paragraph(ProductsSentence(s));
            DeterminantDisplay shown = display(equals(symbol), {}, s.matrix, depth == 0, {});
            if (s.method.kind == MethodKind::Sarrus)
                shown.repeatedColumns = 2;
            writer_.determinant(shown);
            writer_.productsDrawing(s);
            Math sum = equals(symbol);
            sum << productsLine(s, depth) << textAtom(" = ") << numberAtom(s.determinant);
            writer_.formula(sum);
        } else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col) {
            expansion(s, symbol, depth);
        } else {
            elimination(s, symbol, depth);
        }
        if (depth == 0)
            writer_.paragraph(AnswerSentence(symbol, s.determinant), ParagraphRole::Answer);
        else
            writer_.paragraph(ThusSentence(symbol, s.determinant));
        writer_.endSolution(s, depth);
    }

private:
    // given: m is the matrix of the whole solution as given.
    static DeterminantDisplay display(Math lhs, Math factor, const RationalMatrix& m, bool given, Math after)
    {
        DeterminantDisplay d;
        d.lhs = std::move(lhs);
        d.factor = std::move(factor);
        d.matrix = &m;
        d.given = given;
        d.after = std::move(after);
        return d;
    }

    // "a · b · c + … − … = x + y − …": each product with its rule's sign,
    // then the values of the products.
    static Math productsLine(const Solution& s, int depth)
    {
        Math cells, values;
        for (std::size_t k = 0; k < s.products.size(); ++k) {
            const Product& p = s.products[k];
            std::vector<Math> entries;
            Rational product = 1;
            for (const auto& [r, c] : p.cells) {
                const Rational& x = s.matrix[std::size_t(r - 1)][std::size_t(c - 1)];
                Atom entry = factorAtom(x);
                if (depth == 0) {
                    entry.row = r - 1;
                    entry.col = c - 1;
                }
                entries.push_back({entry});
                product *= x;
            }
            cells << signedTerm(k == 0, p.sign, joined(entries, {timesAtom()}));
            if (k > 0)
                values << signedTerm(false, p.sign, {factorAtom(product)});
            else if (p.sign < 0)
                values << minusAtom() << factorAtom(product);
            else
                values << numberAtom(product);
        }
        if (s.products.size() > 1)
            cells << textAtom(" = ") << values;
        return cells;
    }

    void elimination(const Solution& s, const Atom& symbol, int depth)
    {
        writer_.paragraph(EliminationSentence(s));
        writer_.determinant(display(equals(symbol), {}, s.matrix, depth == 0, {}));
        const std::vector<StepPlace> places = StepPlaces(s);
        for (std::size_t k = 0; k < s.steps.size(); ++k) {
            const Step& step = s.steps[k];
            writer_.step(s, places[k], StepSentence(s, k),
                         display(equals(symbol), factorBefore(step.factor), step.matrix, false, {}));
        }
        if (s.zeroColumn) {
            writer_.paragraph(ZeroColumnSentence(*s.zeroColumn));
            return;
        }
        const RationalMatrix& last = s.steps.empty() ? s.matrix : s.steps.back().matrix;
        const Rational factor = s.steps.empty() ? Rational(1) : s.steps.back().factor;
        std::vector<Math> diagonal;
        for (std::size_t i = 0; i < last.size(); ++i)
            diagonal.push_back({factorAtom(last[i][i])});
        writer_.paragraph(TriangularSentence());
        Math product = equals(symbol);
        product << factorBefore(factor) << joined(diagonal, {timesAtom()}) << textAtom(" = ")
                << numberAtom(s.determinant);
        writer_.formula(product);
    }

    void expansion(const Solution& s, const Atom& symbol, int depth)
    {
        const bool byRow = s.method.kind == MethodKind::Row;
        const int n = int(s.matrix.size());
        writer_.paragraph(ExpansionSentence(s));
        writer_.determinant(display(equals(symbol), {}, s.matrix, depth == 0, {}));
        std::vector<Math> generic;
        for (int t = 1; t <= n; ++t) {
            const std::string index = byRow ? indexPair(s.method.index, t, n) : indexPair(t, s.method.index, n);
            generic.push_back({nameAtom("a", index), timesAtom(), nameAtom("A", index)});
        }
        writer_.paragraph(CofactorSentence(int(s.terms.size()) < n));
        Math sum = equals(symbol);
        sum << joined(generic, {textAtom(" + ")}) << textAtom(" = ");
        if (s.terms.empty())
            sum << textAtom("0");
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            sum << signedTerm(k == 0, t.sign * t.entry,
                              {factorAtom(abs(t.entry)), timesAtom(), minorName(t, n)});
        }
        writer_.formula(sum);
        if (s.terms.empty()) {
            writer_.paragraph(ZeroLineSentence(byRow));
            return;
        }
        for (const Term& t : s.terms) {
            const Atom name = minorName(t, n);
            writer_.paragraph(MinorSentence(name));
            switch (writer_.beginTerm(t)) {
            case MinorDetail::Full:
                solution(*t.solution, name, depth + 1);
                break;
            case MinorDetail::Matrix:
                writer_.determinant(display(equals(name), {}, t.minor, false, {}));
                writer_.paragraph(ThusSentence(name, t.value));
                break;
            case MinorDetail::Value:
                writer_.paragraph(ThusSentence(name, t.value));
                break;
            }
            writer_.endTerm(t);
        }
        Math values = equals(symbol);
        for (std::size_t k = 0; k < s.terms.size(); ++k) {
            const Term& t = s.terms[k];
            values << signedTerm(k == 0, t.sign * t.entry,
                                 {factorAtom(abs(t.entry)), timesAtom(), factorAtom(t.value)});
        }
        values << textAtom(" = ") << numberAtom(s.determinant);
        writer_.paragraph(CollectSentence());
        writer_.formula(values);
    }

    static Atom minorName(const Term& t, int order) { return nameAtom("M", indexPair(t.row, t.col, order)); }

    SolutionWriter& writer_;
};

} // namespace

std::vector<StepPlace> StepPlaces(const Solution& s)
{
    // Consecutive additions from one pivot row make a group.
    const auto together = [&](std::size_t k) {
        return s.steps[k].op == StepOp::Add && s.steps[k - 1].op == StepOp::Add
            && s.steps[k].other == s.steps[k - 1].other;
    };
    std::vector<StepPlace> places(s.steps.size());
    std::size_t group = 0;
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
        if (k > 0 && !together(k))
            ++group;
        places[k].index = k;
        places[k].group = group;
        places[k].opensGroup = k == 0 || !together(k);
        places[k].closesGroup = k + 1 == s.steps.size() || !together(k + 1);
    }
    for (StepPlace& place : places)
        place.groups = group + 1;
    return places;
}

void WalkSolution(const Solution& solution, SolutionWriter& writer)
{
    Walk(writer).solution(solution, deltaAtom(), 0);
}

} // namespace kvadrik::exact
