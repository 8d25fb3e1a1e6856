// The LaTeX writer of the walk: fractions as \frac, the scientific form as
// "· 10^{x}", the decimal comma braced ({,}) so that it adds no space, a
// determinant as an array between \left| and \right|.
#include "core/exact/solution/solutionlatex.h"

#include "core/exact/solution/chunkedtext.h"
#include "core/exact/solution/solutionwalk.h"

namespace kvadrik::exact {
namespace {

class LatexWriter final : public SolutionWriter {
public:
    explicit LatexWriter(const WritingContext& context) : comma_(context.separator == ",") {}

    std::string take() { return out_.take(); }

    void paragraph(const Line& line, ParagraphRole) override
    {
        if (!out_.empty())
            out_ += '\n';
        for (const Span& span : line)
            out_ += span.isMath ? "$" + math(span.math) + "$" : span.words;
        out_ += '\n';
    }

    void formula(const Math& m) override
    {
        out_ += "\\[\n" + math(m) + "\n\\]\n";
    }

    void determinant(const DeterminantDisplay& d) override
    {
        const RationalMatrix& m = *d.matrix;
        const std::size_t n = m.size();
        const std::size_t repeated = std::size_t(d.repeatedColumns);
        out_ += "\\[\n" + math(d.lhs) + math(d.factor) + "\\left|\\begin{array}{" + std::string(n, 'r');
        if (repeated > 0)
            out_ += "|" + std::string(repeated, 'r');
        out_ += "}\n";
        for (std::size_t i = 0; i < n; ++i) {
            std::string row;
            for (std::size_t j = 0; j < n + repeated; ++j) {
                if (j > 0)
                    row += " & ";
                row += number(m[i][j % n], d.notation);
            }
            out_ += row + (i + 1 < n ? " \\\\\n" : "\n");
        }
        out_ += std::string("\\end{array}\\right") + (repeated > 0 ? "." : "|") + math(d.after) + "\n\\]\n";
    }

private:
    std::string number(const Rational& r, Notation notation) const { return set(r, FormOf(r, notation, ",")); }

    // The decimal's comma placed by the separator in force; its exponent as
    // a power of ten.
    std::string set(const Rational& r, NumberForm form) const
    {
        if (!form.decimal) {
            if (r.get_den() == 1)
                return std::move(form.text);
            return (r < 0 ? "-" : "") + std::string("\\frac{") + Integer(abs(r.get_num())).get_str() + "}{"
                + r.get_den().get_str() + "}";
        }
        std::string text = std::move(form.text);
        const std::size_t e = text.find('E');
        std::string exponent;
        if (e != std::string::npos) {
            exponent = "\\cdot 10^{" + text.substr(e + 1) + "}";
            text.erase(e);
        }
        // Any separator but the comma is written as the point: LaTeX's fonts
        // have no other.
        const std::size_t comma = text.find(',');
        if (comma != std::string::npos)
            text.replace(comma, 1, comma_ ? "{,}" : ".");
        return text + exponent;
    }

    std::string atom(const Atom& a) const
    {
        switch (a.kind) {
        case Atom::Kind::Text:
            return a.text;
        case Atom::Kind::Number: {
            NumberForm form = FormOf(a.value, a.notation, ",");
            const bool tall = !form.decimal && a.value.get_den() != 1;
            std::string text = set(a.value, std::move(form));
            if (!a.factor || a.value >= 0)
                return text;
            // Only a fraction is taller than the parentheses.
            return tall ? "\\left(" + text + "\\right)" : "(" + text + ")";
        }
        case Atom::Kind::Name:
            return a.text + "_{" + a.index + "}";
        case Atom::Kind::Times:
            return " \\cdot ";
        case Atom::Kind::Minus:
            return "-";
        case Atom::Kind::Delta:
            return "\\Delta";
        case Atom::Kind::CofactorSign:
            return "(-1)^{i+j}";
        }
        return {};
    }

    std::string math(const Math& m) const
    {
        std::string out;
        for (const Atom& a : m)
            out += atom(a);
        return out;
    }

    bool comma_;
    ChunkedText out_;
};

} // namespace

std::string SolutionLatex(const Solution& solution, const WritingContext& context)
{
    LatexWriter writer(context);
    WalkSolution(solution, writer);
    return writer.take();
}

std::string SolutionLatex(const Solution& solution)
{
    return SolutionLatex(solution, CurrentWritingContext());
}

} // namespace kvadrik::exact
