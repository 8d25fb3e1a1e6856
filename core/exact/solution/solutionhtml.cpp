// The HTML writer of the walk. It sets what the walk says as Qt's rich text
// lays it out well: a determinant as a table with a bar at the outer cell
// borders, an equation as a row of cells centred on each other, the
// additions of one pivot under one matrix. On the screen it keeps to its
// budgets, leaving matrices and minors' solutions out past them.
#include "core/exact/solution/solutionhtml.h"

#include <set>
#include <utility>
#include <vector>

#include "core/exact/exacttext.h"
#include "core/exact/solution/chunkedtext.h"
#include "core/exact/solution/longnumber.h"
#include "core/exact/solution/solutionwalk.h"
#include "core/exact/solution/solutionwords.h"
#include "core/exact/solution/stepplaces.h"

namespace kvadrik::exact {
namespace {

// Fractions are stacked up to this order; above it they are written "p/q", so
// that a large matrix of fractions stays light to lay out.
constexpr std::size_t kStackedFractionOrder = 8;
constexpr std::string_view kBar = "1px solid #000000";
// About how many bytes of HTML a matrix cell takes, to judge the length of
// what is still to come.
constexpr long long kCellLength = 100;
constexpr std::string_view kPlusColour = "#ffd98a";
constexpr std::string_view kMinusColour = "#a9d2ff";
constexpr std::string_view kMinusSign = "\u2212";

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

using Cells = std::set<std::pair<int, int>>; // (row, col) from 0

Cells plainCells(const Product& p)
{
    Cells cells;
    for (const auto& [r, c] : p.cells)
        cells.insert({r - 1, c - 1});
    return cells;
}

// On the matrix with its first two columns repeated, each product of the
// rule of Sarrus is a straight diagonal: down-right for "+", down-left for
// "−".
Cells sarrusCells(const Product& p)
{
    const int step = p.sign < 0 ? -1 : 1;
    for (int start = 0; start < 5; ++start) {
        Cells cells;
        bool fits = true;
        for (const auto& [r, c] : p.cells) {
            const int col = start + step * (r - 1);
            if (col < 0 || col >= 5 || col % 3 != c - 1) {
                fits = false;
                break;
            }
            cells.insert({r - 1, col});
        }
        if (fits)
            return cells;
    }
    return plainCells(p);
}

class HtmlWriter final : public SolutionWriter {
public:
    HtmlWriter(const Solution& top, const WritingContext& context, const HtmlOptions& options)
        : top_(top), numbers_(context, top.matrix.size()), options_(options)
    {
    }

    std::string take() { return out_.take(); }

    // The title, the matrix and the values, before the walk.
    void summary(const HtmlValues& values)
    {
        out_ += "<h2>" + escaped(DocumentTitle(int(top_.matrix.size()))) + "</h2>";
        const long long cells = cells_;
        DeterminantDisplay shown;
        shown.lhs = {deltaAtom(), textAtom(" = ")};
        shown.matrix = &top_.matrix;
        for (int i = 0; i < int(top_.matrix.size()); ++i) {
            shown.rows.push_back(i);
            shown.cols.push_back(i);
        }
        determinant(shown);
        cells_ = cells;
        // What is handed in has the value alone: the window's own result
        // is compared with it in the window's head lines only.
        out_ += "<p>" + escaped(kExactPrefix) + "<b>" + shownText(values.exact) + "</b>";
        if (!values.rounded.empty())
            out_ += "<br>" + escaped(kRoundedPrefix) + shownText(values.rounded);
        out_ += "</p><h3>" + escaped(kSolutionHeading) + "</h3>";
    }

    void beginSolution(const Solution& s, int) override
    {
        if (s.formula || (s.method.kind != MethodKind::Gauss && s.method.kind != MethodKind::Bareiss))
            return;
        // Either every matrix of the elimination, or only the last one.
        const std::vector<StepPlace> places = StepPlaces(s);
        const long long groups = places.empty() ? 0 : static_cast<long long>(places.back().groups);
        const long long perMatrix = static_cast<long long>(s.matrix.size()) * static_cast<long long>(s.matrix.size());
        everyMatrix_ = !overBudget(perMatrix * (groups + 1));
    }

    void steps(const Solution& s, const std::vector<StepPlace>& group, const std::vector<Line>& sentences,
               const DeterminantDisplay& after) override
    {
        lines(sentences);
        const long long perMatrix = static_cast<long long>(s.matrix.size()) * static_cast<long long>(s.matrix.size());
        if ((everyMatrix_ && !overBudget(perMatrix)) || group.back().group + 1 == group.back().groups)
            determinant(after);
        else
            noteLeftOut();
    }

    void lines(const std::vector<Line>& text) override
    {
        out_ += "<p>";
        for (std::size_t k = 0; k < text.size(); ++k)
            out_ += (k > 0 ? "<br>" : "") + line(text[k]);
        out_ += "</p>";
    }

    MinorDetail beginTerm(const Term& t) override
    {
        const long long size = static_cast<long long>(t.minor.size()) * static_cast<long long>(t.minor.size());
        if (t.solution && !overBudget(size * 2)) {
            // A margin, not a table: the view lays a long document out piece
            // by piece, and a table around a minor's solution would be one
            // piece holding all of it.
            out_ += "<div style=\"margin-left:24px\">";
            indented_.push_back(true);
            return MinorDetail::Full;
        }
        indented_.push_back(false);
        if (!overBudget(size))
            return MinorDetail::Matrix;
        noteLeftOut();
        return MinorDetail::Value;
    }

    void endTerm(const Term&) override
    {
        if (indented_.back())
            out_ += "</div>";
        indented_.pop_back();
    }

    void paragraph(const Line& text, ParagraphRole role) override
    {
        if (role == ParagraphRole::Answer)
            out_ += "<p><b>" + line(text) + "</b></p>";
        else
            out_ += "<p>" + line(text) + "</p>";
    }

    void formula(const Math& m) override { out_ += "<p>" + math(m) + "</p>"; }

    // "lhs factor |m| after" on one line, the parts centred on each other;
    // the left side stays on one line however wide the matrix beside it.
    void determinant(const DeterminantDisplay& d) override
    {
        const std::string matrix = table(d, {}, {});
        out_ += "<table cellspacing=\"0\" cellpadding=\"2\"><tr><td valign=\"middle\" style=\"white-space:nowrap\">"
            + trimmed(math(d.lhs)) + "&nbsp;</td>";
        if (!d.factor.empty()) {
            // The dot after a factor stays with it.
            std::string factor = trimmed(math(d.factor));
            if (factor.size() > 3 && factor.ends_with(" ·"))
                factor.replace(factor.size() - 3, 1, "&nbsp;");
            // On one line too: squeezed beside a wide matrix it would break
            // after every character.
            out_ += "<td valign=\"middle\" style=\"white-space:nowrap\">" + factor + "</td>";
        }
        out_ += "<td valign=\"middle\">" + matrix + "</td>";
        if (!d.after.empty())
            out_ += "<td valign=\"middle\">" + math(d.after) + "</td>";
        out_ += "</tr></table>";
    }

    // The six products, each on its own small copy of the matrix (with the
    // first two columns written again for Sarrus), its cells coloured.
    void productsDrawing(const Solution& s, const DeterminantDisplay& shown) override
    {
        const bool sarrus = s.method.kind == MethodKind::Sarrus;
        const bool given = shown.rows.size() == s.matrix.size() && shown.cols.size() == s.matrix.size();
        std::string plus, minus;
        for (const Product& p : s.products) {
            const Cells cells = sarrus ? sarrusCells(p) : plainCells(p);
            std::string caption(p.sign < 0 ? kMinusSign : "+");
            for (std::size_t k = 0; k < p.cells.size(); ++k) {
                const auto [r, c] = p.cells[k];
                Atom entry = factorAtom(s.matrix[std::size_t(r - 1)][std::size_t(c - 1)]);
                entry.notation = shown.notation;
                if (given) {
                    entry.row = shown.rows[std::size_t(r - 1)];
                    entry.col = shown.cols[std::size_t(c - 1)];
                }
                caption += (k > 0 ? "·" : "") + atom(entry);
            }
            Atom value = numberAtom(p.value, shown.notation);
            caption += " = " + atom(value);
            (p.sign < 0 ? minus : plus) += "<td align=\"center\" valign=\"top\">"
                + table(shown, cells, p.sign < 0 ? kMinusColour : kPlusColour) + "<p align=\"center\">" + caption
                + "</p></td>";
        }
        out_ += "<table cellspacing=\"8\" cellpadding=\"0\"><tr>" + plus + "</tr><tr>" + minus + "</tr></table>";
    }

private:
    bool overBudget(long long more) const
    {
        return (options_.cellBudget >= 0 && cells_ + more > options_.cellBudget)
            || (options_.textBudget >= 0
                && static_cast<long long>(out_.size()) + more * kCellLength > options_.textBudget);
    }

    void noteLeftOut()
    {
        if (leftOutNoted_)
            return;
        leftOutNoted_ = true;
        out_ += "<p><i>" + escaped(kLeftOutNote) + "</i></p>";
    }

    // A number text of the core as the document shows it, escaped.
    std::string shownText(std::string_view coreText) const
    {
        const std::string text = withMinusSign(coreText);
        return escaped(options_.shorten ? shortenLongNumbers(text) : text);
    }

    std::string atom(const Atom& a) const
    {
        switch (a.kind) {
        case Atom::Kind::Text:
            return escaped(a.text);
        case Atom::Kind::Number: {
            const std::string text = shownText(numbers_.of(a).text);
            return a.factor && a.value < 0 ? "(" + text + ")" : text;
        }
        case Atom::Kind::Name:
            return escaped(a.text) + "<sub>" + escaped(a.index) + "</sub>";
        case Atom::Kind::Times:
            return " · ";
        case Atom::Kind::Minus:
            return std::string(kMinusSign);
        case Atom::Kind::Delta:
            return "Δ";
        case Atom::Kind::CofactorSign:
            return "(" + std::string(kMinusSign) + "1)<sup>i+j</sup>";
        case Atom::Kind::Power:
            return "<sup>" + escaped(a.text) + "</sup>";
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

    // A formula in parentheses that holds math (Bareiss's "(a11 · строка −
    // ai1 · первая строка)") keeps to one line: its spaces do not break.
    std::string line(const Line& text) const
    {
        std::string out;
        std::size_t open = std::string::npos;
        bool holdsMath = false;
        for (const Span& span : text) {
            const std::string piece = span.isMath ? math(span.math) : escaped(span.words);
            for (const char c : piece) {
                if (c == '(' && open == std::string::npos) {
                    open = out.size();
                    holdsMath = false;
                } else if (c == ')' && open != std::string::npos) {
                    if (holdsMath)
                        out.replace(open, std::string::npos, nonBreaking(out.substr(open)));
                    open = std::string::npos;
                }
                out += c;
            }
            holdsMath = holdsMath || (span.isMath && open != std::string::npos);
        }
        return out;
    }

    static std::string nonBreaking(const std::string& text)
    {
        std::string out;
        for (const char c : text)
            out += c == ' ' ? std::string("&nbsp;") : std::string(1, c);
        return out;
    }

    // A cell of a determinant: a decimal, or a fraction stacked or inline.
    std::string entry(const Rational& value, const NumberForm& form, bool stacked) const
    {
        if (form.decimal || !stacked || value.get_den() == 1)
            return shownText(form.text);
        const std::string sign = value < 0 ? std::string(kMinusSign) : std::string();
        return "<table cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse:collapse\">"
               "<tr><td rowspan=\"2\" valign=\"middle\">"
            + sign + "</td><td align=\"center\" style=\"border-bottom:" + std::string(kBar) + "\">"
            + shownText(Integer(abs(value.get_num())).get_str()) + "</td></tr><tr><td align=\"center\">"
            + shownText(value.get_den().get_str()) + "</td></tr></table>";
    }

    // A matrix between two bars; marked cells on the given colour, the
    // repeated columns in grey.
    std::string table(const DeterminantDisplay& d, const Cells& marked, std::string_view colour)
    {
        const RationalMatrix& m = *d.matrix;
        const int n = int(m.size());
        const int cols = n + d.repeatedColumns;
        const bool stacked = m.size() <= kStackedFractionOrder;
        cells_ += static_cast<long long>(n) * cols;
        std::string html = "<table cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse:collapse\">";
        for (int r = 0; r < n; ++r) {
            html += "<tr>";
            for (int c = 0; c < cols; ++c) {
                // The padding and the line of a cell come from the style
                // sheet (class "n"); only what differs is written here.
                std::string style;
                if (c == 0)
                    style += "border-left:" + std::string(kBar) + ";";
                if (c == n - 1)
                    style += "border-right:" + std::string(kBar) + ";";
                if (marked.count({r, c}))
                    style += "background-color:" + std::string(colour) + ";";
                if (c >= n)
                    style += "color:#777777;";
                html += "<td class=\"n\" align=\"right\"";
                if (!style.empty())
                    html += " style=\"" + style + "\"";
                html += ">";
                html += entry(m[std::size_t(r)][std::size_t(c % n)], numbers_.cell(d, std::size_t(r), std::size_t(c)),
                              stacked);
                html += "</td>";
            }
            html += "</tr>";
        }
        return html + "</table>";
    }

    const Solution& top_;
    NumberForms numbers_;
    const HtmlOptions& options_;
    ChunkedText out_;
    long long cells_ = 0;
    bool leftOutNoted_ = false;
    bool everyMatrix_ = true;
    // For each term being written: whether its minor's solution is indented.
    std::vector<bool> indented_;
};

} // namespace

std::string SolutionHtml(const Solution& solution, const WritingContext& context, const HtmlValues& values,
                         const HtmlOptions& options)
{
    HtmlWriter writer(solution, context, options);
    if (options.summary)
        writer.summary(values);
    WalkSolution(solution, writer);
    return writer.take();
}

std::string DocumentStyleSheet()
{
    return "td.n { padding-left: 6px; padding-right: 6px; vertical-align: middle; }";
}

std::string ScreenStyleSheet()
{
    return DocumentStyleSheet() + " td.n { white-space: nowrap; }";
}

} // namespace kvadrik::exact
