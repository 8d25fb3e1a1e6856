// Printing a solution: the preview, the print dialog and the background print.
#include "ui/solution/solutionprinter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>

#include "ui/controls/eventguard.h"
#include "ui/solution/taskfailure.h"

namespace kvadrik::ui {

SolutionPrinter::SolutionPrinter(QWidget* owner) : owner_(owner), delivery_(Delivery::to(this)) {}

SolutionPrinter::~SolutionPrinter()
{
    delivery_->close();
}

bool SolutionPrinter::start(std::shared_ptr<const exact::Solution> solution, const ValueLines& values,
                            Confirm confirm)
{
    if (busy_ || !solution)
        return false;
    busy_ = true;
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, solution = std::move(solution), values,
         confirm = std::move(confirm)] {
            auto document = std::make_shared<const ExportDocument>(prepareExport(*solution, values));
            delivery->deliver([owner, document, confirm] {
                guardEvent([&] { owner->prepared(document, confirm); });
            });
        },
        failureHandler());
    return true;
}

void SolutionPrinter::prepared(std::shared_ptr<const ExportDocument> document, const Confirm& confirm)
{
    if (document->bytes > exportThresholds().askAbove && confirm && !confirm(document->bytes)) {
        ended(false, {});
        return;
    }
    if (document->html.size() > exportThresholds().previewUpTo)
        printInBackground(std::move(document));
    else
        preview(*document);
}

void SolutionPrinter::preview(const ExportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    const std::unique_ptr<QTextDocument> paper = exportDocument(document);
    QPrintPreviewDialog preview(&printer, owner_);
    preview.setWindowTitle(QStringLiteral("Печать решения"));
    QString error;
    // The pages are drawn inside the dialog's own handling: nothing may
    // escape into it. A failure closes the preview once its loop turns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        try {
            if (printExport(*paper, *target, {}) == PagesOutcome::Unpaintable)
                error = QStringLiteral("принтер не принял страницу");
        } catch (...) {
            error = failureReason(std::current_exception());
        }
        if (!error.isEmpty())
            QTimer::singleShot(0, &preview, &QDialog::reject);
    });
    const bool printed = preview.exec() == QDialog::Accepted;
    ended(printed && error.isEmpty(), error);
}

void SolutionPrinter::printInBackground(std::shared_ptr<const ExportDocument> document)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(document->title);
    QPrintDialog dialog(printer.get(), owner_);
    if (dialog.exec() != QDialog::Accepted) {
        ended(false, {});
        return;
    }
    progress_ = std::make_unique<ExportProgress>(owner_, QStringLiteral("Печатается решение…"));
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, printer, document, reporter = progress_->reporter()] {
            const std::unique_ptr<QTextDocument> paper = exportDocument(*document);
            const PagesOutcome outcome =
                printExport(*paper, *printer, reporter, [&printer] { printer->abort(); });
            const QString error = outcome == PagesOutcome::Unpaintable
                                      ? QStringLiteral("принтер не принял страницу")
                                      : QString();
            delivery->deliver([owner, outcome, error] {
                guardEvent([&] { owner->ended(outcome == PagesOutcome::Printed, error); });
            });
        },
        failureHandler());
}

BackgroundThread::FailureHandler SolutionPrinter::failureHandler()
{
    return [delivery = delivery_, owner = this](std::exception_ptr error) {
        const QString reason = failureReason(error);
        delivery->deliver([owner, reason] { guardEvent([&] { owner->ended(false, reason); }); });
    };
}

void SolutionPrinter::ended(bool ok, const QString& error)
{
    progress_.reset();
    busy_ = false;
    emit finished(ok, error);
}

} // namespace kvadrik::ui
