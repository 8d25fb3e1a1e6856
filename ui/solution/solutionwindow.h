// The solution window: the exact value of the last calculation beside the
// window's result, a method chooser and the steps as a document, with copy,
// save and print. It follows the main window's calculations; the work is done
// by SolutionJobs off the GUI thread.
#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QTimer>
#include <QWidget>

#include "ui/solution/documentview.h"
#include "ui/solution/solutionjob.h"
#include "ui/solution/solutionprinter.h"
#include "ui/solution/solutionsaver.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kvadrik::ui {

// The window's one line before any calculation, and after a refused one.
inline constexpr char kNoCalculationYet[] = "Решения пока нет: рассчитайте определитель в главном окне.";
inline constexpr char kCalculationRefused[] =
    "Последний расчёт не выполнен (заполнены не все ячейки или результат вне пределов): "
    "решения нет.";

class SolutionWindow : public QWidget {
    Q_OBJECT

public:
    explicit SolutionWindow(QWidget* parent = nullptr);
    ~SolutionWindow() override;

    // The square of a successful calculation: solved anew.
    void showSquare(const CalculatedSquare& square);
    // No calculation yet, or the last one was refused: one line, nothing else.
    void showNoSquare(const QString& line);

    // Starts saving the document to path (PDF, or HTML by its suffix), off
    // the GUI thread; saved() tells the outcome, and a failure is a box
    // naming the file and the reason. False when nothing was started.
    bool saveTo(const QString& path);
    bool saving() const { return saver_.busy(); }
    bool printing() const { return printer_.busy(); }
    // The progress of a save or a print in the background, or nullptr.
    ExportProgress* saveProgress() const { return saver_.progress(); }
    ExportProgress* printProgress() const { return printer_.progress(); }

    // What is on screen, for the window's users and tests.
    const exact::Solution* solution() const { return solution_.get(); }
    const ValueLines& values() const { return values_; }
    // A job runs whose result the window waits for.
    // A job runs whose result the window waits for, or its document is
    // still coming into the view.
    bool computing() const { return jobs_.busy() || feedTimer_.isActive(); }
    // The pieces of documents the view has taken so far, one turn of the
    // event loop or more each solution.
    int piecesFed() const { return piecesFed_; }

    QLabel* valueLabel;
    QLabel* methodLabel;
    QLabel* statusLabel;
    QPushButton* cancelButton;
    QComboBox* methodBox;
    QSpinBox* lineBox;
    DocumentView* document;
    QPushButton* copyButton;
    QPushButton* copyLatexButton;
    QPushButton* saveButton;
    QPushButton* printButton;

signals:
    // The window shows a new state: a solution, a refusal or no square.
    void shown();
    // A save has ended: the file is in place (ok) or nothing was left.
    void saved(bool ok);
    // A print has ended: printed (ok), or failed, declined or stopped.
    void printed(bool ok);
    // "Копировать" or "Копировать LaTeX" has put its text on the clipboard.
    void copied();
    // F9: the user goes back to the main window.
    void mainWindowRequested();

private:
    void createControls();
    void createKeys();
    void layOut();
    exact::Method chosenMethod() const;
    void methodChanged();
    void fitMethod(int order);
    void solve();
    void showResult(const SolveResult& result);
    void feedPieces();
    void documentShown();
    void cancel();
    void showCancelled();
    void showBusy();
    void clearSolution();
    void setStatus(const QString& text);
    void updateMethodChoices(int order);
    bool cancellable() const;
    void escape();

    // The text is written on a background thread: a long solution's text
    // runs to a hundred megabytes.
    // wholeDocument: the LaTeX as a complete document, not a fragment.
    void copyOut(bool latex, bool wholeDocument = false);
    void copySelectionOrAll();
    void putOnClipboard(const QString& text);
    void saveWithDialog();
    void print();
    // Past the size that asks first: "Решение занимает 115 МБ. <verb>?"
    bool confirmLarge(qint64 bytes, const QString& verb);
    void failureBox(const QString& text);

    void saveEnded(const QString& path, SaveOutcome outcome, const QString& error);
    void printEnded(bool ok, const QString& error);

    SolutionJobs jobs_;
    SolutionSaver saver_;
    SolutionPrinter printer_;
    std::shared_ptr<Delivery> delivery_;
    QTimer busyTimer_;
    QTimer feedTimer_;
    // The document coming into the view, and the solution it belongs to.
    std::shared_ptr<PreparedDocument> prepared_;
    int nextPiece_ = 0;
    int piecesFed_ = 0;
    std::shared_ptr<const exact::Solution> feeding_;
    std::optional<CalculatedSquare> square_;
    std::shared_ptr<const exact::Solution> solution_;
    ValueLines values_;
    // The method asked for, when it did not fit the square and the window
    // fell back to "Автоматически": the line that says so. Empty otherwise.
    QString methodNote_;
    // The user stopped the computation that still runs.
    bool cancelled_ = false;
    // The value lines stand in for those of a square still being solved.
    bool valuesPending_ = false;
};

} // namespace kvadrik::ui
