// Saving a file on the background thread of the saves.
#include "solutionsaver.h"

#include <mutex>

#include "backgroundthread.h"
#include "solutionexport.h"

namespace kvadrik::ui {

// The saver, cleared under the lock when it goes away, so that a save that
// outlives it posts nothing; the file is still completed.
struct SolutionSaver::Mailbox {
    std::mutex mutex;
    SolutionSaver* owner = nullptr;
};

SolutionSaver::SolutionSaver(QObject* parent) : QObject(parent), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->owner = this;
}

SolutionSaver::~SolutionSaver()
{
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->owner = nullptr;
}

bool SolutionSaver::start(const QString& path, std::shared_ptr<const exact::Solution> solution,
                          const ValueLines& values)
{
    if (busy_ || !solution)
        return false;
    busy_ = true;
    BackgroundThread::saving().post([mailbox = mailbox_, path, solution = std::move(solution), values] {
        QString error;
        bool ok = false;
        try {
            ok = saveSolution(path, *solution, values, error);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("не хватило памяти");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        const std::lock_guard lock(mailbox->mutex);
        if (SolutionSaver* owner = mailbox->owner)
            QMetaObject::invokeMethod(
                owner, [owner, path, ok, error] { owner->ended(path, ok, error); }, Qt::QueuedConnection);
    });
    return true;
}

void SolutionSaver::ended(const QString& path, bool ok, const QString& error)
{
    busy_ = false;
    emit finished(path, ok, error);
}

} // namespace kvadrik::ui
