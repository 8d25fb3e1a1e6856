// The grid inside the window, where its handlers matter: the space bar, Enter
// and Esc, the check before every move, the mouse, and the wheel changing the
// order only while the grid has the focus.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/formfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::caretAtEndUnselected;
using kvadrik::testing::pressKey;
using kvadrik::testing::turnWheel;
using kvadrik::testing::typeText;

// Tests of the grid as part of the shown window, driven by key presses, mouse clicks and wheel
// events sent to the widgets. The grid, its cell editor and the order box act on each other, so
// the tests mostly compare several of them after one input: cell texts, current cell, order and
// focus. A text with a point such as 1.5 often serves as a probe, because the check of the sheet
// turns it into 1,5 and so shows whether it has run. init() gives each data row a new active
// window of order 3 with the focus in the cell editor.
class TForm1GridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }
    // The one editor that sits over the current cell; keys are typed into it, not into the grid.
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }
    // x is the column and y the row, in the order in which cell() takes them.
    QPoint current() const { return {grid()->col(), grid()->row()}; }

    // Texts go down the columns: 3, 8, 4, 6 makes the rows 3 4 and 8 6.
    void fill(int n, const QStringList& columnMajor) { kvadrik::testing::fillSquare(*form, n, columnMajor); }

private slots:
    // Needed for the probes: with a comma as separator the check rewrites 1.5 as 1,5.
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init()
    {
        form = std::make_unique<TForm1>();
        // The global is set before the window is shown and stays valid for the whole test.
        Form1 = form.get();
        form->show();
        form->activateWindow();
        // Focus exists only in an active window, so without this wait the keys and the focus
        // checks would depend on the window system's timing.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), editor());
    }
    void cleanup()
    {
        // Cleared before the window is destroyed, so that the global never points to a dead form.
        Form1 = nullptr;
        form.reset();
    }

    // --- The space bar ------------------------------------------------------------

    void typing_7_space_8_space_9_leaves_7_8_and_9()
    {
        // Two blanks make two moves, so the typing ends in column 2 of the first row, and no cell
        // contains a blank.
        typeText(QStringLiteral("7 8 9"));
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("7"));
        QCOMPARE(grid()->cell(1, 0), QStringLiteral("8"));
        QCOMPARE(grid()->cell(2, 0), QStringLiteral("9"));
        QCOMPARE(current(), QPoint(2, 0));
    }

    void the_space_bar_moves_as_tab_and_types_no_blank_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        // Each row starts from (1, 1), the middle of the square, so a step either way stays in the
        // same row.
        QTest::newRow("space goes to the next cell") << int(Qt::NoModifier) << QPoint(2, 1);
        QTest::newRow("shift space goes back") << int(Qt::ShiftModifier) << QPoint(0, 1);
        QTest::newRow("ctrl space does not move") << int(Qt::ControlModifier) << QPoint(1, 1);
    }
    void the_space_bar_moves_as_tab_and_types_no_blank()
    {
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        fill(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        grid()->setCurrentCell(1, 1);

        pressKey(Qt::Key_Space, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(current(), to);
        // The text that fill() put there: (2, 1) holds 2 * 3 + 1 + 1 = 8 and (0, 1) holds 2. A
        // blank typed into the cell reached would show here.
        QCOMPARE(grid()->cell(to.x(), to.y()), QString::number(to.x() * 3 + to.y() + 1));
        QCOMPARE(grid()->cell(1, 1), QStringLiteral("5"));
    }

    void walking_a_filled_square_with_the_space_bar_keeps_every_text()
    {
        const QStringList texts{"1", "2", "3", "4"};
        fill(2, texts);
        for (int i = 0; i < 4; ++i)
            pressKey(Qt::Key_Space);
        // Four steps go through the 2 by 2 square once and wrap from the last cell to the first.
        QCOMPARE(current(), QPoint(0, 0));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->cell(i / 2, i % 2), texts[i]);
    }

    // --- Enter and Esc ------------------------------------------------------------

    void enter_calculates_once_and_types_no_line_break_data()
    {
        // With any of the modifiers Enter must calculate; a plain text editor would otherwise take
        // some of them as a line break.
        QTest::addColumn<int>("modifiers");
        QTest::newRow("enter") << int(Qt::NoModifier);
        QTest::newRow("shift enter") << int(Qt::ShiftModifier);
        QTest::newRow("ctrl enter") << int(Qt::ControlModifier);
        QTest::newRow("keypad enter") << int(Qt::KeypadModifier);
    }
    void enter_calculates_once_and_types_no_line_break()
    {
        QFETCH(int, modifiers);
        // The keypad sends a key code of its own, Key_Enter, while the main key sends Key_Return.
        const Qt::Key enter = modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        {
            // The inner scope ends this recorder before the second one is made, so the boxes of
            // the two halves are counted apart.
            BoxRecorder boxes;
            typeText(QStringLiteral("3"));
            pressKey(enter, Qt::KeyboardModifiers(modifiers));
            // With one of nine cells filled the calculation stops at a box. Exactly one box means
            // that Enter was handled once, not by both the editor and the window.
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes().first().text, QStringLiteral("Заполнены не все ячейки!"));
        }
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("3"));
        QVERIFY(caretAtEndUnselected(*editor()));
        // The window takes the focus back once the box has gone.
        QTRY_COMPARE(QApplication::focusWidget(), editor());

        form->spnOrder->setValue(2);
        BoxRecorder boxes;
        // Begins with a tab because the first cell still has its 3. The rows become 3 4 and 8 6,
        // and 3 * 6 - 4 * 8 = -14.
        typeText(QStringLiteral("\t4\t8\t6"));
        pressKey(enter, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QCOMPARE(grid()->cell(1, 1), QStringLiteral("6"));
        // Compared with the editor's own text as well, where a line break after the 6 would show.
        QCOMPARE(editor()->toPlainText(), QStringLiteral("6"));
        QVERIFY(caretAtEndUnselected(*editor()));
    }

    void an_overflow_on_enter_is_reported_once_and_the_label_keeps_its_text()
    {
        // 1E400 lies beyond the largest double, about 1.8E308, but is well formed, so the text
        // stays in the cell.
        fill(2, {"1E400", "1", "1", "1"});
        BoxRecorder boxes;
        pressKey(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Floating point overflow."));
        // The label as it is before any calculation: a failed one writes nothing to it.
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат:"));
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("1E400"));
        QVERIFY(caretAtEndUnselected(*editor()));
    }

    void esc_empties_the_square_only_and_leaves_the_result_line()
    {
        fill(2, {"3", "8", "4", "6"});
        pressKey(Qt::Key_Return);
        // Outside the square of order 2, to show that Esc clears by the order and not the whole
        // sheet.
        grid()->setCell(3, 3, QStringLiteral("5"));
        // Esc must also drop what was just typed into the open editor, not only texts already
        // stored.
        typeText(QStringLiteral("7"));

        pressKey(Qt::Key_Escape);

        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->cell(i / 2, i % 2), QString());
        QCOMPARE(grid()->cell(3, 3), QStringLiteral("5"));
        // The result of 3 * 6 - 4 * 8 stays, although the cells it came from are now empty.
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QCOMPARE(editor()->toPlainText(), QString());
    }

    // --- The check before every move ----------------------------------------------

    void a_move_by_key_checks_the_sheet_before_the_editor_arrives_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("checked");
        QTest::newRow("a point becomes a comma before tab") << "1.5" << int(Qt::Key_Tab) << "1,5";
        QTest::newRow("letters are emptied before down") << "abc" << int(Qt::Key_Down) << "";
        QTest::newRow("a lone blank is emptied before right") << " " << int(Qt::Key_Right) << "";
    }
    void a_move_by_key_checks_the_sheet_before_the_editor_arrives()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, checked);
        // Tab and Right reach (1, 0), Down reaches (0, 1); both hold an unchecked 2.5, so one
        // expected text serves all the rows.
        grid()->setCell(1, 0, QStringLiteral("2.5"));
        grid()->setCell(0, 1, QStringLiteral("2.5"));
        // A blank cannot be typed: the space bar moves on.
        if (typed == " ")
            editor()->insertPlainText(typed);
        else
            typeText(typed);

        pressKey(key);

        QCOMPARE(grid()->cell(0, 0), checked);
        // The check ran before the move, so the cell reached shows its checked text.
        QCOMPARE(editor()->toPlainText(), QStringLiteral("2,5"));
        QCOMPARE(grid()->cell(current().x(), current().y()), QStringLiteral("2,5"));
    }

    void a_press_checks_only_when_it_moves_to_another_cell()
    {
        // The probe is far from the cells pressed, so a change here means that the whole sheet was
        // checked. The press inside the editor below stays in its cell and must leave it alone.
        grid()->setCell(2, 2, QStringLiteral("1.5"));
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(3, 10));
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1.5"));

        // Order 3 has rows 0 to 2, so this point is in the empty area under the last row. A press
        // there moves nothing and checks nothing, and the editor keeps the focus.
        const QRect below = grid()->cellRect(0, 3);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, below.center());
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1.5"));
        QCOMPARE(current(), QPoint(0, 0));
        QCOMPARE(QApplication::focusWidget(), editor());

        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 1).center());
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1,5"));
        QCOMPARE(current(), QPoint(1, 1));
    }

    void a_press_on_the_frame_or_a_scroll_bar_leaves_a_typed_order_alone_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("the vertical scroll bar") << "vertical bar";
        QTest::newRow("the horizontal scroll bar") << "horizontal bar";
        QTest::newRow("the frame") << "frame";
    }
    void a_press_on_the_frame_or_a_scroll_bar_leaves_a_typed_order_alone()
    {
        QFETCH(QString, where);
        form->spnOrder->setFocus(Qt::TabFocusReason);
        // The grid follows the typed text at once, before the box is left: 25 gives 25 rows,
        // although the box allows 18 at most.
        typeText(QStringLiteral("25"));
        // One pass through the event loop, for the layout that shows the bars.
        QTest::qWait(0); // the scroll bars show
        // For the frame this picks the horizontal bar, which must then stay at 0.
        QScrollBar* bar = where.startsWith(u'v') ? grid()->verticalScrollBar() : grid()->horizontalScrollBar();
        QVERIFY(bar->isVisible());

        // Near the far end of the bar, past the slider: a page on.
        const bool vertical = bar->orientation() == Qt::Vertical;
        if (where == "frame")
            QTest::mouseClick(grid(), Qt::LeftButton, {}, QPoint(0, 100));
        else
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              vertical ? QPoint(bar->width() / 2, bar->height() - 40)
                                       : QPoint(bar->width() - 40, bar->height() / 2));

        // The box keeps the focus and its typed order, so the larger grid
        // can still be looked over.
        QCOMPARE(QApplication::focusWidget(), form->spnOrder->lineEdit());
        QCOMPARE(form->spnOrder->text(), QStringLiteral("25"));
        QCOMPARE(grid()->rowCount(), 25);
        // A press on a bar scrolls it by a page; a press on the frame does not.
        QCOMPARE(bar->value() > 0, where != "frame");
    }

    void a_press_that_leaves_a_typed_order_picks_the_cell_of_the_resized_grid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("scrolledRight");
        QTest::addColumn<QPoint>("shownBefore");
        QTest::addColumn<QString>("order");
        // While 1 is typed the grid has a single cell and (1, 1) is empty area. Leaving the box
        // raises the order to 2, and the same point then lies on a cell.
        QTest::newRow("order 1 grows to 2 under a press right of the lone cell") << "1" << false << QPoint(1, 1) << "2";
        // Column 20 is gone at order 18, so the press cannot keep the cell it aimed at and takes
        // the one now under the pointer.
        QTest::newRow("order 25 shrinks to 18 under a press on a scrolled cell")
            << "25" << true << QPoint(20, 1) << "18";
    }
    void a_press_that_leaves_a_typed_order_picks_the_cell_of_the_resized_grid()
    {
        QFETCH(QString, typed);
        QFETCH(bool, scrolledRight);
        QFETCH(QPoint, shownBefore);
        QFETCH(QString, order);
        // The probe for the check that has to run before the move.
        grid()->setCell(0, 0, QStringLiteral("1.5"));
        form->spnOrder->setFocus(Qt::TabFocusReason);
        typeText(typed);
        if (scrolledRight)
            grid()->horizontalScrollBar()->setValue(grid()->horizontalScrollBar()->maximum());
        // Taken before the press, while the old order and scroll position still hold, as a user
        // would aim.
        const QPoint at = grid()->cellRect(shownBefore.x(), shownBefore.y()).center();

        // A press without its release, so that the state in between can be compared before the
        // button goes up.
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, at);

        // The box was left first; the press then went, after one check, to
        // the cell under the pointer in the grid of the new order.
        QCOMPARE(form->spnOrder->text(), order);
        QCOMPARE(grid()->horizontalScrollBar()->value(), 0);
        // With the grid scrolled back to 0 the point itself gives the cell: 40 / 27 is 1, so x =
        // 40 lies in column 1.
        QCOMPARE(current(), QPoint(at.x() / 27, at.y() / 27));
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("1,5"));
        // The editor has to be laid over the cell in the new layout, not where that cell was
        // before the resize.
        QCOMPARE(editor()->geometry(), grid()->cellRect(current().x(), current().y()));
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    // --- The wheel ------------------------------------------------------------------

    void a_notch_towards_the_user_lowers_the_order_then_moves_a_row_down()
    {
        // 120 is one notch in Qt's units, and a negative value turns towards the user. One notch
        // has two effects: order 3 becomes 2, and the current cell goes from row 0 to row 1.
        turnWheel(grid()->viewport(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(current(), QPoint(0, 1));
    }

    void lowering_the_order_from_the_last_cell_moves_it_diagonally()
    {
        form->spnOrder->setValue(5);
        grid()->setCurrentCell(4, 4);
        // At order 4 the cell (4, 4) no longer exists, so the current cell is brought back to the
        // last one, (3, 3), and the step down does not go past it.
        turnWheel(grid()->viewport(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("4"));
        QCOMPARE(current(), QPoint(3, 3));
        QCOMPARE(editor()->geometry(), grid()->cellRect(3, 3));
    }

    void a_fine_wheel_changes_the_order_on_every_third_message()
    {
        QStringList orders;
        // Three messages of 40 add up to one notch of 120, so the order rises at the third and the
        // sixth. The part left over has to be kept between messages; rounding each alone would
        // never change the order.
        for (int i = 0; i < 6; ++i) {
            turnWheel(grid()->viewport(), 40);
            orders.append(form->spnOrder->text());
        }
        QCOMPARE(orders, (QStringList{"3", "3", "4", "4", "4", "5"}));
    }

    void the_wheel_changes_nothing_while_the_order_box_has_the_focus()
    {
        // The wheel is tried over both widgets: with the focus in the box, neither the grid nor
        // the box itself may react.
        form->spnOrder->setFocus(Qt::TabFocusReason);
        turnWheel(grid()->viewport(), -120);
        turnWheel(form->spnOrder->lineEdit(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(current(), QPoint(0, 0));
    }

    void the_wheel_over_the_window_reaches_the_focused_grid()
    {
        // The label has no use for the wheel, but the grid has the focus, so a notch away from the
        // user raises the order from 3 to 4.
        turnWheel(form->Label2, 120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("4"));
        QCOMPARE(grid()->rowCount(), 4);
    }

    // --- Cut cells --------------------------------------------------------------------

    void a_cut_cell_shows_its_whole_text_in_a_tooltip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("current"); // over the cell editor rather than a drawn cell
        QTest::addColumn<bool>("shown");
        QTest::newRow("1000 shows as 100") << "1000" << false << true;
        QTest::newRow("a text that fits") << "12" << false << false;
        QTest::newRow("an empty cell") << "" << false << false;
        // Tooltips render HTML when the text looks like it, so the cell's text has to be escaped
        // to appear with its tags.
        QTest::newRow("markup is shown as typed") << "<b>1</b>" << false << true;
        QTest::newRow("the cell being edited, cut") << "123456" << true << true;
        QTest::newRow("the cell being edited, whole") << "7" << true << false;
    }
    void a_cut_cell_shows_its_whole_text_in_a_tooltip()
    {
        QFETCH(QString, text);
        QFETCH(bool, current);
        QFETCH(bool, shown);
        // The tooltip is global and hides with a delay, so one from the row before could pass for
        // this one's unless it is waited out.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // (0, 0) is current and covered by the editor, which must answer for it; (1, 2) is drawn
        // by the grid.
        const QPoint cell = current ? QPoint(0, 0) : QPoint(1, 2);
        grid()->setCell(cell.x(), cell.y(), text);
        QWidget* over = current ? static_cast<QWidget*>(editor()->viewport()) : grid()->viewport();
        const QPoint at = current ? QPoint(3, 3) : grid()->cellRect(cell.x(), cell.y()).center();

        // Sent directly, so the test does not wait for the pointer to rest.
        QHelpEvent help(QEvent::ToolTip, at, over->mapToGlobal(at));
        QApplication::sendEvent(over, &help);

        if (shown) {
            QVERIFY(QToolTip::isVisible());
            // Compared in escaped form: <b>1</b> has to be there as &lt;b&gt;1&lt;/b&gt;.
            QVERIFY2(QToolTip::text().contains(text.toHtmlEscaped()), qPrintable(QToolTip::text()));
        } else {
            // Waits, since a tooltip may take a moment to go.
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }

    void a_tooltip_shows_no_more_than_a_few_lines_of_a_huge_cell()
    {
        // 1048576 digits, of which the tooltip shows 500 and an ellipsis. The bound of 1000 below
        // leaves room for markup around them.
        grid()->setCell(1, 1, QString(1 << 20, u'7'));
        const QPoint at = grid()->cellRect(1, 1).center();
        QHelpEvent help(QEvent::ToolTip, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &help);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(QString(500, u'7') + u'…'));
        QVERIFY(QToolTip::text().size() < 1000);
    }
};

// As Q_OBJECT is used in a source file, the moc output has to be included after the class.
KVADRIK_UI_TEST_MAIN(TForm1GridTest)
#include "tform1_grid_test.moc"
