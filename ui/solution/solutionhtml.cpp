// The solution's document, written as the HTML subset of Qt's rich text.
#include "solutionhtml.h"

#include <set>
#include <utility>

#include <QStringList>

#include "longnumber.h"
#include "solutionwording.h"

namespace kvadrik::ui {

using exact::MethodKind;
using exact::Product;
using exact::Rational;
using exact::RationalMatrix;
using exact::Solution;
using exact::StepOp;

namespace {

// Fractions are stacked up to this order; above it they are written "p/q", so
// that a large matrix of fractions stays light to lay out.
constexpr int kStackedFractionOrder = 8;
const QString kBar = QStringLiteral("1px solid #000000");
// About how many characters of HTML a matrix cell takes, to judge the length
// of what is still to come.
constexpr qsizetype kCellLength = 100;
const QString kPlusColour = QStringLiteral("#ffd98a");
const QString kMinusColour = QStringLiteral("#a9d2ff");

QString digitsOf(const exact::Integer& value, bool shorten)
{
    const QString text = withMinusSign(QString::fromStdString(value.get_str(10)));
    return shorten ? shortenLongNumbers(text) : text;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A factor inside a product: negative numbers and fractions in parentheses.
QString factorText(const Rational& value, bool shorten)
{
    const QString text = rationalText(value, shorten);
    return value < 0 || value.get_den() != 1 ? QStringLiteral("(%1)").arg(text) : text;
}

using Cells = std::set<std::pair<int, int>>; // (row, col) from 0

class Builder {
public:
    explicit Builder(const DocumentOptions& options) : options_(options) {}

    QString take() { return std::move(out_); }

    void document(const Solution& solution, const ValueLines& values)
    {
        top_ = &solution.matrix;
        const int order = static_cast<int>(solution.matrix.size());
        if (values.cells.size() == order) {
            texts_ = &values.cells;
            for (const QStringList& row : values.cells)
                if (row.size() != order)
                    texts_ = nullptr;
        }
        if (options_.summary) {
            out_ += QStringLiteral("<h2>%1</h2>").arg(escaped(documentTitle(order)));
            equation(QStringLiteral("Δ ="), {}, solution.matrix, false);
            valueLines(values);
            out_ += QStringLiteral("<h3>Решение</h3>");
        }
        solve(solution, QStringLiteral("Δ"));
        const QString answer = values.exact.isEmpty() ? rationalText(solution.determinant, options_.shorten)
                                                      : number(values.exact);
        out_ += QStringLiteral("<p><b>Ответ: Δ = %1.</b></p>").arg(escaped(answer));
    }

private:
    const DocumentOptions& options_;
    QString out_;
    qsizetype cells_ = 0;
    bool omittedNoted_ = false;
    // The matrix of the whole solution, and the texts it was typed as.
    const RationalMatrix* top_ = nullptr;
    const QList<QStringList>* texts_ = nullptr;

    // The typed text of a cell of the top matrix, or nothing.
    const QString* typed(const RationalMatrix& m, int r, int c) const
    {
        return &m == top_ && texts_ ? &(*texts_)[r][c] : nullptr;
    }

    QString typedText(const QString& text) const
    {
        return escaped(number(text.trimmed()));
    }

    // Entry (r, c) of m as a factor of a product.
    QString factorAt(const RationalMatrix& m, int r, int c) const
    {
        if (const QString* text = typed(m, r, c)) {
            const QString shown = typedText(*text);
            return m[r][c] < 0 ? QStringLiteral("(%1)").arg(shown) : shown;
        }
        return escaped(factorText(m[r][c], options_.shorten));
    }

    QString number(const QString& coreText) const
    {
        const QString text = withMinusSign(coreText);
        return options_.shorten ? shortenLongNumbers(text) : text;
    }

    bool overBudget(qsizetype more) const
    {
        return (options_.cellBudget >= 0 && cells_ + more > options_.cellBudget)
               || (options_.textBudget >= 0 && out_.size() + more * kCellLength > options_.textBudget);
    }

    void paragraph(const QString& html) { out_ += QStringLiteral("<p>%1</p>").arg(html); }

    void noteOmitted()
    {
        if (omittedNoted_)
            return;
        omittedNoted_ = true;
        paragraph(QStringLiteral("<i>Решение длинное: часть матриц здесь не показана. Полностью "
                                 "его дают «Копировать», «Копировать LaTeX» и «Сохранить…».</i>"));
    }

    void valueLines(const ValueLines& values)
    {
        out_ += QStringLiteral("<p>Точное значение: <b>%1</b>").arg(escaped(number(values.exact)));
        if (!values.rounded.isEmpty())
            out_ += QStringLiteral("<br>Округлённое до 15 цифр: %1").arg(escaped(number(values.rounded)));
        if (!values.approx.isEmpty())
            out_ += QStringLiteral("<br>Результат окна (80 бит): %1").arg(escaped(number(values.approx)));
        if (!values.difference.isEmpty())
            out_ += QStringLiteral("<br>%1").arg(escaped(number(values.difference)));
        out_ += QStringLiteral("</p>");
    }

    // A cell of a determinant: an integer, or a fraction stacked or inline.
    QString entry(const Rational& value, bool stacked) const
    {
        if (value.get_den() == 1 || !stacked)
            return escaped(rationalText(value, options_.shorten));
        const QString sign = value < 0 ? QString(QChar(0x2212)) : QString();
        const exact::Integer num = abs(value.get_num());
        return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse:collapse\">"
                              "<tr><td rowspan=\"2\" valign=\"middle\">%1</td>"
                              "<td align=\"center\" style=\"border-bottom:%2\">%3</td></tr>"
                              "<tr><td align=\"center\">%4</td></tr></table>")
            .arg(sign, kBar, escaped(digitsOf(num, options_.shorten)),
                 escaped(digitsOf(value.get_den(), options_.shorten)));
    }

    // A matrix between two bars; marked cells on the given colour.
    QString determinant(const RationalMatrix& m, const Cells& marked = {},
                        const QString& colour = {}, int repeatCols = 0)
    {
        const int n = static_cast<int>(m.size());
        const int cols = n + repeatCols;
        const bool stacked = n <= kStackedFractionOrder;
        cells_ += static_cast<qsizetype>(n) * cols;
        QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\" "
                                      "style=\"border-collapse:collapse\">");
        for (int r = 0; r < n; ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < cols; ++c) {
                // The padding and the line of a cell come from the style
                // sheet (class "n"); only what differs is written here.
                QString style;
                if (c == 0)
                    style += QStringLiteral("border-left:%1;").arg(kBar);
                if (c == n - 1)
                    style += QStringLiteral("border-right:%1;").arg(kBar);
                if (marked.count({r, c}))
                    style += QStringLiteral("background-color:%1;").arg(colour);
                if (c >= n)
                    style += QStringLiteral("color:#777777;");
                const QString* text = typed(m, r, c % n);
                html += QStringLiteral("<td class=\"n\" align=\"right\"%1>%2</td>")
                            .arg(style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style),
                                 text ? typedText(*text) : entry(m[r][c % n], stacked));
            }
            html += QStringLiteral("</tr>");
        }
        return html + QStringLiteral("</table>");
    }

    // "lhs factor·|m|" on one line, the parts centred on each other.
    void equation(const QString& lhs, const QString& factor, const RationalMatrix& m, bool count = true)
    {
        const qsizetype before = cells_;
        const QString det = determinant(m);
        if (!count)
            cells_ = before;
        // The left side stays on one line however wide the matrix beside it.
        out_ += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr>"
                               "<td valign=\"middle\" style=\"white-space:nowrap\">%1&nbsp;</td>")
                    .arg(lhs);
        if (!factor.isEmpty())
            out_ += QStringLiteral("<td valign=\"middle\">%1</td>").arg(factor);
        out_ += QStringLiteral("<td valign=\"middle\">%1</td></tr></table>").arg(det);
    }

    // The running factor before a determinant: "", "−", "3 ·".
    QString factorBefore(const Rational& factor) const
    {
        if (factor == 1)
            return {};
        if (factor == -1)
            return QString(QChar(0x2212));
        return escaped(factorText(factor, options_.shorten)) + QStringLiteral("&nbsp;·");
    }

    void solve(const Solution& s, const QString& name)
    {
        const int n = static_cast<int>(s.matrix.size());
        if (n <= 2 || s.formula || s.method.kind == MethodKind::Sarrus
            || s.method.kind == MethodKind::Triangle)
            products(s, name);
        else if (s.method.kind == MethodKind::Row || s.method.kind == MethodKind::Col)
            expansion(s, name);
        else
            elimination(s, name);
    }

    // Gauss and Bareiss: the steps, the additions of one pivot together
    // under one matrix, as a textbook writes them.
    void elimination(const Solution& s, const QString& name)
    {
        const int n = static_cast<int>(s.matrix.size());
        std::vector<std::pair<std::size_t, std::size_t>> groups; // [first, last) of steps
        for (std::size_t i = 0; i < s.steps.size();) {
            std::size_t j = i + 1;
            if (s.steps[i].op == StepOp::Add)
                while (j < s.steps.size() && s.steps[j].op == StepOp::Add
                       && s.steps[j].other == s.steps[i].other)
                    ++j;
            groups.push_back({i, j});
            i = j;
        }
        const qsizetype perMatrix = static_cast<qsizetype>(n) * n;
        const bool every = !overBudget(perMatrix * static_cast<qsizetype>(groups.size() + 1));

        if (!s.reason.empty())
            paragraph(escaped(QString::fromStdString(s.reason)));
        paragraph(escaped(eliminationSentence(s)));
        equation(QStringLiteral("%1 =").arg(name), {}, s.matrix);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            QStringList sentences;
            for (std::size_t i = groups[g].first; i < groups[g].second; ++i)
                sentences << stepSentence(s, i, options_.shorten, &rationalText);
            paragraph(sentences.join(QStringLiteral("<br>")));
            const exact::Step& last = s.steps[groups[g].second - 1];
            if ((every && !overBudget(perMatrix)) || g + 1 == groups.size())
                equation(QStringLiteral("="), factorBefore(last.factor), last.matrix);
            else
                noteOmitted();
        }
        const Rational factor = s.steps.empty() ? Rational(1) : s.steps.back().factor;
        const RationalMatrix& final = s.steps.empty() ? s.matrix : s.steps.back().matrix;
        if (s.zeroColumn) {
            paragraph(QStringLiteral("В столбце %1 на диагонали и ниже одни нули: определитель "
                                     "равен 0.")
                          .arg(*s.zeroColumn));
        } else {
            QStringList diagonal;
            for (int i = 0; i < n; ++i)
                diagonal << escaped(factorText(final[i][i], options_.shorten));
            paragraph(QStringLiteral("Определитель приведён к треугольному виду; он равен "
                                     "произведению элементов главной диагонали:"));
            const QString f = factorBefore(factor);
            paragraph(QStringLiteral("%1 = %2%3%4 = %5")
                          .arg(name, f, f.isEmpty() ? QString() : QStringLiteral("&nbsp;"),
                               diagonal.join(QStringLiteral(" · ")),
                               escaped(rationalText(s.determinant, options_.shorten))));
            return;
        }
        paragraph(QStringLiteral("%1 = 0").arg(name));
    }

    void expansion(const Solution& s, const QString& name)
    {
        const int n = static_cast<int>(s.matrix.size());
        const bool row = s.method.kind == MethodKind::Row;
        const int line = s.method.index;
        paragraph(escaped(expansionSentence(s)));
        equation(QStringLiteral("%1 =").arg(name), {}, s.matrix);

        QStringList symbolic;
        for (int k = 1; k <= n; ++k) {
            const int i = row ? line : k;
            const int j = row ? k : line;
            symbolic << QStringLiteral("a<sub>%1%2</sub>A<sub>%1%2</sub>").arg(i).arg(j);
        }
        paragraph(QStringLiteral("%1 = %2").arg(name, symbolic.join(QStringLiteral(" + "))));
        if (static_cast<int>(s.terms.size()) < n)
            paragraph(QStringLiteral("Слагаемые с нулевыми элементами равны нулю."));

        QStringList sum;
        QStringList values;
        for (const exact::Term& t : s.terms) {
            const QString minor = QStringLiteral("M<sub>%1%2</sub>").arg(t.row).arg(t.col);
            sum << QStringLiteral("%1·(−1)<sup>%2+%3</sup>·%4")
                       .arg(factorAt(s.matrix, t.row - 1, t.col - 1))
                       .arg(t.row)
                       .arg(t.col)
                       .arg(minor);
            values << QStringLiteral("%1·%2").arg(escaped(factorText(t.entry * t.sign, options_.shorten)),
                                                   escaped(factorText(t.value, options_.shorten)));
        }
        if (sum.isEmpty()) {
            paragraph(QStringLiteral("%1 = 0").arg(name));
            return;
        }
        paragraph(QStringLiteral("%1 = %2").arg(name, sum.join(QStringLiteral(" + "))));

        for (const exact::Term& t : s.terms) {
            const QString minor = QStringLiteral("M<sub>%1%2</sub>").arg(t.row).arg(t.col);
            const qsizetype size = static_cast<qsizetype>(t.minor.size()) * t.minor.size();
            out_ += QStringLiteral("<p>Минор %1 получим вычёркиванием строки %2 и столбца %3:</p>")
                        .arg(minor)
                        .arg(t.row)
                        .arg(t.col);
            if (t.solution && !overBudget(size * 2)) {
                out_ += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr>"
                                       "<td width=\"24\"></td><td>");
                solve(*t.solution, minor);
                out_ += QStringLiteral("</td></tr></table>");
            } else {
                if (!overBudget(size))
                    equation(QStringLiteral("%1 =").arg(minor), {}, t.minor);
                else
                    noteOmitted();
                paragraph(QStringLiteral("%1 = %2").arg(minor, escaped(rationalText(t.value, options_.shorten))));
            }
        }
        paragraph(QStringLiteral("%1 = %2 = %3")
                      .arg(name, values.join(QStringLiteral(" + ")),
                           escaped(rationalText(s.determinant, options_.shorten))));
    }

    // Orders 1 and 2, Sarrus and triangles: the rule, the diagram, the sum.
    void products(const Solution& s, const QString& name)
    {
        const int n = static_cast<int>(s.matrix.size());
        paragraph(escaped(productsSentence(s)));
        if (n == 1) {
            paragraph(QStringLiteral("%1 = %2").arg(name, escaped(rationalText(s.determinant, options_.shorten))));
            return;
        }
        equation(QStringLiteral("%1 =").arg(name), {}, s.matrix);
        const bool sarrus = n == 3 && !s.formula && s.method.kind == MethodKind::Sarrus;
        if (n == 3)
            diagram(s, sarrus);

        QString sum;
        for (const Product& p : s.products) {
            QStringList factors;
            for (const auto& [r, c] : p.cells)
                factors << factorAt(s.matrix, r - 1, c - 1);
            const QString term = factors.join(QStringLiteral("·"));
            if (sum.isEmpty())
                sum = p.sign < 0 ? QStringLiteral("−%1").arg(term) : term;
            else
                sum += (p.sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + term;
        }
        paragraph(QStringLiteral("%1 = %2 = %3").arg(name, sum,
                                                     escaped(rationalText(s.determinant, options_.shorten))));
    }

    // The six products, each on its own small copy of the matrix (with the
    // first two columns written again for Sarrus), its cells coloured.
    void diagram(const Solution& s, bool sarrus)
    {
        QString plus;
        QString minus;
        for (const Product& p : s.products) {
            const Cells cells = sarrus ? sarrusCells(p) : plainCells(p);
            QStringList factors;
            for (const auto& [r, c] : p.cells)
                factors << factorAt(s.matrix, r - 1, c - 1);
            const QString caption = QStringLiteral("%1%2 = %3")
                                        .arg(p.sign < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                                             factors.join(QStringLiteral("·")),
                                             escaped(rationalText(p.value, options_.shorten)));
            const QString cell = QStringLiteral("<td align=\"center\" valign=\"top\">%1<p align=\"center\">%2</p></td>")
                                     .arg(determinant(s.matrix, cells, p.sign < 0 ? kMinusColour : kPlusColour,
                                                      sarrus ? 2 : 0),
                                          caption);
            (p.sign < 0 ? minus : plus) += cell;
        }
        out_ += QStringLiteral("<table cellspacing=\"8\" cellpadding=\"0\"><tr>%1</tr><tr>%2</tr></table>")
                    .arg(plus, minus);
    }

    static Cells plainCells(const Product& p)
    {
        Cells cells;
        for (const auto& [r, c] : p.cells)
            cells.insert({r - 1, c - 1});
        return cells;
    }

    // On the matrix with its first two columns repeated, each product is a
    // straight diagonal: down-right for "+", down-left for "−".
    static Cells sarrusCells(const Product& p)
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
};

} // namespace

QString rationalText(const Rational& value, bool shorten)
{
    if (value.get_den() == 1)
        return digitsOf(value.get_num(), shorten);
    return digitsOf(value.get_num(), shorten) + u'/' + digitsOf(value.get_den(), shorten);
}

QString documentStyleSheet()
{
    return QStringLiteral("td.n { padding-left: 6px; padding-right: 6px; vertical-align: middle; }");
}

QString screenStyleSheet()
{
    return documentStyleSheet() + QStringLiteral(" td.n { white-space: nowrap; }");
}

QString documentTitle(int order)
{
    return QStringLiteral("Определитель матрицы %1-го порядка").arg(order);
}

QString solutionHtml(const Solution& solution, const ValueLines& values,
                     const DocumentOptions& options)
{
    Builder builder(options);
    builder.document(solution, values);
    return builder.take();
}

} // namespace kvadrik::ui
