// The solution as a rich-text document for Qt's text engine: each determinant
// a matrix between two bars, fractions stacked, the operation above each step,
// the running factor, the diagrams of the rules of Sarrus and of triangles, and
// the answer. Built as HTML text, so that it can be made off the GUI thread.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/exact/solution.h"

namespace kvadrik::ui {

// The value lines at the top, as the core words them (every digit).
struct ValueLines {
    QString exact;      // the exact value
    QString rounded;    // rounded to 15 digits; empty when it has no more
    QString approx;     // the main window's result, as its result line shows it
    QString difference; // how far that is from the exact value
    // The cell texts the matrix was read from, rows top to bottom: the matrix
    // is shown as it was typed ("0,5", not 1/2). Empty: from its rationals.
    QList<QStringList> cells;
};

struct DocumentOptions {
    // Long numbers shortened (the screen), or every digit (the exports).
    bool shorten = true;
    // A title, the value lines and the matrix first (the exports, whose first
    // page must hold them); the window shows the values above its document.
    bool summary = false;
    // Past this many matrix cells the document leaves out intermediate
    // matrices and the solutions of minors (the screen); negative: no limit.
    qsizetype cellBudget = -1;
    // The same for the document's length in characters of HTML.
    qsizetype textBudget = -1;
};

QString solutionHtml(const exact::Solution& solution, const ValueLines& values,
                     const DocumentOptions& options);

// The style sheet every form of the document needs: the cells of a
// determinant (class "n") padded and centred on their row.
QString documentStyleSheet();
// The screen's: also, a determinant's numbers keep to one line in their
// cells, so that a wide matrix scrolls sideways.
QString screenStyleSheet();

// The document's title: "Определитель матрицы 4-го порядка".
QString documentTitle(int order);

// One rational as the document writes it inline: "−3", "−2/3", shortened
// when asked.
QString rationalText(const exact::Rational& value, bool shorten);

} // namespace kvadrik::ui
