// Taking a solution out of the window: the full document (title, matrix and
// value first, every digit) as HTML and PDF files, and on paper. A command
// builds the document once, off the GUI thread, and each of its steps (the
// size question, the preview, the pages) uses that one. A file is written
// beside its name and put in place only when complete, so a failed or
// stopped save leaves nothing half-written under the chosen name.
#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "core/exact/solution/solution.h"
#include "ui/solution/pagedprint.h"
#include "ui/solution/solutionhtml.h"

class QTextDocument;

namespace kvadrik::ui {

// The document of the exports, built once per command.
struct ExportDocument {
    QString title;
    QString html;     // the body: what goes between <body> and </body>
    qint64 bytes = 0; // the size of the HTML page, in bytes of UTF-8
};

ExportDocument prepareExport(const exact::Solution& solution, const ValueLines& values);

// The document as a standalone HTML page.
QString exportHtmlPage(const ExportDocument& document);

// The same document for paper: a font with Cyrillic and the minus sign,
// numbers longer than a line in groups where they may break.
std::unique_ptr<QTextDocument> exportDocument(const ExportDocument& source);

enum class SaveOutcome { Saved, Failed, Stopped };

// Writes the file, PDF or HTML by its suffix (".html", ".htm": HTML; anything
// else: PDF), telling progress as printPages does (an HTML file at its end
// only). On failure gives the reason in error; when progress stops it,
// nothing is left under the name.
SaveOutcome saveSolution(const QString& path, const ExportDocument& document, const PrintProgress& progress,
                         QString& error);

// Puts the document on a PDF's or a printer's pages (see printPages), with
// the page hook before each page.
PagesOutcome printExport(QTextDocument& document, QPagedPaintDevice& device, const PrintProgress& progress,
                         const std::function<void()>& abandon = {}, PageFit* fit = nullptr);

// Runs before each page of a PDF file or of paper, on the thread that draws
// it: tests use it to make saving and printing fail or slow. Empty by default.
void setPageHook(std::function<void(int page)> hook);

// Past askAbove bytes a copy, a save or a print asks first; past
// previewUpTo characters of HTML a preview would hold the window for seconds
// (about 600 pages lay out in 1.5 s), and printing goes without one. Tests
// lower them.
struct ExportThresholds {
    qint64 askAbove = 10 * 1024 * 1024;
    qsizetype previewUpTo = 1'500'000;
};
ExportThresholds exportThresholds();
void setExportThresholds(const ExportThresholds& value);

} // namespace kvadrik::ui
