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

namespace kvadrik::ui {
namespace {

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

QString pageHead(const ExportDocument& document)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\"><head><meta charset=\"utf-8\">"
                          "<title>%1</title>\n<style>%2</style></head>\n<body>\n")
        .arg(document.title.toHtmlEscaped(), documentStyleSheet());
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
    return printExport(*exportDocument(document), writer, progress);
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
    document->setDefaultStyleSheet(documentStyleSheet());
    // Paper has no side scrolling: a long number may break after every group
    // of 48 digits (no other run of digits is that long).
    QString html = source.html;
    static const QRegularExpression kLongRun(QStringLiteral("(\\d{48})(?=\\d)"));
    html.replace(kLongRun, QStringLiteral("\\1 "));
    document->setHtml(html);
    return document;
}

PagesOutcome printExport(QTextDocument& document, QPagedPaintDevice& device,
                         const PrintProgress& progress, const std::function<void()>& abandon)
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
        abandon);
}

SaveOutcome saveSolution(const QString& path, const ExportDocument& document,
                         const PrintProgress& progress, QString& error)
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
