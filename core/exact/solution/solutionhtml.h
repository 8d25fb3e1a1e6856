// A solution as the window's document: the HTML subset of Qt's rich text,
// each determinant a matrix between two bars, fractions stacked, the
// products of the rules of order 3 drawn on coloured cells. Written in the
// core, as a string, so that it is made off the GUI thread and tested
// without a window; the window only shows it (and prints and saves it).
#pragma once

#include <string>

#include "core/exact/solution/solutiondocument.h"

namespace kvadrik::exact {

// The value lines at the head of an exported document, as the core words
// each value (exacttext.h); an empty one is left out.
struct HtmlValues {
    std::string exact;      // the exact value
    std::string rounded;    // rounded to 15 digits
    std::string approx;     // the main window's result, as its result line shows it
    std::string difference; // how far that is from the exact value
};

struct HtmlOptions {
    // Long numbers shortened (the screen), or every digit (the exports).
    bool shorten = true;
    // A title, the matrix and the value lines first (the exports, whose first
    // page must hold them); the window shows the values above its document.
    bool summary = false;
    // Past this many matrix cells the document leaves out intermediate
    // matrices and the solutions of minors (the screen); negative: no limit.
    long long cellBudget = -1;
    // The same for the document's length in bytes of HTML.
    long long textBudget = -1;
};

// The given matrix is written as typed where context has its cells.
std::string SolutionHtml(const Solution& solution, const WritingContext& context, const HtmlValues& values,
                         const HtmlOptions& options);

// The style sheet every form of the document needs: the cells of a
// determinant (class "n") padded and centred on their row.
std::string DocumentStyleSheet();
// The screen's: also, a determinant's numbers keep to one line in their
// cells, so that a wide matrix scrolls sideways.
std::string ScreenStyleSheet();

} // namespace kvadrik::exact
