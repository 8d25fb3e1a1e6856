// The text writer of the walk: formulas on one line as they are typed, a
// matrix as lines between bars, each column aligned on its right edge.
#include "core/exact/solution/solutiontext.h"

#include <algorithm>

#include "core/exact/solution/chunkedtext.h"
#include "core/exact/solution/solutionwalk.h"

namespace kvadrik::exact {
namespace {

// Characters, not bytes: the alignment counts what a terminal shows.
std::size_t characters(std::string_view text)
{
    // In UTF-8 a continuation byte has the top bits 10; skipping those counts each code point
    // once, so the two bytes of "Δ" count as one.
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Appends each piece the walk hands over to one buffer, in order. Only lines() puts a blank line
// in front, so a formula or determinant stays directly under the sentence that introduces it.
class TextWriter final : public SolutionWriter {
public:
    TextWriter(const WritingContext& context, std::size_t order) : numbers_(context, order) {}

    std::string take() { return out_.take(); }

    void paragraph(const Line& line, ParagraphRole) override { lines({line}); }

    void lines(const std::vector<Line>& lines) override
    {
        // The blank line separates paragraphs; at the very start there is nothing to separate.
        // Lines passed together stay one paragraph.
        if (!out_.empty())
            out_ += '\n';
        for (const Line& line : lines) {
            for (const Span& span : line)
                out_ += span.isMath ? math(span.math) : span.words;
            out_ += '\n';
        }
    }

    void formula(const Math& m) override
    {
        out_ += math(m);
        out_ += '\n';
    }

    // The words before and after stand on the middle line.
    void determinant(const DeterminantDisplay& d) override
    {
        const RationalMatrix& m = *d.matrix;
        const std::size_t n = m.size();
        // Repeated columns are laid out as extra columns after the first n, with widths of their
        // own.
        const std::size_t columns = n + std::size_t(d.repeatedColumns);
        std::vector<std::vector<std::string>> cells(n);
        std::vector<std::size_t> width(columns, 0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < columns; ++j) {
                // Every cell is formatted before a row is written, because a column's width
                // depends on its longest entry.
                cells[i].push_back(numbers_.cell(d, i, j).text);
                width[j] = std::max(width[j], characters(cells[i][j]));
            }
        const std::string before = math(d.lhs) + math(d.factor);
        const std::string after = math(d.after);
        // For an even order this is the upper of the two middle rows: row 1 of 2, row 2 of 4,
        // counted from 1.
        const std::size_t middle = (n - 1) / 2;
        // Rows other than the middle one get blanks as wide as the words before, which keeps the
        // bars in one column.
        const std::string pad(characters(before), ' ');
        for (std::size_t i = 0; i < n; ++i) {
            std::string line = (i == middle ? before : pad) + "|";
            for (std::size_t j = 0; j < columns; ++j) {
                // With repeated columns the closing bar comes here, before the first of them;
                // otherwise it follows the last column below.
                if (j == n)
                    line += " |";
                // One space after a bar, two between columns: -1 and 3 in columns of widths 2 and
                // 1 give "| -1  3 |".
                line += std::string(j == 0 || j == n ? 1 : 2, ' ');
                line += std::string(width[j] - characters(cells[i][j]), ' ') + cells[i][j];
            }
            if (d.repeatedColumns == 0)
                line += " |";
            if (i == middle)
                line += after;
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out_ += line;
            out_ += '\n';
        }
    }

private:
    std::string atom(const Atom& a) const
    {
        switch (a.kind) {
        case Atom::Kind::Text:
            return a.text;
        case Atom::Kind::Number: {
            const std::string text = numbers_.of(a).text;
            // A negative factor goes in parentheses, so a product reads "2 · (-3)" and not "2 ·
            // -3".
            return a.factor && a.value < 0 ? "(" + text + ")" : text;
        }
        case Atom::Kind::Name:
            return a.text + a.index;
        case Atom::Kind::Times:
            return " · ";
        case Atom::Kind::Minus:
            return "-";
        case Atom::Kind::Delta:
            return "Δ";
        case Atom::Kind::CofactorSign:
            return "(-1)^(i+j)";
        case Atom::Kind::Power:
            return "^" + a.text;
        }
        return {};
    }

    // Atoms are joined with nothing between them, so spacing must come from the atoms themselves,
    // such as the spaces around the multiplication dot.
    std::string math(const Math& m) const
    {
        std::string out;
        for (const Atom& a : m)
            out += atom(a);
        return out;
    }

    NumberForms numbers_;
    ChunkedText out_;
};

} // namespace

std::string SolutionText(const Solution& solution, const WritingContext& context)
{
    // One writer serves the whole walk, minors included, and its number forms are set up with the
    // order of the outermost matrix. The text is taken only once the walk has returned.
    TextWriter writer(context, solution.matrix.size());
    WalkSolution(solution, writer);
    return writer.take();
}

std::string SolutionText(const Solution& solution)
{
    return SolutionText(solution, CurrentWritingContext());
}

} // namespace kvadrik::exact
