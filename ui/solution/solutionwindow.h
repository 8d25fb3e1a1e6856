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

#include "solutionjob.h"
#include "solutionsaver.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTextBrowser;

namespace kvadrik::ui {

// The window's one line before any calculation, and after a refused one.
inline constexpr char kNoCalculationYet[] =
    "Решения пока нет: рассчитайте определитель в главном окне.";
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

    // What is on screen, for the window's users and tests.
    const exact::Solution* solution() const { return solution_.get(); }
    const ValueLines& values() const { return values_; }
    bool computing() const { return jobs_.busy(); }

    QLabel* valueLabel;
    QLabel* statusLabel;
    QPushButton* cancelButton;
    QComboBox* methodBox;
    QSpinBox* lineBox;
    QTextBrowser* document;
    QPushButton* copyButton;
    QPushButton* copyLatexButton;
    QPushButton* saveButton;
    QPushButton* printButton;

signals:
    // The window shows a new state: a solution, a refusal or no square.
    void shown();
    // A save has ended: the file is in place (ok) or nothing was left.
    void saved(bool ok);
    // "Копировать" or "Копировать LaTeX" has put its text on the clipboard.
    void copied();

private:
    void createControls();
    void layOut();
    exact::Method chosenMethod() const;
    void methodChanged();
    void solve();
    void showResult(const SolveResult& result);
    void showCancelled();
    void showBusy();
    void clearSolution();
    void setStatus(const QString& text);
    void updateMethodChoices(int order);

    // The text is written on a background thread: a long solution's text
    // runs to a hundred megabytes.
    // wholeDocument: the LaTeX as a complete document, not a fragment.
    void copyOut(bool latex, bool wholeDocument = false);
    void putOnClipboard(const QString& text);
    void saveWithDialog();
    void print();

    void saveEnded(const QString& path, bool ok, const QString& error);

    SolutionJobs jobs_;
    SolutionSaver saver_;
    std::shared_ptr<Delivery> delivery_;
    QTimer busyTimer_;
    std::optional<CalculatedSquare> square_;
    std::shared_ptr<const exact::Solution> solution_;
    ValueLines values_;
};

} // namespace kvadrik::ui
