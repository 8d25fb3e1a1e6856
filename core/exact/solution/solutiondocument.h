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
    // The texts the given matrix was typed as, rows top to bottom: its
    // entries (and those of its minors) are written with the digits typed
    // ("0,50", not 0,5; "1000" for "1E3"). Empty, or of another shape than
    // the matrix: from its values.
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
    // "p/q", or "p" for an integer. A decimal is plain, every digit, unless
    // it would need more than ten zeros after the separator and is longer
    // than 40 characters: then scientific ("2,5E-60", never "…E0").
    std::string text;
};
NumberForm FormOf(const Rational& value, Notation notation, std::string_view separator);

// The entry typed as `typed` (a cell text of the given matrix) with value:
// its digits as typed, trailing zeros kept ("-3,74829716679200"), in the
// same plain or scientific form as FormOf; FormOf's when the text does not
// read as value.
NumberForm TypedFormOf(const Rational& value, std::string_view typed, std::string_view separator,
                       std::string_view typedSeparator);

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
        Power,        // text as the exponent of what stands before it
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
Atom powerAtom(std::string exponent);

// A multiplier or a factor: a power of ten from 10^4 up as "10^14" (or
// "1/10^14"), any other number as numberAtom.
Math numberMath(const Rational& value, Notation notation = Notation::Exact);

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
Line& operator<<(Line& line, const Line& more);

// A determinant set apart: lhs factor |matrix| after, as "Δ = −|…| = …".
struct DeterminantDisplay {
    Math lhs;    // "Δ = ", "M12 = "
    Math factor; // nothing, "−", "1/10 · "
    const RationalMatrix* matrix = nullptr;
    // The notation of every entry.
    Notation notation = Notation::Exact;
    // A part of the given matrix (the matrix itself, or a minor): the rows
    // and columns (from 0) of the given matrix that its rows and columns
    // are, so that a form writes them as typed. Empty: not a part of it.
    std::vector<int> rows, cols;
    // With rows and cols, a later matrix of an elimination: which of its
    // entries still stand as typed (the others are written from their
    // values). Empty: all of them.
    std::vector<std::vector<bool>> asTyped;
    Math after; // " = …", or nothing
    // Columns written again on the right of the bars (the rule of Sarrus).
    int repeatedColumns = 0;
};

// How a form writes its numbers: in their notation, the entries of the
// given matrix as typed (WritingContext::cells, when of its order).
class NumberForms {
public:
    // written: the separator the numbers are written with, when not the
    // context's (the cells are read with the context's).
    NumberForms(const WritingContext& context, std::size_t order, std::string_view written = {});
    // A Number atom.
    NumberForm of(const Atom& number) const;
    // Entry (r, c) of a display (the repeated columns of Sarrus included).
    NumberForm cell(const DeterminantDisplay& display, std::size_t r, std::size_t c) const;
    const std::string& separator() const { return separator_; }

private:
    NumberForm typedOr(const Rational& value, int row, int col, Notation notation) const;

    std::string separator_, typedSeparator_;
    const std::vector<std::vector<std::string>>* typed_ = nullptr;
};

// Where a step stands among the steps of its elimination. The additions
// that clear one column below the same pivot are a group, and so are the
// common factors taken out one after another and the rows cleared of their
// denominators one after another: a group's sentences stand together above
// one matrix.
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

    // A group of steps of an elimination (one step, or those of one kind on
    // one pivot): their sentences, one a line, and the determinant after the
    // last; by default a paragraph of the lines and the display.
    virtual void steps(const Solution& solution, const std::vector<StepPlace>& group,
                       const std::vector<Line>& sentences, const DeterminantDisplay& after);

    // A term of an expansion, after its heading: the minor's solution (or
    // what the writer takes of it) follows, then endTerm.
    virtual MinorDetail beginTerm(const Term& term);
    virtual void endTerm(const Term& term);

    virtual void paragraph(const Line& line, ParagraphRole role = ParagraphRole::Plain);
    // A paragraph of several lines, each its own (the sentences of a group
    // of steps); by default the lines as one paragraph each.
    virtual void lines(const std::vector<Line>& lines);
    virtual void determinant(const DeterminantDisplay& display);
    virtual void formula(const Math& math);
    // The products of a rule of order 3 drawn on the matrix: a form that
    // draws (the window's) does it here; the others have said it in words.
    // shown is the display of the matrix they are drawn on.
    virtual void productsDrawing(const Solution& solution, const DeterminantDisplay& shown);
};

} // namespace kvadrik::exact
