// The solution window's commands (copying, saving, printing, with the
// question before a large one) and its keys: Esc, Ctrl+C, Ctrl+Shift+C,
// Ctrl+S, Ctrl+P and F9.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>

#include "core/exact/solution/solutionformat.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"
#include "ui/matrixtext.h"
#include "ui/solution/solutionwindow.h"
#include "ui/solution/taskfailure.h"

namespace kvadrik::ui {
namespace {

// Ctrl+C in a control that has nothing selected is the window's (copy the
// whole solution); with a selection it stays the control's.
class CopyWithoutSelection : public QObject {
public:
    // The parent owns the filter. hasSelection is asked anew at each copy key, so whatever it
    // captures must live as long as the filter does.
    CopyWithoutSelection(QObject* parent, std::function<bool()> hasSelection)
        : QObject(parent), hasSelection_(std::move(hasSelection))
    {
    }

protected:
    // Qt offers a key to the focused control as a ShortcutOverride before it tries shortcuts; a
    // control that accepts it gets the key as an ordinary press, and the shortcut does not fire.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)
            && !hasSelection_()) {
            // Not accepted: the shortcut goes to the window.
            event->ignore();
            // Returning true keeps the event from the control, which could otherwise accept it and
            // take Ctrl+C for itself.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> hasSelection_;
};

} // namespace

void SolutionWindow::createKeys()
{
    // Each action is added to the window itself, so its key works wherever the focus is in that
    // window. The handler runs inside guardEvent, since it is entered straight from Qt.
    const auto key = [this](const QKeySequence& sequence, std::function<void()> run) {
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { guardEvent(run); });
        addAction(action);
    };
    key(QKeySequence(Qt::Key_Escape), [this] { escape(); });
    key(QKeySequence::Copy, [this] { copySelectionOrAll(); });
    // The action stays enabled whatever the button's state, so the handler has to check the button
    // itself; the save and print keys do the same.
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), [this] {
        if (copyLatexButton->isEnabled())
            copyOut(true);
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] {
        if (saveButton->isEnabled())
            saveWithDialog();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
        if (printButton->isEnabled())
            print();
    });
    key(QKeySequence(Qt::Key_F9), [this] { emit mainWindowRequested(); });

    // The spin box hands the key to its line edit itself: both are watched.
    QLineEdit* lineEdit = lineBox->findChild<QLineEdit*>();
    // Without a line edit the test gives false, so Ctrl+C on the spin box goes to the window.
    auto* lineCopy = new CopyWithoutSelection(this, [lineEdit] { return lineEdit && lineEdit->hasSelectedText(); });
    lineBox->installEventFilter(lineCopy);
    if (lineEdit)
        lineEdit->installEventFilter(lineCopy);
    valueLabel->installEventFilter(new CopyWithoutSelection(this, [this] { return valueLabel->hasSelectedText(); }));
}

// Esc stops a computation that shows it is running; else it closes.
void SolutionWindow::escape()
{
    if (cancellable())
        cancel();
    else
        close();
}

// Returns only once the box is answered; any answer other than Yes counts as a refusal.
bool SolutionWindow::confirmLarge(qint64 bytes, const QString& verb)
{
    const QString text = QStringLiteral("Решение занимает %1. %2?").arg(roundedSizeText(bytes), verb);
    MessageBoxRequest request{this, text, QStringLiteral("Kvadrik"), QMessageBox::Question, Qt::WindowModal};
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    return showMessageBox(request) == QMessageBox::Yes;
}

void SolutionWindow::failureBox(const QString& text)
{
    showMessageBox({this, text, QStringLiteral("Kvadrik"), QMessageBox::Warning, Qt::WindowModal});
}

// What is selected in the document, as readable text; else the whole text.
void SolutionWindow::copySelectionOrAll()
{
    // A selection is copied at once on the GUI thread, with no question about its size; only the
    // whole text goes through copyOut.
    if (document->textCursor().hasSelection()) {
        putOnClipboard(document->selectedText());
        return;
    }
    if (copyButton->isEnabled())
        copyOut(false);
}

// The background task holds its own share of the solution and a copy of the context, so a new
// calculation meanwhile does not change what is copied. The window is touched only inside the
// delivered functions, never while the text is being written. wholeDocument counts only when latex
// is set.
void SolutionWindow::copyOut(bool latex, bool wholeDocument)
{
    if (!solution_)
        return;
    const QString whatFailed = latex ? QStringLiteral("Не удалось скопировать LaTeX решения")
                                     : QStringLiteral("Не удалось скопировать решение");
    BackgroundThread::saving().post(
        [delivery = delivery_, owner = this, solution = solution_, context = values_.context, latex, wholeDocument] {
            const std::string text = !latex ? exact::SolutionText(*solution, context)
                : wholeDocument             ? exact::SolutionLatexDocument(*solution, context)
                                            : exact::SolutionLatex(*solution, context);
            // The size is that of the UTF-8 text, where a Cyrillic letter takes two bytes, not the
            // number of characters in the QString.
            const auto bytes = static_cast<qint64>(text.size());
            const QString copied = QString::fromStdString(text);
            // The question can come only now, because the size is known once the text exists. A
            // text of exactly askAbove bytes is copied without asking.
            delivery->deliver([owner, copied, bytes] {
                guardEvent([&] {
                    if (bytes <= exportThresholds().askAbove
                        || owner->confirmLarge(bytes, QStringLiteral("Копировать")))
                        owner->putOnClipboard(copied);
                });
            });
        },
        [delivery = delivery_, owner = this, whatFailed](std::exception_ptr error) {
            // The exception is turned into words before delivery, so only a finished sentence is
            // handed to the window.
            const QString text = failureSentence(whatFailed, error);
            delivery->deliver([owner, text] { guardEvent([&] { owner->failureBox(text); }); });
        });
}

void SolutionWindow::putOnClipboard(const QString& text)
{
    QApplication::clipboard()->setText(text);
    emit copied();
}

// The button and the status line change only after the saver has accepted the job; saveEnded
// undoes both.
bool SolutionWindow::saveTo(const QString& path)
{
    if (!saver_.start(path, solution_, values_,
                      [this](qint64 bytes) { return confirmLarge(bytes, QStringLiteral("Сохранить")); }))
        return false;
    saveButton->setEnabled(false);
    setStatus(QStringLiteral("Сохраняется файл «%1»…").arg(QDir::toNativeSeparators(path)));
    return true;
}

void SolutionWindow::saveEnded(const QString& path, SaveOutcome outcome, const QString& error)
{
    // The solution may have been cleared while the file was being written, so the button follows
    // the present state.
    saveButton->setEnabled(solution_ != nullptr);
    const QString file = QDir::toNativeSeparators(path);
    // The status line is replaced only while it still names this file; a message set since then
    // stays. This relies on saveTo writing the path with the same native separators.
    if (statusLabel->text().contains(file)) {
        if (outcome == SaveOutcome::Saved)
            setStatus(QStringLiteral("Сохранено в «%1».").arg(file));
        else if (outcome == SaveOutcome::Stopped)
            setStatus(QStringLiteral("Файл «%1» не сохранён.").arg(file));
        else
            setStatus({});
    }
    if (outcome == SaveOutcome::Failed)
        failureBox(QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(file, error));
    // Emitted last, so after a failure listeners hear of it once the box has been shown.
    emit saved(outcome == SaveOutcome::Saved);
}

void SolutionWindow::saveWithDialog()
{
    if (!solution_)
        return;
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    const QString html = QStringLiteral("HTML (*.html *.htm)");
    // Passed in as the preselected filter and overwritten with the one the user picks, which then
    // decides the suffix.
    QString filter = pdf;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить решение"),
                                                QDir(folder).filePath(QStringLiteral("Решение.pdf")),
                                                pdf + QStringLiteral(";;") + html, &filter);
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets one: "Решение" under the HTML filter becomes
    // "Решение.html", while "Решение.htm" stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == html ? QStringLiteral(".html") : QStringLiteral(".pdf");
    saveTo(path);
}

void SolutionWindow::print()
{
    if (!solution_)
        return;
    // The button is disabled only if printing started; printEnded enables it again.
    if (printer_.start(solution_, values_,
                       [this](qint64 bytes) { return confirmLarge(bytes, QStringLiteral("Печатать")); }))
        printButton->setEnabled(false);
}

void SolutionWindow::printEnded(bool ok, const QString& error)
{
    printButton->setEnabled(solution_ != nullptr);
    // An empty error means there is nothing to explain, so no box appears, but printed still
    // carries the outcome.
    if (!error.isEmpty())
        failureBox(failureSentence(QStringLiteral("Не удалось напечатать решение"), error));
    emit printed(ok);
}

} // namespace kvadrik::ui
