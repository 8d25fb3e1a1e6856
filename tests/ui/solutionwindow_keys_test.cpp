// The solution window from the keyboard: Esc, Ctrl+C (the selection in the
// document, or the whole text), Ctrl+Shift+C, Ctrl+S, Ctrl+P and F9; the
// mnemonics of its buttons and label; no caret in the value lines and a
// focus frame on the document.
#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>

#include "core/decimalseparator.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"

using kvadrik::testing::whenModalOpens;
using kvadrik::ui::SolutionJobs;
using kvadrik::ui::SolutionWindow;

namespace {

// Its solution is long enough that three lines selected from the top are only a part of it.
const QStringList kThree{"2", "4", "1", "-1", "0", "5", "3", "-2", "1"};

// The letter after the one "&" of a text, upper case; none when the text
// has no mnemonic or more than one.
QChar mnemonicOf(const QString& text)
{
    // "&&" stands for a plain ampersand in Qt and is dropped before counting. "Копировать &LaTeX"
    // gives L; "A && B" gives none.
    const QString plain = QString(text).replace(QStringLiteral("&&"), QString());
    if (plain.count(u'&') != 1)
        return {};
    const qsizetype at = plain.indexOf(u'&');
    // An "&" at the very end has no letter after it. Upper case makes "&к" and "&К" count as the
    // same key.
    return at + 1 < plain.size() ? plain[at + 1].toUpper() : QChar();
}

} // namespace

// The helpers stand outside the private slots, since Qt Test would run a slot without arguments as
// a test of its own. Most tests activate the window before sending keys, because shortcuts and
// focus depend on the active window; the commands' results then come through its signals.
class SolutionWindowKeysTest : public kvadrik::testing::SolutionFixture {
    Q_OBJECT

    QString wholeText() const { return QString::fromStdString(kvadrik::exact::SolutionText(*window()->solution())); }

    // Presses the keys with the focus on target and waits for the copy.
    QString copiedWith(QWidget* target, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        // Emptied first, so that text left by an earlier copy cannot pass for this one.
        QApplication::clipboard()->clear();
        target->setFocus(Qt::OtherFocusReason);
        // Connected before the key is pressed: a selection is copied inside keyClick, and a later
        // spy would miss the signal.
        QSignalSpy copied(window(), &SolutionWindow::copied);
        QTest::keyClick(target, Qt::Key_C, modifiers);
        // A selection is copied at once, the whole text after its writing.
        if (copied.isEmpty() && !copied.wait(10000))
            return QStringLiteral("(nothing copied)");
        return QApplication::clipboard()->text();
    }

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    void esc_cancels_a_computation_that_shows_it_runs_and_otherwise_closes()
    {
        // Holds the job until it is asked to stop, so the computation cannot finish before the
        // cancel button has appeared.
        SolutionJobs::setJobPrelude(kvadrik::testing::waitForStopRequest);
        kvadrik::testing::fillSquare(*form, 2, {"3", "8", "4", "6"});
        form->Button1->click();
        form->actSolution->trigger();
        // Esc cancels only once the window shows that it is computing; pressed earlier, it could
        // close the window instead.
        QTRY_VERIFY(window()->cancelButton->isVisible());
        window()->document->setFocus();

        QTest::keyClick(window()->document, Qt::Key_Escape);
        QVERIFY(window()->isVisible());
        // The window drops the button and changes its status at once, while the job may still be
        // letting go. That is why computing() is polled below and these two are not.
        QVERIFY(!window()->cancelButton->isVisible());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("отменено")));
        QTRY_VERIFY(!window()->computing());

        // The same key with nothing left to cancel now closes the window.
        QTest::keyClick(window()->document, Qt::Key_Escape);
        QVERIFY(!window()->isVisible());
    }

    void ctrl_c_copies_the_selection_in_the_document_or_else_the_whole_text()
    {
        QVERIFY(solveSquare(3, kThree));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        const QString whole = wholeText();

        // Nothing selected: the whole solution, wherever the focus is.
        const QList<QWidget*> places{window()->document, window()->methodBox, window()->copyButton,
                                     window()->valueLabel};
        // copiedWith empties the clipboard on each pass, so each place has to produce a copy of
        // its own.
        for (QWidget* place : places)
            QCOMPARE(copiedWith(place), whole);
        // The second argument is the number shown in lineBox, which the "№ 2" below relies on.
        chooseMethod(QStringLiteral("Разложение по строке"), 2);
        QVERIFY(solved());
        QCOMPARE(copiedWith(window()->lineBox), wholeText());

        // Text selected in the number box stays the box's own.
        window()->lineBox->setFocus();
        // The editor inside the number box is its QLineEdit child; selecting there leaves the
        // document without a selection.
        window()->lineBox->findChild<QLineEdit*>()->selectAll();
        QApplication::clipboard()->clear();
        // Sent directly, not through copiedWith: that helper waits for the window's copied signal,
        // while this copy is the box's own.
        QTest::keyClick(window()->lineBox, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("№ 2"));

        // A selection in the document: that part, readable, wherever the
        // focus is.
        QTextCursor cursor = window()->document->textCursor();
        // KeepAnchor leaves the anchor at the start while the position goes three lines down.
        // textCursor() returns a copy, so the selection takes effect only when it is set back on
        // the document.
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
        window()->document->setTextCursor(cursor);
        const QString selected = window()->document->selectedText();
        // Without these two checks an empty selection, or one of the whole text, could not be told
        // from the ordinary copy.
        QVERIFY(!selected.isEmpty());
        QVERIFY(whole.size() > selected.size());
        QCOMPARE(copiedWith(window()->document), selected);
        QCOMPARE(copiedWith(window()->copyLatexButton), selected);
    }

    void ctrl_shift_c_copies_the_latex()
    {
        QVERIFY(solveSquare(3, kThree));
        // With nothing selected in the document, the LaTeX of the whole solution is expected.
        QCOMPARE(copiedWith(window()->document, Qt::ControlModifier | Qt::ShiftModifier),
                 QString::fromStdString(kvadrik::exact::SolutionLatex(*window()->solution())));
    }

    void ctrl_s_asks_for_a_file_and_ctrl_p_opens_the_preview()
    {
        QVERIFY(solveSquare(3, kThree));
        bool asked = false;
        // The file dialog keeps keyClick from returning until it is closed, so the handler has to
        // be waiting beforehand, and asked can be checked right after the key.
        const auto fileDialog = whenModalOpens<QFileDialog>([&asked](QFileDialog* dialog) {
            asked = true;
            dialog->reject();
        });
        QTest::keyClick(window()->document, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(asked);
        QVERIFY(!window()->saving());
        // The offscreen platform leaves no window active after a dialog.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));

        bool previewed = false;
        const auto preview = whenModalOpens<QPrintPreviewDialog>([&previewed](QPrintPreviewDialog* dialog) {
            previewed = true;
            dialog->reject();
        });
        QSignalSpy printed(window(), &SolutionWindow::printed);
        QTest::keyClick(window()->document, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(printed.wait(30000));
        QVERIFY(previewed);
        // A rejected preview still ends the command with a signal, carrying false.
        QCOMPARE(printed.front().front().toBool(), false);
    }

    void the_keys_of_the_commands_do_nothing_without_a_solution()
    {
        // No numbers have been entered, so the window opens without a solution.
        form->actSolution->trigger();
        QVERIFY(!window()->solution());
        QSignalSpy copied(window(), &SolutionWindow::copied);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
              QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_P)})
            QTest::keySequence(window()->document, keys);
        // Nothing should happen, so there is no signal to wait for; 50 ms give a wrongly started
        // copy time to arrive.
        QTest::qWait(50);
        QCOMPARE(copied.size(), 0);
        QVERIFY(!window()->saving() && !window()->printing());
        QVERIFY(window()->isVisible());
    }

    void f9_goes_back_to_the_main_window()
    {
        QVERIFY(solveSquare(3, kThree));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QTest::keyClick(window()->document, Qt::Key_F9);
        // Activation goes through the window system and may come after the key has been handled,
        // so it is polled here and on the way back.
        QTRY_VERIFY(form->isActiveWindow());
        QVERIFY(window()->isVisible());
        // And F9 there comes back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QTRY_VERIFY(window()->isActiveWindow());
    }

    void every_button_and_label_has_a_mnemonic_of_its_own()
    {
        // The buttons exist without a solution too, and findChildren also returns the hidden ones,
        // such as cancelButton.
        form->actSolution->trigger();
        QList<QChar> letters;
        QStringList texts;
        for (auto* button : window()->findChildren<QAbstractButton*>())
            texts << button->text();
        texts << window()->methodLabel->text();
        for (const QString& text : texts) {
            const QChar letter = mnemonicOf(text);
            QVERIFY2(!letter.isNull(), qPrintable(text));
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters << letter;
        }
        // Five buttons and the method label. The count keeps the loop from passing on an
        // incomplete list, and a new button has to be counted here.
        QCOMPARE(texts.size(), 6);
        // None taken by the main window either.
        for (auto* widget : form->findChildren<QWidget*>()) {
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            // Widgets that are neither buttons nor labels leave the text empty, which gives no
            // letter and passes.
            const QChar letter = mnemonicOf(text);
            QVERIFY2(letter.isNull() || !letters.contains(letter), qPrintable(text));
        }
        // Spoken without the "&".
        QCOMPARE(window()->copyLatexButton->accessibleName(), QStringLiteral("Копировать LaTeX"));
        // A label's mnemonic moves the focus to its buddy; without one, Alt+Б would not reach the
        // method box.
        QCOMPARE(window()->methodLabel->buddy(), static_cast<QWidget*>(window()->methodBox));
    }

    void the_mnemonics_work_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("does");
        QTest::newRow("К copies") << "К"
                                  << "copy";
        QTest::newRow("L copies the LaTeX") << "L"
                                            << "latex";
        QTest::newRow("Б goes to the method box") << "Б"
                                                  << "method";
    }

    void the_mnemonics_work()
    {
        QFETCH(QString, letter);
        QFETCH(QString, does);
        QVERIFY(solveSquare(3, kThree));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // Starts the focus away from the method box, so finding it there later proves that the
        // mnemonic moved it.
        window()->document->setFocus();
        QSignalSpy copied(window(), &SolutionWindow::copied);
        // Not keyClick: it knows only Latin keys.
        const auto key = Qt::Key(letter[0].unicode());
        // Qt's key codes for letters are their upper-case Unicode values: "К" becomes 0x041A, "L"
        // 0x4C, the same as Qt::Key_L. The text sent along is lower case, as typed without Shift.
        QTest::sendKeyEvent(QTest::Press, window()->document, key, letter.toLower(), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, window()->document, key, letter.toLower(), Qt::AltModifier);
        if (does == "method") {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window()->methodBox));
            // This mnemonic only moves the focus, so waiting for copied would time out.
            return;
        }
        QVERIFY(copied.wait(10000));
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(does == "latex" ? kvadrik::exact::SolutionLatex(*window()->solution())
                                                        : kvadrik::exact::SolutionText(*window()->solution())));
    }

    void the_value_lines_take_no_caret_and_the_document_shows_its_focus()
    {
        QVERIFY(solveSquare(3, kThree));
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // Selected with the mouse only: a keyboard selection would show a caret.
        QVERIFY(window()->valueLabel->textInteractionFlags() == Qt::TextSelectableByMouse);
        // Mouse-only selection gives a QLabel no Tab focus by itself, so the policy has to be set
        // separately, after the flags.
        QVERIFY(window()->valueLabel->focusPolicy() & Qt::TabFocus);

        // Takes the focus off the document first, so that the two pictures differ in nothing but
        // the focus.
        window()->copyButton->setFocus();
        const QImage unfocused = window()->document->grab().toImage();
        window()->document->setFocus();
        QVERIFY(window()->document->hasFocus());
        const QImage focused = window()->document->grab().toImage();
        // Equal sizes make the pixels comparable one to one. The frame is sampled in the leftmost
        // column at half height.
        QCOMPARE(focused.size(), unfocused.size());
        // The frame changes, the inside does not.
        QVERIFY(focused.pixel(0, focused.height() / 2) != unfocused.pixel(0, unfocused.height() / 2));
        // Leaves out 4 pixels at the left and top and 24 at the right and bottom: of a 400 × 300
        // picture, 372 × 272 are compared.
        const QRect inside = focused.rect().adjusted(4, 4, -24, -24);
        QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowKeysTest)
#include "solutionwindow_keys_test.moc"
