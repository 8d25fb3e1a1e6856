// Taking a solution out of the window: the full document (title, matrix and
// value first, every digit) as HTML and PDF files, and on the printer. A file
// is written beside its name and put in place only when complete, so a failed
// save leaves nothing half-written under the chosen name.
#pragma once

#include <memory>

#include <QString>

#include "core/exact/solution/solution.h"
#include "solutionhtml.h"

class QTextDocument;
class QWidget;

namespace kvadrik::ui {

// The document of the exports as a standalone HTML page.
QString exportHtmlPage(const exact::Solution& solution, const ValueLines& values);

// The same document laid out for paper: a font with Cyrillic and the minus
// sign, long numbers broken where they reach the margin.
std::unique_ptr<QTextDocument> exportDocument(const exact::Solution& solution,
                                              const ValueLines& values);

// Writes the file, PDF or HTML by its suffix (".html", ".htm": HTML; anything
// else: PDF). On failure returns false with the reason in error.
bool saveSolution(const QString& path, const exact::Solution& solution, const ValueLines& values,
                  QString& error);

// Printing, modal to owner: a preview of the document, with the print dialog
// behind its button. A document too long to preview without the window
// freezing (hundreds of pages) gets the print dialog alone, and is printed
// on the background thread of the saves.
void printSolution(QWidget* owner, std::shared_ptr<const exact::Solution> solution,
                   const ValueLines& values);

} // namespace kvadrik::ui
