// The solution's work, and its jobs on the background thread.
#include "ui/solution/solutionjob.h"

#include <utility>

#include "core/decimalseparator.h"
#include "core/exact/solution/solutionwords.h"
#include "core/exact/solution/squaresolution.h"
#include "ui/solution/backgroundthread.h"
#include "ui/solution/taskfailure.h"

namespace kvadrik::ui {

namespace {

// Matrix cells and bytes of HTML the screen's document holds before it leaves
// matrices out: laying it out takes the GUI thread about 0.2 s at most.
constexpr qsizetype kScreenCellBudget = 2000;
constexpr qsizetype kScreenTextBudget = 100000;

// One prelude shared by all SolutionJobs; launch() copies it before posting, so a job already
// posted keeps the one it started with.
std::function<void(std::stop_token)>& jobPrelude()
{
    static std::function<void(std::stop_token)> prelude;
    return prelude;
}

} // namespace

// "too many digits" becomes "Too many digits."; a message already ending in "…" gets no full stop,
// and an empty one stays empty.
QString refusalSentence(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    static const QString kStops = QStringLiteral(".!?…");
    if (!kStops.contains(text.back()))
        text += u'.';
    return text;
}

SolveResult solveSquare(const SolveRequest& request, std::stop_token stop)
{
    exact::SquareJob job;
    job.rows = request.square.rows;
    job.result = request.square.result;
    job.method = request.method;
    job.context.separator = request.separator;
    job.document.cellBudget = kScreenCellBudget;
    job.document.textBudget = kScreenTextBudget;
    const exact::SquareSolution solved = exact::SolveSquare(job, std::move(stop));

    SolveResult result;
    if (solved.unreadable) {
        result.refusal = QStringLiteral("Заполнены не все ячейки!");
        return result;
    }
    // Filled before the refusal is looked at, so a refused result can still carry its value lines,
    // while html, prepared and solution stay empty.
    if (solved.report) {
        result.values.exact = QString::fromStdString(solved.report->exact);
        if (solved.report->rounded)
            result.values.rounded = QString::fromStdString(*solved.report->rounded);
        result.values.approx = request.square.resultText;
        result.values.difference =
            QString::fromStdString(exact::WindowResultLine(request.square.resultText.toStdString(), *solved.report));
        result.values.context.separator = request.separator;
        result.values.context.cells = request.square.rows;
    }
    if (!solved.refusal.empty()) {
        result.refusal = refusalSentence(solved.refusal);
        return result;
    }
    result.html = keepNumbersWhole(QString::fromStdString(solved.html));
    result.prepared = std::make_shared<PreparedDocument>(result.html, request.font);
    result.solution = solved.solution;
    return result;
}

SolutionJobs::SolutionJobs(QObject* parent) : QObject(parent), delivery_(Delivery::to(this)) {}

// Does not wait for a running job: its task owns copies of what it needs and uses the raw owner
// only inside what it hands to the delivery closed here.
SolutionJobs::~SolutionJobs()
{
    stop_.request_stop();
    delivery_->close();
}

void SolutionJobs::setJobPrelude(std::function<void(std::stop_token)> prelude)
{
    jobPrelude() = std::move(prelude);
}

bool SolutionJobs::busy() const
{
    return running_;
}

void SolutionJobs::start(SolveRequest request)
{
    // Forgets an earlier cancel(). jobEnded() launches a waiting request before it looks at this
    // flag, so a flag left true would end the new job with cancelled() in place of its result.
    cancelRequested_ = false;
    if (running_) {
        stop_.request_stop();
        // Replaces a request already waiting: with A running, then B and C started, only C follows
        // A.
        waiting_ = std::move(request);
        return;
    }
    launch(std::move(request));
}

void SolutionJobs::cancel(bool quietly)
{
    // Dropped first, or jobEnded() would launch it. running_ stays true until the job's end is
    // delivered, and busy() with it.
    waiting_.reset();
    if (running_) {
        cancelRequested_ = !quietly;
        stop_.request_stop();
    }
}

void SolutionJobs::launch(SolveRequest request)
{
    request.separator = decimalSeparator();
    // A stop source cannot be rearmed: with the old one, a request that stopped its predecessor
    // would begin already stopped.
    stop_ = std::stop_source();
    running_ = true;
    runningId_ = ++nextId_;
    const quint64 id = runningId_;
    const std::function<void(std::stop_token)> prelude = jobPrelude();
    // The task holds all it needs: a job that cannot stop at once (one long
    // library call) must not hold up the window that closes.
    BackgroundThread::solving().post(
        [delivery = delivery_, stop = stop_.get_token(), owner = this, request = std::move(request), prelude, id] {
            std::optional<SolveResult> result;
            try {
                if (prelude)
                    prelude(stop);
                if (!stop.stop_requested())
                    result = solveSquare(request, stop);
            } catch (const exact::SolveCancelled&) {
            } catch (const std::bad_alloc&) {
                // Caught ahead of std::exception, its base, to give its own sentence.
                result = SolveResult{};
                result->refusal = QStringLiteral("Для решения не хватило памяти.");
            } catch (const std::exception& e) {
                result = SolveResult{};
                result->refusal = refusalSentence(e.what());
            }
            // A stop that comes after the work is done still discards the result or the failure.
            // The empty result is delivered all the same, since only jobEnded() clears running_
            // and starts what waits.
            if (stop.stop_requested())
                result.reset();
            delivery->deliver([owner, id, result = std::move(result)] { owner->jobEnded(id, result); });
        },
        // What escaped the job still ends it, with the reason in the window.
        [delivery = delivery_, owner = this, id](std::exception_ptr error) {
            SolveResult failed;
            failed.refusal = failureSentence(QStringLiteral("Решение не построено"), error);
            delivery->deliver([owner, id, failed] { owner->jobEnded(id, failed); });
        });
}

void SolutionJobs::jobEnded(quint64 id, std::optional<SolveResult> result)
{
    if (id != runningId_)
        return;
    // Cleared before anything is launched or emitted, so a slot that calls start() launches at
    // once instead of queueing behind an ended job.
    running_ = false;
    if (waiting_) {
        SolveRequest next = std::move(*waiting_);
        // A moved-from optional still holds a value; without the reset, the emptied request would
        // count as waiting again.
        waiting_.reset();
        launch(std::move(next));
        return;
    }
    if (cancelRequested_) {
        cancelRequested_ = false;
        emit cancelled();
        return;
    }
    if (result)
        emit finished(*result);
}

} // namespace kvadrik::ui
