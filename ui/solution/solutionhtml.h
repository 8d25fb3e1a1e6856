// The solution's document as the window takes it: the core writes it
// (core/exact/solution/solutionhtml.h, where its words and its look are decided);
// here the window's values come in as QStrings and the document goes out as
// one, for Qt's text engine.
#pragma once

#include <QString>

#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionhtml.h"

namespace kvadrik::ui {

// The value lines at the top, as the core words them (every digit), and
// the context the job that made them wrote in: its decimal separator and
// the cells as typed. Every form written later from the same solution (a
// copy, a file, the printer) takes that context, never the process-wide
// separator, since it is written off the GUI thread.
struct ValueLines {
    QString exact;      // the exact value
    QString rounded;    // rounded to 15 digits; empty when it has no more
    QString approx;     // the main window's result, as its result line shows it
    QString difference; // the window's result held against it, as its head line says
    exact::WritingContext context;
};

using DocumentOptions = exact::HtmlOptions;

QString solutionHtml(const exact::Solution& solution, const ValueLines& values, const DocumentOptions& options);

QString documentStyleSheet();
QString screenStyleSheet();

// The document's title: "Определитель матрицы 4-го порядка".
QString documentTitle(int order);

} // namespace kvadrik::ui
