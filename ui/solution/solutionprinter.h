// Printing a solution, modal to its window: a preview of the document, with
// the print dialog behind its button. A document too long to preview without
// the window freezing (hundreds of pages) gets the print dialog alone and is
// printed on the background thread of the saves, with its progress shown and
// a way to stop it. The document is built once, off the GUI thread, and a
// large one is printed only once the user has said so.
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

class QPrinter;
class QWidget;

namespace kvadrik::ui {

class SolutionPrinter : public QObject {
    Q_OBJECT

public:
    // Asked on the GUI thread before a document past the size that asks
    // first is printed: whether to go on.
    using Confirm = std::function<bool(qint64 bytes)>;

    // The dialogs belong to owner.
    explicit SolutionPrinter(QWidget* owner);
    ~SolutionPrinter() override;

    // Starts printing; false while another print runs.
    bool start(std::shared_ptr<const exact::Solution> solution, const ValueLines& values, Confirm confirm);
    bool busy() const { return busy_; }
    // The progress of a print in the background, or nullptr.
    ExportProgress* progress() const { return progress_.get(); }

signals:
    // On the GUI thread, once the print has ended. Not ok with an empty
    // error: declined, closed in a dialog, or stopped.
    void finished(bool ok, const QString& error);

private:
    void prepared(std::shared_ptr<const ExportDocument> document, const Confirm& confirm);
    // Each ends the print (ended) or hands it to the background thread.
    void preview(const ExportDocument& document);
    void printInBackground(std::shared_ptr<const ExportDocument> document);
    bool showPreview(const ExportDocument& document, QString& error);
    void printOnBackgroundThread(std::shared_ptr<QPrinter> printer, std::shared_ptr<const ExportDocument> document);
    void ended(bool ok, const QString& error);
    BackgroundThread::FailureHandler failureHandler();

    QWidget* owner_;
    std::shared_ptr<Delivery> delivery_;
    std::unique_ptr<ExportProgress> progress_;
    bool busy_ = false;
};

} // namespace kvadrik::ui
