// Saving a file on the background thread of the saves.
#include "solutionsaver.h"


#include "backgroundthread.h"
#include "solutionexport.h"

namespace kvadrik::ui {

// start() posts the writing to the saving thread, the outcome comes back through delivery_ to
// ended(), and ended() clears busy_ before emitting finished(), so a slot connected to it may
// start the next save at once.
SolutionSaver::SolutionSaver(QObject* parent) : QObject(parent), delivery_(Delivery::to(this)) {}

// A save that outlives the saver still completes its file.
SolutionSaver::~SolutionSaver()
{
    delivery_->close();
}

bool SolutionSaver::start(const QString& path, std::shared_ptr<const exact::Solution> solution,
                          const ValueLines& values)
{
    if (busy_ || !solution)
        return false;
    busy_ = true;
    // The task holds its own copies of path and values and a share in the solution, so the caller
    // may drop its own meanwhile. The owner pointer is used just inside the delivered call.
    BackgroundThread::saving().post([delivery = delivery_, owner = this, path, solution = std::move(solution),
                                     values] {
        QString error;
        bool ok = false;
        try {
            ok = saveSolution(path, *solution, values, error);
        } catch (const std::bad_alloc&) {
            error = QStringLiteral("не хватило памяти");
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        delivery->deliver([owner, path, ok, error] { owner->ended(path, ok, error); });
    });
    return true;
}

void SolutionSaver::ended(const QString& path, bool ok, const QString& error)
{
    busy_ = false;
    emit finished(path, ok, error);
}

} // namespace kvadrik::ui
