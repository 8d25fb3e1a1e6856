// Saving a solution's file off the GUI thread: a PDF of thousands of pages
// takes the text engine a minute to lay out, and the windows must answer
// meanwhile. One save at a time.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "backgroundthread.h"
#include "core/exact/solution/solution.h"
#include "solutionhtml.h"

namespace kvadrik::ui {

class SolutionSaver : public QObject {
    Q_OBJECT

public:
    explicit SolutionSaver(QObject* parent = nullptr);
    ~SolutionSaver() override;

    // Starts writing path (see saveSolution); false while another save runs.
    bool start(const QString& path, std::shared_ptr<const exact::Solution> solution,
               const ValueLines& values);
    bool busy() const { return busy_; }

signals:
    // On the GUI thread, once the file is in place or the save has failed.
    void finished(const QString& path, bool ok, const QString& error);

private:
    void ended(const QString& path, bool ok, const QString& error);

    std::shared_ptr<Delivery> delivery_;
    bool busy_ = false;
};

} // namespace kvadrik::ui
