// The one model that every written form of a solution is made of: what a
// form is written with (the decimal separator, the cells as typed), the
// pieces of a formula and of a sentence, the displayed determinants, and the
// writer interface that the walk (solutionwalk.h) drives. The walk says what
// is written and in which order; a writer (text, LaTeX, JSON, the window's
// HTML) says only how a number, a name, a matrix or a paragraph is set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact/solution/solution.h"

namespace kvadrik::exact {

// What a form is written with, taken once where the writing starts: a form
// written off the thread that owns the process-wide separator must have it
// handed over, never read it.
struct WritingContext {
    std::string separator = ".";
    // The texts the given matrix was typed as, rows top to bottom, for a
    // form that shows it as typed ("0,50", not 0,5): today the window's
    // document; the text and the LaTeX write it from its values. Empty, or
    // of another shape than the matrix: from its values.
    std::vector<std::vector<std::string>> cells;
};

// The process-wide separator (decimalseparator.h), for a caller on the
// thread that owns it (the tool, the tests).
WritingContext CurrentWritingContext();

// How a number is written: Exact is a decimal when it terminates, else the
// fraction p/q (decimaltext.h); Fraction is always p/q, an integer without
// "/1" (the factors before a determinant: 1/10, not 0,1).
enum class Notation { Exact, Fraction };

// A number in its notation, decided here for every form; a form only sets
// it (a fraction stacked or as \frac, the decimal comma braced, …).
struct NumberForm {
    bool decimal = false;
    // A decimal with the separator given ("-1,5", "2,5E-60"); otherwise
    // "p/q", or "p" for an integer.
    std::string text;
};
NumberForm FormOf(const Rational& value, Notation notation, std::string_view separator);

// One piece of a formula.
struct Atom {
    enum class Kind {
        Text,         // text verbatim: spaces, "=", "+", parentheses, "/"
        Number,       // value in its notation
        Name,         // letter with index: a11, A_ij, M_{1,12}
        Times,        // the product's dot
        Minus,        // the minus sign, unary or binary
        Delta,        // the determinant's symbol Δ
        CofactorSign, // (−1)^(i+j)
    };
    Kind kind = Kind::Text;
    std::string text;  // Text: the text; Name: the letter
    std::string index; // Name: the index
    Rational value;    // Number
    Notation notation = Notation::Exact;
    // Number: a factor of a product, whose negative value is set in
    // parentheses.
    bool factor = false;
    // Number: the entry (from 0) of the given matrix that this is, written
    // with its own value, so a form may show its typed text; -1: none.
    int row = -1, col = -1;
};

using Math = std::vector<Atom>;

Atom textAtom(std::string text);
Atom numberAtom(Rational value, Notation notation = Notation::Exact);
// A factor of a product: a negative in parentheses.
Atom factorAtom(Rational value);
Atom nameAtom(std::string letter, std::string index);
Atom timesAtom();
Atom minusAtom();
Atom deltaAtom();
Atom cofactorSignAtom();

Math& operator<<(Math& math, Atom atom);
Math& operator<<(Math& math, const Math& more);

// A sentence or a paragraph: words and inline formulas in turn.
struct Span {
    bool isMath = false;
    std::string words;
    Math math;
};
using Line = std::vector<Span>;

Line& operator<<(Line& line, std::string_view words);
Line& operator<<(Line& line, Math math);
Line& operator<<(Line& line, Atom atom);

// A determinant set apart: lhs factor |matrix| after, as "Δ = −|…| = …".
struct DeterminantDisplay {
    Math lhs;    // "Δ = ", "M12 = "
    Math factor; // nothing, "−", "1/10 · "
    const RationalMatrix* matrix = nullptr;
    // The notation of every entry.
    Notation notation = Notation::Exact;
    // The matrix of the whole solution, as given (see WritingContext::cells).
    bool given = false;
    Math after; // " = …", or nothing
    // Columns written again on the right of the bars (the rule of Sarrus).
    int repeatedColumns = 0;
};

// Where a step stands among the steps of its elimination. Additions that
// clear one column from the same pivot row are a group; a form may set a
// group together under one matrix.
struct StepPlace {
    std::size_t index = 0; // of the step in the solution
    bool opensGroup = true;
    bool closesGroup = true;
    std::size_t group = 0, groups = 1;
};

// How much of a minor's solution a writer takes: all of it, the minor's
// matrix and its value, or its value alone.
enum class MinorDetail { Full, Matrix, Value };

enum class ParagraphRole { Plain, Answer };

// The writer of one form: the walk calls these in the order of the form.
// Structure calls (a solution, a step, a term) come with the data, so a form
// of the data (JSON) needs nothing else; prose forms take the paragraphs and
// displays. A writer leaves out what it has no use for.
class SolutionWriter {
public:
    virtual ~SolutionWriter() = default;

    // A solution begins and ends: the whole one at depth 0, a minor's
    // solution at the depth of its expansion + 1.
    virtual void beginSolution(const Solution& solution, int depth);
    virtual void endSolution(const Solution& solution, int depth);

    // A step of an elimination: its sentence and the determinant after it,
    // by default a paragraph and the display.
    virtual void step(const Solution& solution, const StepPlace& place, const Line& sentence,
                      const DeterminantDisplay& after);

    // A term of an expansion, after its heading: the minor's solution (or
    // what the writer takes of it) follows, then endTerm.
    virtual MinorDetail beginTerm(const Term& term);
    virtual void endTerm(const Term& term);

    virtual void paragraph(const Line& line, ParagraphRole role = ParagraphRole::Plain);
    virtual void determinant(const DeterminantDisplay& display);
    virtual void formula(const Math& math);
    // The products of a rule of order 3 drawn on the matrix: a form that
    // draws (the window's) does it here; the others have said it in words.
    virtual void productsDrawing(const Solution& solution);
};

} // namespace kvadrik::exact
