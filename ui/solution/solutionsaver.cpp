// Saving a file on the background thread of the saves.
#include "ui/solution/solutionsaver.h"

#include <QDir>

#include "ui/boundary/eventguard.h"
#include "ui/solution/taskfailure.h"

namespace kvadrik::ui {

SolutionSaver::SolutionSaver(QWidget* owner) : owner_(owner), delivery_(Delivery::to(this)) {}

// A save that outlives the saver still completes its file once it is being
// written; one whose document is still being built writes nothing.
SolutionSaver::~SolutionSaver()
{
    delivery_->close();
}

bool SolutionSaver::start(const QString& path, std::shared_ptr<const exact::Solution> solution,
                          const ValueLines& values, Confirm confirm)
{
    if (busy_ || !solution)
        return false;
    busy_ = true;
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, path, solution = std::move(solution), values,
         confirm = std::move(confirm)] {
            auto document = std::make_shared<const ExportDocument>(prepareExport(*solution, values));
            delivery->deliver(
                [owner, path, document, confirm] { guardEvent([&] { owner->prepared(path, document, confirm); }); });
        },
        failureHandler(path));
    return true;
}

void SolutionSaver::prepared(const QString& path, std::shared_ptr<const ExportDocument> document,
                             const Confirm& confirm)
{
    if (document->bytes > exportThresholds().askAbove && confirm && !confirm(document->bytes)) {
        ended(path, SaveOutcome::Stopped, {});
        return;
    }
    // A failure here ends the save as one on the background thread does:
    // the saver must not stay busy.
    try {
        progress_ = std::make_unique<ExportProgress>(
            owner_, QStringLiteral("Сохраняется файл «%1»…").arg(QDir::toNativeSeparators(path)));
        BackgroundThread::saving().post(
            [delivery = delivery_, owner = this, path, document, progress = progress_->reporter()] {
                QString error;
                const SaveOutcome outcome = saveSolution(path, *document, progress, error);
                delivery->deliver(
                    [owner, path, outcome, error] { guardEvent([&] { owner->ended(path, outcome, error); }); });
            },
            failureHandler(path));
    } catch (...) {
        ended(path, SaveOutcome::Failed, failureReason(std::current_exception()));
    }
}

BackgroundThread::FailureHandler SolutionSaver::failureHandler(const QString& path)
{
    return [delivery = delivery_, owner = this, path](std::exception_ptr error) {
        const QString reason = failureReason(error);
        delivery->deliver(
            [owner, path, reason] { guardEvent([&] { owner->ended(path, SaveOutcome::Failed, reason); }); });
    };
}

void SolutionSaver::ended(const QString& path, SaveOutcome outcome, const QString& error)
{
    progress_.reset();
    busy_ = false;
    emit finished(path, outcome, error);
}

} // namespace kvadrik::ui
