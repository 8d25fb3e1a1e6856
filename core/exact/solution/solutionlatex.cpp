// The LaTeX writer of the walk: fractions as \frac, the scientific form as
// "· 10^{x}", the decimal comma braced ({,}) so that it adds no space, a
// determinant as an array between \left| and \right|. Nothing runs past the
// margin of an A4 page: a matrix too wide is set smaller (down to
// \scriptsize), else in blocks of columns; a number too long for its cell
// is set over several lines; a formula too wide is a paragraph that TeX
// breaks after its signs, long numbers allowed to break too.
#include "core/exact/solution/solutionlatex.h"

#include <algorithm>
#include <vector>

#include "core/exact/solution/chunkedtext.h"
#include "core/exact/solution/latexsource.h"
#include "core/exact/solution/solutionwalk.h"
#include "core/exact/solution/solutionwords.h"

namespace kvadrik::exact {
namespace {

// Digits past which a number in a formula may break, every kBreakDigits.
constexpr std::size_t kBreakDigits = 10;
constexpr std::size_t kBreakableNumber = 20;
// Characters of a number per line of its cell.
constexpr std::size_t kCellCharacters = 40;
// Digits of the parts of a fraction set as \frac; longer ones "p/q".
constexpr std::size_t kStackedFractionDigits = 12;
// Room between the columns (2 \arraycolsep) and around the bars.
constexpr double kColumnRoom = 10;
constexpr double kBarsRoom = 12;

const std::string kPreamble = "\\documentclass[a4paper]{article}\n"
                              "\\usepackage[T2A]{fontenc}\n"
                              "\\usepackage[utf8]{inputenc}\n"
                              "\\usepackage[russian]{babel}\n"
                              "\\usepackage{amsmath}\n";
// The complete document takes more of the page: 17 cm of line.
const std::string kPageLayout = "\\usepackage[a4paper,margin=2cm]{geometry}\n";
constexpr double kDocumentUsableWidth = 460;
constexpr double kDocumentUsableHeight = 620;

// Paragraphs with long formulas break where they can rather than run past
// the margin: the solution is set \sloppy, within a group of its own.
constexpr std::string_view kOpening = "\\begingroup\\sloppy\n";
// The last paragraph ends within the group, so that it is broken \sloppy too.
constexpr std::string_view kClosing = "\\par\\endgroup\n";

std::string escapedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\textbackslash{}";
            break;
        case '{':
        case '}':
        case '$':
        case '&':
        case '#':
        case '_':
        case '%':
            out += '\\';
            out += c;
            break;
        case '^':
            out += "\\textasciicircum{}";
            break;
        case '~':
            out += "\\textasciitilde{}";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Digits broken with \allowbreak every kBreakDigits, where the number is long.
std::string breakable(const std::string& text)
{
    std::size_t digits = 0;
    for (const char c : text)
        digits += c >= '0' && c <= '9';
    if (digits <= kBreakableNumber)
        return text;
    std::string out;
    std::size_t run = 0;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && run == kBreakDigits) {
            out += "\\allowbreak ";
            run = 0;
        }
        run = digit ? run + 1 : 0;
        out += c;
    }
    return out;
}

// A cell's content and its width in points at 10 pt; tall: it takes more
// than one line of the row (a fraction, a number over lines).
struct Cell {
    std::string tex;
    double width = 0;
    bool tall = false;
    std::size_t lines = 1; // of a number set over lines
};

// The height of a line of a matrix at 10 pt, and the room a row of tall
// cells gets.
constexpr double kRowHeight = 12;
constexpr double kTallRoom = 8;

class LatexWriter final : public SolutionWriter {
public:
    // width: of the line, in points at 10 pt, less a margin for the
    // estimate.
    LatexWriter(const WritingContext& context, std::size_t order, double width, double height)
        : numbers_(context, order, ","), comma_(context.separator == ","), width_(width), height_(height), source_(out_)
    {
    }

    std::string take() { return out_.take(); }

    void raw(std::string_view text) { source_.raw(text); }

    void paragraph(const Line& line, ParagraphRole) override { lines({line}); }

    void lines(const std::vector<Line>& text) override
    {
        if (!out_.empty())
            source_.raw("\n");
        for (std::size_t k = 0; k < text.size(); ++k) {
            for (const Span& span : text[k]) {
                if (!span.isMath) {
                    source_.words(escapedText(span.words));
                    continue;
                }
                source_.token("$");
                for (const Atom& a : span.math)
                    source_.token(atom(a));
                source_.token("$");
            }
            source_.raw(k + 1 < text.size() ? "\\\\\n" : "\n");
        }
    }

    void formula(const Math& m) override
    {
        std::vector<std::string> tokens;
        double width = 0;
        for (const Atom& a : m) {
            tokens.push_back(atom(a));
            width += latexMathWidth(tokens.back());
        }
        formula(tokens, width);
    }

    void determinant(const DeterminantDisplay& d) override
    {
        const RationalMatrix& m = *d.matrix;
        const std::size_t n = m.size();
        const std::size_t columns = n + std::size_t(d.repeatedColumns);
        std::vector<std::vector<Cell>> cells(n);
        std::vector<double> widths(columns, 0); // of the characters
        std::vector<bool> tallRows(n, false);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < columns; ++j) {
                cells[i].push_back(cell(m[i][j % n], numbers_.cell(d, i, j)));
                widths[j] = std::max(widths[j], cells[i][j].width);
                tallRows[i] = tallRows[i] || cells[i][j].tall;
            }
        std::vector<std::string> prefix, after;
        double prefixWidth = 0, afterWidth = 0;
        for (const Math* part : {&d.lhs, &d.factor})
            for (const Atom& a : *part) {
                prefix.push_back(atom(a));
                prefixWidth += latexMathWidth(prefix.back());
            }
        for (const Atom& a : d.after) {
            after.push_back(atom(a));
            afterWidth += latexMathWidth(after.back());
        }
        double matrixWidth = 0;
        for (const double w : widths)
            matrixWidth += w;
        const double room = kBarsRoom + kColumnRoom * double(columns);

        // The height of each row in lines, and of the matrix at a size.
        std::vector<double> rowLines(n, 1);
        for (std::size_t i = 0; i < n; ++i)
            for (const Cell& c : cells[i])
                rowLines[i] = std::max(rowLines[i], double(c.lines));
        const auto rowHeight = [&](std::size_t i, double scale) {
            return rowLines[i] * kRowHeight * scale + (tallRows[i] ? kTallRoom : 0);
        };
        const auto height = [&](double scale) {
            double h = 0;
            for (std::size_t i = 0; i < n; ++i)
                h += rowHeight(i, scale);
            return h;
        };
        const Block whole{0, columns, 0, n};
        // The whole line in one size, else the matrix without what follows
        // it (which goes on as a formula of its own), else blocks.
        for (const bool withAfter : {true, false}) {
            const double width = prefixWidth + matrixWidth + (withAfter ? afterWidth : 0);
            for (const LatexSize& size : kLatexSizes)
                if (width * size.scale + room <= width_ && height(size.scale) <= height_) {
                    openSize(size);
                    display(d, cells, tallRows, whole, prefix, withAfter ? after : std::vector<std::string>{}, "");
                    closeSize(size);
                    if (!withAfter && !after.empty())
                        formula(after, afterWidth);
                    return;
                }
        }
        const LatexSize& smallest = kLatexSizes[std::size(kLatexSizes) - 1];
        if (prefixWidth * smallest.scale > width_ / 2) {
            // A factor too long to stand beside a block goes before it (its
            // dot last).
            formula(prefix, prefixWidth);
            prefix.clear();
            prefixWidth = 0;
        }
        // Blocks of columns as wide as the line takes, and of rows as tall as
        // a page takes, each named beside it.
        constexpr double kTagWidth = 150;
        std::vector<std::pair<std::size_t, std::size_t>> columnBlocks, rowBlocks;
        for (std::size_t from = 0; from < columns;) {
            double width = kTagWidth + (from == 0 ? prefixWidth : 0);
            double fixed = kBarsRoom;
            std::size_t to = from;
            while (to < columns
                   && (to == from || (width + widths[to]) * smallest.scale + fixed + kColumnRoom <= width_)) {
                width += widths[to++];
                fixed += kColumnRoom;
            }
            columnBlocks.push_back({from, to});
            from = to;
        }
        for (std::size_t from = 0; from < n;) {
            double h = 0;
            std::size_t to = from;
            while (to < n && (to == from || h + rowHeight(to, smallest.scale) <= height_))
                h += rowHeight(to++, smallest.scale);
            rowBlocks.push_back({from, to});
            from = to;
        }
        const auto range = [](const char* one, const char* many, std::pair<std::size_t, std::size_t> r) {
            return r.second - r.first > 1
                ? std::string(many) + std::to_string(r.first + 1) + "--" + std::to_string(r.second)
                : std::string(one) + std::to_string(r.first + 1);
        };
        openSize(smallest);
        for (const auto& rows : rowBlocks)
            for (const auto& cols : columnBlocks) {
                // Named only when the matrix is in more than one block.
                std::string tag;
                if (rowBlocks.size() > 1 || columnBlocks.size() > 1) {
                    tag = "\\quad\\text{(";
                    if (rowBlocks.size() > 1)
                        tag += range("строка ", "строки ", rows) + (columnBlocks.size() > 1 ? ", " : "");
                    if (columnBlocks.size() > 1)
                        tag += range("столбец ", "столбцы ", cols);
                    tag += ")}";
                }
                const Block block{cols.first, cols.second, rows.first, rows.second};
                const bool first = rows.first == 0 && cols.first == 0;
                display(d, cells, tallRows, block, first ? prefix : std::vector<std::string>{}, {}, tag);
            }
        closeSize(smallest);
        if (!after.empty())
            formula(after, afterWidth);
    }

private:
    // Columns from…to and rows rowFrom…rowTo (from 0, the ends excluded).
    struct Block {
        std::size_t from, to;
        std::size_t rowFrom, rowTo;
    };

    void openSize(const LatexSize& size)
    {
        if (*size.command)
            source_.raw(std::string("{") + size.command + "\n");
    }

    void closeSize(const LatexSize& size)
    {
        if (*size.command)
            source_.raw("}\n");
    }

    void display(const DeterminantDisplay& d, const std::vector<std::vector<Cell>>& cells,
                 const std::vector<bool>& tallRows, const Block& block, const std::vector<std::string>& prefix,
                 const std::vector<std::string>& after, const std::string& tag)
    {
        const std::size_t n = d.matrix->size();
        source_.raw("\\[\n");
        for (const std::string& token : prefix)
            source_.token(token);
        std::string columns;
        for (std::size_t j = block.from; j < block.to; ++j) {
            if (j == n && j > block.from)
                columns += '|';
            columns += 'r';
        }
        source_.token(std::string(block.from == 0 ? "\\left|" : "\\left.") + "\\begin{array}{" + columns + "}");
        source_.raw("\n");
        for (std::size_t i = block.rowFrom; i < block.rowTo; ++i) {
            for (std::size_t j = block.from; j < block.to; ++j) {
                if (j > block.from)
                    source_.token(" & ");
                source_.token(cells[i][j].tex);
            }
            // Rows of fractions or of numbers over lines get room.
            if (i + 1 < block.rowTo)
                source_.raw(tallRows[i] || tallRows[i + 1] ? " \\\\[6pt]\n" : " \\\\\n");
            else
                source_.raw("\n");
        }
        const bool closed = block.to == n + std::size_t(d.repeatedColumns) && d.repeatedColumns == 0;
        source_.token(std::string("\\end{array}\\right") + (closed ? "|" : "."));
        for (const std::string& token : after)
            source_.token(token);
        if (!tag.empty())
            source_.token(tag);
        source_.raw("\n\\]\n");
    }

    // A formula as a display when it fits on the line, else as a paragraph
    // of math that TeX breaks after its signs, its lines after the first
    // indented.
    void formula(const std::vector<std::string>& tokens, double width)
    {
        if (width <= width_) {
            source_.raw("\\[\n");
            for (const std::string& token : tokens)
                source_.token(token);
            source_.raw("\n\\]\n");
            return;
        }
        source_.raw("\\begin{flushleft}\n\\hangindent=2em \\hangafter=1 $\\displaystyle ");
        for (const std::string& token : tokens)
            source_.token(token);
        source_.raw("$\n\\end{flushleft}\n");
    }

    // The decimal's comma placed by the separator in force; its exponent as
    // a power of ten.
    std::string decimal(std::string text) const
    {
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

    bool shortFraction(const Rational& r) const
    {
        return mpz_sizeinbase(r.get_num_mpz_t(), 10) <= kStackedFractionDigits
            && mpz_sizeinbase(r.get_den_mpz_t(), 10) <= kStackedFractionDigits;
    }

    // A number in a formula or a sentence; tall: set as \frac.
    std::string number(const Rational& r, const NumberForm& form, bool* tall = nullptr) const
    {
        if (form.decimal || r.get_den() == 1)
            return breakable(decimal(form.text));
        if (!shortFraction(r))
            return breakable(form.text);
        if (tall)
            *tall = true;
        return (r < 0 ? "-" : "") + std::string("\\frac{") + Integer(abs(r.get_num())).get_str() + "}{"
            + r.get_den().get_str() + "}";
    }

    // A matrix entry: a number longer than its cell set over several lines.
    Cell cell(const Rational& r, const NumberForm& form) const
    {
        Cell c;
        if (!form.decimal && r.get_den() != 1 && shortFraction(r)) {
            c.tex = number(r, form);
            c.width =
                3.6 * double(std::max(mpz_sizeinbase(r.get_num_mpz_t(), 10), mpz_sizeinbase(r.get_den_mpz_t(), 10)))
                + (r < 0 ? 8 : 0) + 2;
            c.tall = true;
            return c;
        }
        const std::string text = form.text;
        if (text.size() <= kCellCharacters) {
            c.tex = form.decimal || r.get_den() == 1 ? decimal(text) : text;
            c.width = latexMathWidth(c.tex);
            return c;
        }
        // Pieces of kCellCharacters, left aligned, the last one shorter.
        c.tex = "\\begin{array}{@{}l@{}}";
        for (std::size_t at = 0; at < text.size(); at += kCellCharacters) {
            const std::string piece = text.substr(at, kCellCharacters);
            if (at > 0)
                c.tex += "\\\\";
            const std::string set = form.decimal || r.get_den() == 1 ? decimal(piece) : piece;
            c.tex += set;
            c.width = std::max(c.width, latexMathWidth(set));
            ++c.lines;
        }
        --c.lines;
        c.tex += "\\end{array}";
        c.tall = true;
        return c;
    }

    std::string atom(const Atom& a) const
    {
        switch (a.kind) {
        case Atom::Kind::Text:
            return a.text;
        case Atom::Kind::Number: {
            bool tall = false;
            std::string text = number(a.value, numbers_.of(a), &tall);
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
            return "\\Delta ";
        case Atom::Kind::CofactorSign:
            return "(-1)^{i+j}";
        case Atom::Kind::Power:
            return "^{" + a.text + "}";
        }
        return {};
    }

    NumberForms numbers_;
    bool comma_;
    double width_, height_;
    ChunkedText out_;
    LatexSource source_;
};

} // namespace

std::string SolutionLatex(const Solution& solution, const WritingContext& context)
{
    LatexWriter writer(context, solution.matrix.size(), kLatexUsableWidth, kLatexUsableHeight);
    writer.raw(kOpening);
    WalkSolution(solution, writer);
    writer.raw(kClosing);
    return writer.take();
}

std::string SolutionLatex(const Solution& solution)
{
    return SolutionLatex(solution, CurrentWritingContext());
}

std::string SolutionLatexDocument(const Solution& solution, const WritingContext& context)
{
    LatexWriter writer(context, solution.matrix.size(), kDocumentUsableWidth, kDocumentUsableHeight);
    writer.raw(kPreamble + kPageLayout + "\n\\begin{document}\n\n\\section*{"
               + escapedText(DocumentTitle(int(solution.matrix.size()))) + "}\n\n");
    writer.raw(kOpening);
    WalkSolution(solution, writer);
    writer.raw(kClosing);
    writer.raw("\n\\end{document}\n");
    return writer.take();
}

std::string SolutionLatexDocument(const Solution& solution)
{
    return SolutionLatexDocument(solution, CurrentWritingContext());
}

std::string LatexPreamble()
{
    return kPreamble;
}

} // namespace kvadrik::exact
