// The work of the solution window, done off the GUI thread: the square read
// exactly, its exact value told beside the window's result, the solution by
// the chosen method and its document. One job at a time runs; a newer request
// stops the running one (at its next step) and waits for it to end, and a job
// that was stopped or overtaken reports nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QFont>
#include <QObject>
#include <QString>

#include "core/exact/solution/solution.h"
#include "core/matrix.h"
#include "ui/solution/backgroundthread.h"
#include "ui/solution/screendocument.h"
#include "ui/solution/solutionhtml.h"

namespace kvadrik::ui {

// What one calculation of the main window leaves for the solution: the cell
// texts of its square (rows top to bottom) and its result.
struct CalculatedSquare {
    std::vector<std::vector<std::string>> rows;
    Real result = 0;
    QString resultText; // as the result line shows it, without "Результат: "
};

struct SolveRequest {
    CalculatedSquare square;
    exact::Method method;
    // The decimal separator the job reads and writes with: the process-wide
    // one, taken on the GUI thread as the job starts, so that the worker
    // never reads it while a locale change rewrites it.
    std::string separator = ".";
    // The font of the view that shows the document.
    QFont font;
};

// What a job gives back. refusal is set when nothing could be solved (the
// numbers too long for an exact result, a method that does not fit): the
// core's message as a sentence. Otherwise the rest is set.
struct SolveResult {
    QString refusal;
    ValueLines values;
    QString html; // the screen's document, long numbers shortened
    // The same, already read into a document for the view.
    std::shared_ptr<PreparedDocument> prepared;
    std::shared_ptr<const exact::Solution> solution;
};

// A message of the core as a sentence of the window: the core starts it in
// lower case to follow "kvadrik-cli: ", so here the first letter is a
// capital and a full stop ends it unless a stop is there already.
QString refusalSentence(const std::string& message);

// Does the whole job (exact::SolveSquare) on the calling thread; throws
// exact::SolveCancelled when stop is requested.
SolveResult solveSquare(const SolveRequest& request, std::stop_token stop);

class SolutionJobs : public QObject {
    Q_OBJECT

public:
    explicit SolutionJobs(QObject* parent = nullptr);
    ~SolutionJobs() override;

    // Starts the request, or, while a job runs, stops that one and starts the
    // request once it has ended.
    void start(SolveRequest request);
    // Stops the running job and forgets any waiting request; cancelled()
    // follows once the job has ended, unless quietly.
    void cancel(bool quietly = false);
    bool busy() const;

    // Runs on the worker before each job, with its stop token: tests use it
    // to make a job slow. Empty by default.
    static void setJobPrelude(std::function<void(std::stop_token)> prelude);

signals:
    // The newest request's result, on the GUI thread.
    void finished(const kvadrik::ui::SolveResult& result);
    // A job was stopped by cancel().
    void cancelled();

private:
    void launch(SolveRequest request);
    void jobEnded(quint64 id, std::optional<SolveResult> result);

    std::shared_ptr<Delivery> delivery_;
    std::stop_source stop_;
    quint64 nextId_ = 0;
    quint64 runningId_ = 0;
    bool running_ = false;
    bool cancelRequested_ = false;
    std::optional<SolveRequest> waiting_;
};

} // namespace kvadrik::ui
