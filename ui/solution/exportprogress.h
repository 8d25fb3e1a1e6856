// The progress of a long save or print, which runs off the GUI thread: a
// small window with a bar and "Отменить", shown once the work has taken half
// a second, and the stop request that the work reads between its steps.
#pragma once

#include <memory>
#include <stop_token>

#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include "ui/solution/backgroundthread.h"
#include "ui/solution/pagedprint.h"

class QWidget;

namespace kvadrik::ui {

class ExportProgress {
public:
    ExportProgress(QWidget* owner, const QString& label);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // For the work, from any thread: moves the bar (on the GUI thread) and
    // answers false once the user has stopped the work.
    PrintProgress reporter() const;

    // As "Отменить" does.
    void stop();
    bool stopped() const { return stop_.stop_requested(); }
    QProgressDialog* dialog() const { return dialog_; }

private:
    QPointer<QProgressDialog> dialog_;
    std::shared_ptr<Delivery> delivery_;
    std::stop_source stop_;
};

} // namespace kvadrik::ui
