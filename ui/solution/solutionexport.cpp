// HTML and PDF files of a solution, and its printing.
#include "solutionexport.h"

#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>

#include "backgroundthread.h"

namespace kvadrik::ui {
namespace {

// Characters of HTML past which a preview would hold the window for seconds
// (about 600 pages lay out in 1.5 s).
constexpr qsizetype kLongestPreview = 1'500'000;

// Shared by the HTML page, the document for PDF and paper, and the size check before printing, so
// that all of them work on the same full-length content.
DocumentOptions exportOptions()
{
    DocumentOptions options;
    options.shorten = false;
    options.summary = true;
    return options;
}

QString titleOf(const exact::Solution& solution)
{
    return documentTitle(static_cast<int>(solution.matrix.size()));
}

bool isHtmlPath(const QString& path)
{
    // Only the last suffix counts, in either case: "a.b.HTM" is HTML. Other names, including those
    // without a suffix, are saved as PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

bool writeHtml(QSaveFile& file, const exact::Solution& solution, const ValueLines& values)
{
    const QByteArray bytes = exportHtmlPage(solution, values).toUtf8();
    // A short write counts as a failure too, not only the -1 of an error.
    return file.write(bytes) == bytes.size();
}

void writePdf(QSaveFile& file, const exact::Solution& solution, const ValueLines& values)
{
    // The writer only borrows the file, which must stay open after it for the caller's commit().
    QPdfWriter writer(&file);
    writer.setTitle(titleOf(solution));
    writer.setCreator(QStringLiteral("Kvadrik"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    exportDocument(solution, values)->print(&writer);
}

} // namespace

QString exportHtmlPage(const exact::Solution& solution, const ValueLines& values)
{
    // One arg() call with all three texts fills the places in a single pass, so a "%2" or "%3"
    // inside an inserted text is not taken for a place to fill.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<title>%1</title>\n<style>%2</style></head>\n<body>\n%3\n</body></html>\n")
        .arg(titleOf(solution).toHtmlEscaped(), documentStyleSheet(),
             solutionHtml(solution, values, exportOptions()));
}

std::unique_ptr<QTextDocument> exportDocument(const exact::Solution& solution,
                                              const ValueLines& values)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, titleOf(solution));
    // Must be set before setHtml(): the default style sheet applies only to HTML loaded after it.
    document->setDefaultStyleSheet(documentStyleSheet());
    // Paper has no side scrolling: a long number may break after every group
    // of 48 digits (no other run of digits is that long).
    QString html = solutionHtml(solution, values, exportOptions());
    // The lookahead asks for one more digit, so no break follows the end of a number: 100 digits
    // become 48, 48 and 4, while exactly 48 stay unbroken.
    static const QRegularExpression kLongRun(QStringLiteral("(\\d{48})(?=\\d)"));
    html.replace(kLongRun, QStringLiteral("\\1 "));
    document->setHtml(html);
    return document;
}

bool saveSolution(const QString& path, const exact::Solution& solution, const ValueLines& values,
                  QString& error)
{
    // QSaveFile writes to a temporary file and puts it in place of the target at commit(), so a
    // save that fails earlier leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    if (isHtmlPath(path)) {
        if (!writeHtml(file, solution, values)) {
            // The reason is read before cancelling, which marks the file so that it can no longer
            // be committed.
            error = file.errorString();
            file.cancelWriting();
            return false;
        }
    } else {
        writePdf(file, solution, values);
    }
    // writePdf() returns no result; a write error on the file during it surfaces here, as commit()
    // then fails.
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void printSolution(QWidget* owner, std::shared_ptr<const exact::Solution> solution,
                   const ValueLines& values)
{
    // Shared, because the direct path below hands the printer to a task that outlives this
    // function.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(titleOf(*solution));
    // Measured on the HTML string, before the costly layout of a document.
    if (solutionHtml(*solution, values, exportOptions()).size() > kLongestPreview) {
        QPrintDialog dialog(printer.get(), owner);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The task holds its own copy of values and shares the printer and the solution, so it
        // needs nothing from the caller or the window. It queues behind file saves posted to the
        // same thread.
        BackgroundThread::saving().post([printer, solution, values] {
            exportDocument(*solution, values)->print(printer.get());
        });
        return;
    }
    const std::unique_ptr<QTextDocument> document = exportDocument(*solution, values);
    QPrintPreviewDialog preview(printer.get(), owner);
    preview.setWindowTitle(QStringLiteral("Печать решения"));
    // The document may be captured by reference: exec() blocks until the preview closes, and the
    // document, declared before the preview, is destroyed after it. The signal can come
    // repeatedly, each time printing the same document to the given target.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) { document->print(target); });
    preview.exec();
}

} // namespace kvadrik::ui
