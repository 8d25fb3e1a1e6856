// The core's document of a solution, in and out of QStrings.
#include "ui/solution/solutionhtml.h"

#include "core/exact/solution/solutionwords.h"

namespace kvadrik::ui {

QString solutionHtml(const exact::Solution& solution, const ValueLines& values, const DocumentOptions& options)
{
    // toStdString and fromStdString both go through UTF-8, so Cyrillic letters and "…" survive the
    // trip. An empty QString reaches the core as an empty std::string, which is how a missing
    // rounded value arrives there.
    exact::HtmlValues lines;
    lines.exact = values.exact.toStdString();
    lines.rounded = values.rounded.toStdString();
    lines.approx = values.approx.toStdString();
    lines.difference = values.difference.toStdString();
    return QString::fromStdString(exact::SolutionHtml(solution, values.context, lines, options));
}

QString documentStyleSheet()
{
    return QString::fromStdString(exact::DocumentStyleSheet());
}

QString screenStyleSheet()
{
    return QString::fromStdString(exact::ScreenStyleSheet());
}

// order is the number of rows: prepareExport passes the matrix's size.
QString documentTitle(int order)
{
    return QString::fromStdString(exact::DocumentTitle(order));
}

} // namespace kvadrik::ui
