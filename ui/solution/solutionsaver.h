// Saving a solution's file off the GUI thread: a PDF of thousands of pages
// takes the text engine a minute to lay out, and the windows must answer
// meanwhile. The document is built first; a large one is saved only once
// the user has said so; a long save shows its progress and can be stopped.
// One save at a time.
#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/exact/solution/solution.h"
#include "ui/solution/backgroundthread.h"
#include "ui/solution/exportprogress.h"
#include "ui/solution/solutionexport.h"
#include "ui/solution/solutionhtml.h"

class QWidget;

namespace kvadrik::ui {

class SolutionSaver : public QObject {
    Q_OBJECT

public:
    // Asked on the GUI thread before a document past the size that asks
    // first is written: whether to go on.
    using Confirm = std::function<bool(qint64 bytes)>;

    // The progress window belongs to owner.
    explicit SolutionSaver(QWidget* owner);
    ~SolutionSaver() override;

    // Starts writing path (see saveSolution); false while another save runs.
    bool start(const QString& path, std::shared_ptr<const exact::Solution> solution, const ValueLines& values,
               Confirm confirm);
    bool busy() const { return busy_; }
    // The progress of the save that runs, or nullptr.
    ExportProgress* progress() const { return progress_.get(); }

signals:
    // On the GUI thread, once the file is in place, the save has failed
    // (error says why), or it was declined or stopped (nothing was left).
    void finished(const QString& path, kvadrik::ui::SaveOutcome outcome, const QString& error);

private:
    void prepared(const QString& path, std::shared_ptr<const ExportDocument> document, const Confirm& confirm);
    void ended(const QString& path, SaveOutcome outcome, const QString& error);
    // A failure of either step ends the save with the error's reason.
    BackgroundThread::FailureHandler failureHandler(const QString& path);

    QWidget* owner_;
    std::shared_ptr<Delivery> delivery_;
    std::unique_ptr<ExportProgress> progress_;
    bool busy_ = false;
};

} // namespace kvadrik::ui
