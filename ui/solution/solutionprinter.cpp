// Printing a solution: the preview, the print dialog and the background print.
#include "ui/solution/solutionprinter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTimer>

#include "ui/boundary/eventguard.h"
#include "ui/solution/taskfailure.h"

namespace kvadrik::ui {

// Tasks on the background thread carry a shared copy of delivery_ beside the raw owner pointer,
// and touch the owner only inside functions handed to that delivery.
SolutionPrinter::SolutionPrinter(QWidget* owner) : owner_(owner), delivery_(Delivery::to(this)) {}

SolutionPrinter::~SolutionPrinter()
{
    // Tasks still queued or running share ownership of the delivery, so it outlives this object;
    // it is closed while the members are still intact.
    delivery_->close();
}

bool SolutionPrinter::start(std::shared_ptr<const exact::Solution> solution, const ValueLines& values, Confirm confirm)
{
    // busy_ stays set from here until ended(), also while a dialog's own event loop runs. A false
    // return emits no finished().
    if (busy_ || !solution)
        return false;
    busy_ = true;
    // start() returns before the task runs, so the task owns what it needs: the solution by shared
    // pointer, the values and confirm by copy.
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, solution = std::move(solution), values, confirm = std::move(confirm)] {
            auto document = std::make_shared<const ExportDocument>(prepareExport(*solution, values));
            delivery->deliver([owner, document, confirm] { guardEvent([&] { owner->prepared(document, confirm); }); });
        },
        failureHandler());
    return true;
}

void SolutionPrinter::prepared(std::shared_ptr<const ExportDocument> document, const Confirm& confirm)
{
    // Without a confirm function even a large document goes on unasked; one of exactly askAbove
    // bytes is not asked about either.
    if (document->bytes > exportThresholds().askAbove && confirm && !confirm(document->bytes)) {
        ended(false, {});
        return;
    }
    // Measured by the length of the HTML, not by the bytes compared above; a length equal to
    // previewUpTo still gets the preview.
    if (document->html.size() > exportThresholds().previewUpTo)
        printInBackground(std::move(document));
    else
        preview(*document);
}

// On the GUI thread a failure (the paper document, a dialog) ends the print
// as one on the background thread does: the printer must not stay busy.
void SolutionPrinter::preview(const ExportDocument& document)
{
    bool printed = false;
    QString error;
    try {
        printed = showPreview(document, error);
    } catch (...) {
        error = failureReason(std::current_exception());
    }
    // An error outweighs an accepted dialog: printed true with a reason set is reported as not ok.
    ended(printed && error.isEmpty(), error);
}

bool SolutionPrinter::showPreview(const ExportDocument& document, QString& error)
{
    // The printer and the paper are declared before the dialog, which uses both, so they are
    // destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title);
    const std::unique_ptr<QTextDocument> paper = exportDocument(document);
    QPrintPreviewDialog preview(&printer, owner_);
    preview.setWindowTitle(QStringLiteral("Печать решения"));
    // The pages are drawn inside the dialog's own handling: nothing may
    // escape into it. A failure closes the preview once its loop turns.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        try {
            // Painting may be requested more than once; error is never cleared, so one failed pass
            // makes the whole print fail.
            if (printExport(*paper, *target, {}) == PagesOutcome::Unpaintable)
                error = QStringLiteral("принтер не принял страницу");
        } catch (...) {
            error = failureReason(std::current_exception());
        }
        if (!error.isEmpty())
            QTimer::singleShot(0, &preview, &QDialog::reject);
    });
    return preview.exec() == QDialog::Accepted;
}

void SolutionPrinter::printInBackground(std::shared_ptr<const ExportDocument> document)
{
    try {
        // Shared, because the background task goes on using the printer after this function has
        // returned.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(document->title);
        QPrintDialog dialog(printer.get(), owner_);
        if (dialog.exec() != QDialog::Accepted) {
            ended(false, {});
            return;
        }
        printOnBackgroundThread(std::move(printer), std::move(document));
    } catch (...) {
        ended(false, failureReason(std::current_exception()));
    }
}

void SolutionPrinter::printOnBackgroundThread(std::shared_ptr<QPrinter> printer,
                                              std::shared_ptr<const ExportDocument> document)
{
    // The progress object is created here and destroyed in ended(); the task gets only its
    // reporter.
    progress_ = std::make_unique<ExportProgress>(owner_, QStringLiteral("Печатается решение…"));
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, printer, document, reporter = progress_->reporter()] {
            // The text document is created, used and destroyed within the task, so it never
            // crosses threads.
            const std::unique_ptr<QTextDocument> paper = exportDocument(*document);
            const PagesOutcome outcome = printExport(*paper, *printer, reporter, [&printer] { printer->abort(); });
            // Only Unpaintable brings a reason here; an outcome that is neither that nor Printed
            // ends as not ok with an empty error.
            const QString error =
                outcome == PagesOutcome::Unpaintable ? QStringLiteral("принтер не принял страницу") : QString();
            delivery->deliver([owner, outcome, error] {
                guardEvent([&] { owner->ended(outcome == PagesOutcome::Printed, error); });
            });
        },
        failureHandler());
}

BackgroundThread::FailureHandler SolutionPrinter::failureHandler()
{
    // Serves both posted tasks; the exception becomes text before delivery, so only a string
    // reaches ended().
    return [delivery = delivery_, owner = this](std::exception_ptr error) {
        const QString reason = failureReason(error);
        delivery->deliver([owner, reason] { guardEvent([&] { owner->ended(false, reason); }); });
    };
}

void SolutionPrinter::ended(bool ok, const QString& error)
{
    // The state is reset before the signal, so a slot that runs directly finds busy() false and
    // may call start() again.
    progress_.reset();
    busy_ = false;
    emit finished(ok, error);
}

} // namespace kvadrik::ui
