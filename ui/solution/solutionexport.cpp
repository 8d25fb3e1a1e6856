// HTML and PDF files of a solution, and its pages.
#include "ui/solution/solutionexport.h"

#include <QFileInfo>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringView>
#include <QTextDocument>
#include <QTextOption>

namespace kvadrik::ui {
namespace {

constexpr int kLongRun = 60;
constexpr int kLongCellRun = 21;

// Shared by the HTML page, the document for PDF and paper, and the size check before printing, so
// that all of them work on the same full-length content.
DocumentOptions exportOptions()
{
    DocumentOptions options;
    options.shorten = false;
    options.summary = true;
    return options;
}

std::function<void(int)>& pageHook()
{
    static std::function<void(int)> hook;
    return hook;
}

ExportThresholds& thresholds()
{
    static ExportThresholds current;
    return current;
}

bool isHtmlPath(const QString& path)
{
    // Only the last suffix counts, in either case: "a.b.HTM" is HTML. Other names, including those
    // without a suffix, are saved as PDF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

// Counted, not converted: the page of a long solution runs to a hundred
// megabytes.
qint64 utf8Length(QStringView text)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// The page as the window shows the document: a column of text no wider than
// a page of a book, the sans serif font of the system (DejaVu Sans where it
// is installed), a number's cell on one line, and a matrix wider than the
// column scrolling sideways inside it instead of running off the page.
const char kPageStyle[] =
    "body { font-family: \"DejaVu Sans\", system-ui, sans-serif; font-size: 11pt; line-height: 1.35;"
    " max-width: 48em; margin: 1.5em auto; padding: 0 1em; color: #000; background: #fff; }"
    " body > table, div > table { display: block; max-width: 100%; overflow-x: auto; }"
    " p { overflow-wrap: anywhere; word-wrap: break-word; }"
    " td.n { white-space: nowrap; }";

QString pageHead(const ExportDocument& document)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title>\n<style>%2 %3</style></head>\n<body>\n")
        .arg(document.title.toHtmlEscaped(), documentStyleSheet(), QString::fromLatin1(kPageStyle));
}

const QString kPageTail = QStringLiteral("\n</body></html>\n");

bool writeHtml(QSaveFile& file, const ExportDocument& document)
{
    const QByteArray bytes = exportHtmlPage(document).toUtf8();
    return file.write(bytes) == bytes.size();
}

PagesOutcome writePdf(QSaveFile& file, const ExportDocument& document, const PrintProgress& progress)
{
    QPdfWriter writer(&file);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Kvadrik"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const std::unique_ptr<QTextDocument> paper = exportDocument(document);
    // A table too wide for the page even at the smallest scale turns the
    // pages sideways; one too wide for those too is cut into blocks.
    PageFit fit(*paper, &writer, [&progress] { return !progress || progress(0, 0); });
    if (!fit.complete())
        return PagesOutcome::Stopped;
    const double margin = 2 / 2.54 * writer.logicalDpiX();
    if (fit.widest() * kMinimumScale > writer.width() - 2 * margin)
        writer.setPageOrientation(QPageLayout::Landscape);
    return printExport(*paper, writer, progress, {}, &fit);
}

} // namespace

ExportDocument prepareExport(const exact::Solution& solution, const ValueLines& values)
{
    ExportDocument document;
    document.title = documentTitle(static_cast<int>(solution.matrix.size()));
    document.html = solutionHtml(solution, values, exportOptions());
    document.bytes = utf8Length(pageHead(document)) + utf8Length(document.html) + utf8Length(kPageTail);
    return document;
}

QString exportHtmlPage(const ExportDocument& document)
{
    return pageHead(document) + document.html + kPageTail;
}

std::unique_ptr<QTextDocument> exportDocument(const ExportDocument& source)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document->setDefaultFont(font);
    document->setMetaInformation(QTextDocument::DocumentTitle, source.title);
    // The numbers of the cells keep to one line, as on the screen; the
    // tables are fitted to the page when it is known (see PageFit).
    document->setDefaultStyleSheet(screenStyleSheet());
    // A number longer than a line of the page (about 60 digits) may break
    // between groups of ten digits; no shorter one breaks, but in a matrix's
    // cell, where a number of more than 20 digits is written in groups too.
    document->setHtml(groupLongNumbers(source.html, kLongRun, kLongCellRun));
    // Between the groups only: never inside one when a line is full.
    QTextOption wrapping = document->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    document->setDefaultTextOption(wrapping);
    return document;
}

PagesOutcome printExport(QTextDocument& document, QPagedPaintDevice& device, const PrintProgress& progress,
                         const std::function<void()>& abandon, PageFit* fit)
{
    const std::function<void(int)> hook = pageHook();
    return printPages(
        document, device,
        [&](int permille, int page) {
            if (progress && !progress(permille, page))
                return false;
            if (hook && page > 0)
                hook(page);
            return true;
        },
        abandon, fit);
}

SaveOutcome saveSolution(const QString& path, const ExportDocument& document, const PrintProgress& progress,
                         QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return SaveOutcome::Failed;
    }
    if (isHtmlPath(path)) {
        if (!writeHtml(file, document)) {
            error = file.errorString();
            file.cancelWriting();
            return SaveOutcome::Failed;
        }
    } else {
        const PagesOutcome pages = writePdf(file, document, progress);
        if (pages != PagesOutcome::Printed) {
            // The file beside the name goes; nothing takes the name.
            error = file.errorString();
            file.cancelWriting();
            return pages == PagesOutcome::Stopped ? SaveOutcome::Stopped : SaveOutcome::Failed;
        }
    }
    if (progress && !progress(1000, 0)) {
        file.cancelWriting();
        return SaveOutcome::Stopped;
    }
    if (!file.commit()) {
        error = file.errorString();
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

void setPageHook(std::function<void(int page)> hook)
{
    pageHook() = std::move(hook);
}

ExportThresholds exportThresholds()
{
    return thresholds();
}

void setExportThresholds(const ExportThresholds& value)
{
    thresholds() = value;
}

} // namespace kvadrik::ui
