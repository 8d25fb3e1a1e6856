// The grid under the mouse and the wheel: a press that enters the editor, one
// that selects another cell, one that moves nothing and hides the editor until
// its release, a double click; the wheel's notches, its steps and where it is
// taken.
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "tests/ui/stringgridfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/stringgrid.h"

using kvadrik::testing::cellName;
using kvadrik::testing::StringGridFixture;
using kvadrik::testing::turnWheel;
using kvadrik::testing::typeText;

// Presses buttons and turns the wheel over the grid, its editor and another control, then reads
// the log, the focus, the editor's visibility and the current cell. A press on another cell with
// the left button does its work at once, while a press that moves nothing leaves the editor hidden
// until the release, so such a press has to be paired with one. Wheel deltas add up across
// messages, and each full notch is reported to a handler before the row move that it causes.
class StringGridMouseTest : public QObject, private StringGridFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- Mouse ------------------------------------------------------------------

    void a_press_on_the_current_cell_only_enters_the_editor()
    {
        grid->setCell(0, 0, QStringLiteral("1.5"));
        // Takes the focus away so that the press has something to bring back. The log is cleared
        // after this, which also drops the load made by the write.
        other->setFocus();
        log.clear();
        // The editor covers the current cell, so a press there lands on the editor's viewport and
        // not on the grid's.
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(3, 10));
        QVERIFY(log.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
    }

    void a_press_on_the_current_cells_grid_line_also_enters_the_editor()
    {
        other->setFocus();
        const QRect rect = grid->cellRect(0, 0);
        // QRect::right() is the last pixel inside the cell, so one more is the first pixel that
        // the editor does not cover. The grid gets this press itself and has to count it as the
        // current cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(rect.right() + 1, rect.center().y()));
        QVERIFY(log.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    void a_press_on_another_cell_writes_back_checks_once_and_moves()
    {
        // Logs in the same form as the other load entries and adds a filter, so that the editor's
        // "1,5" can be told from the cell's "1.5" when the write-back is checked.
        grid->onGetEditText = [this](int col, int row, QString& value) {
            log.append(QStringLiteral("load %1").arg(cellName(col, row)));
            value.replace('.', ',');
        };
        grid->setCell(0, 0, QStringLiteral("1.5"));
        other->setFocus();
        log.clear();

        // Only a press, with the release sent later, so the checks that follow show that the move
        // does not wait for the button to come up.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));

        // Written back before the check, so the check saw the editor's text.
        QCOMPARE(checkedTexts, QStringList{"1,5"});
        QCOMPARE(log, (QStringList{"select (2,1) from (0,0)", "load (2,1)"}));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 1));
        QVERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        // The release after a completed move must not load again; the reload on release belongs to
        // presses that hid the editor.
        QCOMPARE(eventsOf("load").size(), 1);
    }

    void a_press_that_moves_nothing_hides_the_editor_until_release_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("left button below the square") << int(Qt::LeftButton) << QPoint(40, 200);
        QTest::newRow("left button right of the square") << int(Qt::LeftButton) << QPoint(200, 10);
        // The right and middle buttons do not select, so a press on a cell with them is treated
        // like one outside the cells.
        QTest::newRow("right button on another cell") << int(Qt::RightButton) << QPoint(40, 40);
        QTest::newRow("middle button on another cell") << int(Qt::MiddleButton) << QPoint(40, 40);
    }
    void a_press_that_moves_nothing_hides_the_editor_until_release()
    {
        QFETCH(int, button);
        QFETCH(QPoint, at);
        // Gives the cell a typed text, so that the reload at the release would show whether hiding
        // the editor lost it.
        typeText(QStringLiteral("7"));
        log.clear();

        QTest::mousePress(grid->viewport(), Qt::MouseButton(button), {}, at);
        // While the button is down the editor is hidden and the grid itself holds the focus, with
        // nothing checked or loaded yet.
        QVERIFY(!editor()->isVisible());
        QVERIFY(log.isEmpty());
        QCOMPARE(QApplication::focusWidget(), grid);

        QTest::mouseRelease(grid->viewport(), Qt::MouseButton(button), {}, at);
        // The release loads the current cell again without asking the selection handler, since no
        // other cell was chosen.
        QCOMPARE(log, QStringList{"load (0,0)"});
        QVERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("7"));
    }

    // Through the window the press lands on the editor first, which passes
    // the middle button on to the grid where there is no selection to paste
    // (offscreen among them); the release must reach the grid as well. On the
    // editor's margins (beside its text area) the pressed widget is the
    // editor itself, which the toolkit forgets when it hides: that release
    // reaches no widget at all.
    void a_middle_press_on_the_editor_hides_it_until_release_data()
    {
        QTest::addColumn<bool>("onMargin");
        QTest::newRow("on its text") << false;
        QTest::newRow("on its margin") << true;
    }
    void a_middle_press_on_the_editor_hides_it_until_release()
    {
        QFETCH(bool, onMargin);
        typeText(QStringLiteral("7"));
        const QRect text = editor()->viewport()->geometry();
        // Without a margin the point at x = 0 would lie on the text area, and the second row would
        // only repeat the first.
        QVERIFY(text.left() > 0);
        // The press is sent to the window, so the point has to be in the window's coordinates and
        // not in the editor's.
        const QPoint at = editor()->mapTo(window.get(), onMargin ? QPoint(0, text.center().y()) : text.center());

        // Going through the window handle lets Qt choose the receiving widget and remember it for
        // the release, which a press sent straight to a widget would bypass.
        QTest::mousePress(window->windowHandle(), Qt::MiddleButton, {}, at);
        QVERIFY(!editor()->isVisible());
        QTest::mouseRelease(window->windowHandle(), Qt::MiddleButton, {}, at);
        // Waits with the event loop running, because the editor need not be back by the time the
        // release call returns.
        QTRY_VERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("7"));
    }

    void a_double_click_lands_its_second_press_in_the_editor()
    {
        // Qt sends both presses to the widget given here. By the second one (1,1) is already
        // current, so the selection handler is asked only once.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 1));
        QCOMPARE(eventsOf("select").size(), 1);
    }

    void a_character_typed_while_the_grid_itself_has_the_focus_goes_into_the_editor()
    {
        grid->setCell(0, 0, QStringLiteral("3"));
        // A button held down below the square keeps the editor hidden.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        // Confirms the premise: the hidden editor does not have the focus when the character is
        // typed.
        QCOMPARE(QApplication::focusWidget(), grid);
        log.clear();
        typeText(QStringLiteral("8"));
        // The 8 replaces the 3, as typing over a wholly selected text does; a character merely
        // added would give "38" or "83".
        QCOMPARE(grid->cell(0, 0), QStringLiteral("8"));
        QCOMPARE(eventsOf("key").size(), 1);
        QCOMPARE(QApplication::focusWidget(), editor());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        // The release still follows the typing and must not bring the old text back.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("8"));
    }

    // --- Wheel --------------------------------------------------------------------

    void the_wheel_steps_once_its_deltas_add_up_to_a_notch_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QStringList>("stepsAfterEach");
        // Qt counts 120 units to a wheel notch. Each string lists the steps made by one message, U
        // for up and D for down, and is empty when the sum has not reached a notch.
        QTest::newRow("a notch away is one step up") << QList<int>{120} << QStringList{"U"};
        QTest::newRow("a notch towards is one step down") << QList<int>{-120} << QStringList{"D"};
        QTest::newRow("two notches at once are two steps") << QList<int>{240} << QStringList{"UU"};
        // 40 + 40 + 40 reaches 120 at the third message and leaves nothing over, so the pattern
        // repeats.
        QTest::newRow("a fine wheel of 40 steps every third message")
            << QList<int>{40, 40, 40, 40, 40, 40} << QStringList{"", "", "U", "", "", "U"};
        QTest::newRow("a fine wheel towards steps down every third message")
            << QList<int>{-40, -40, -40} << QStringList{"", "", "D"};
        // 60 - 60 is 0, so two more messages of 60 are needed before the first step.
        QTest::newRow("opposite movements cancel") << QList<int>{60, -60, 60, 60} << QStringList{"", "", "", "U"};
        // -150 makes one step and leaves -30, and -30 - 90 is -120, the second step. With the
        // remainder dropped the second message would reach only -90, and with its sign lost only
        // -60.
        QTest::newRow("the remainder keeps its sign") << QList<int>{-150, -90} << QStringList{"D", "D"};
    }
    void the_wheel_steps_once_its_deltas_add_up_to_a_notch()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QStringList, stepsAfterEach);
        QStringList steps;
        for (int delta : deltas) {
            // Cleared for each message so that steps are credited to the right one, while the grid
            // and its remainder carry on through the loop.
            log.clear();
            turnWheel(grid->viewport(), delta);
            QString made;
            // The row moves caused by the steps are logged too, so only the wheel entries are
            // counted.
            for (const QString& entry : log)
                if (entry.startsWith("wheel"))
                    made += entry == "wheel up" ? "U" : "D";
            steps.append(made);
        }
        QCOMPARE(steps, stepsAfterEach);
    }

    void a_wheel_step_then_moves_one_row_unless_at_the_edge_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("toRow");
        QTest::newRow("down moves one row down") << 1 << -120 << 2;
        QTest::newRow("down in the last row stays") << 2 << -120 << 2;
        QTest::newRow("up moves one row up") << 1 << 120 << 0;
        QTest::newRow("up in row 0 stays") << 0 << 120 << 0;
    }
    void a_wheel_step_then_moves_one_row_unless_at_the_edge()
    {
        QFETCH(int, fromRow);
        QFETCH(int, delta);
        QFETCH(int, toRow);
        start(3, 1, fromRow);
        turnWheel(grid->viewport(), delta);
        QCOMPARE(grid->row(), toRow);
        QCOMPARE(grid->col(), 1);
        // The wheel entry comes first even in the edge rows, so the handler is asked before the
        // grid looks at whether a row is left to go to.
        QCOMPARE(log.first(), delta < 0 ? QStringLiteral("wheel down") : QStringLiteral("wheel up"));
        QCOMPARE(eventsOf("select").size(), fromRow == toRow ? 0 : 1);
    }

    void a_handled_wheel_step_makes_no_row_move()
    {
        // Setting handled to true takes the place of the grid's own step, so the row stays 0.
        grid->onMouseWheelDown = [](Qt::KeyboardModifiers, QPoint, bool& handled) { handled = true; };
        turnWheel(grid->viewport(), -120);
        QCOMPARE(grid->row(), 0);
    }

    void the_wheel_does_nothing_while_another_control_has_the_focus()
    {
        // With 25 rows there is somewhere to go. The scroll bar is read as well, because a scroll
        // area moves its contents on a wheel event by default, without changing the current cell.
        start(25, 0, 0);
        other->setFocus();
        turnWheel(grid->viewport(), -120);
        // The editor is a widget with wheel handling of its own, so it is tried separately from
        // the grid's viewport.
        turnWheel(editor()->viewport(), -120);
        QVERIFY(log.isEmpty());
        QCOMPARE(grid->row(), 0);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }

    void the_wheel_anywhere_in_the_window_goes_to_the_focused_grid()
    {
        // The message is sent to the other control while the focus is still where setUp left it,
        // in the grid, and one notch down brings the full sequence of step, check and load.
        turnWheel(other, -120);
        QCOMPARE(log, (QStringList{"wheel down", "select (0,1) from (0,0)", "load (0,1)"}));
    }
};

KVADRIK_UI_TEST_MAIN(StringGridMouseTest)
#include "stringgrid_mouse_test.moc"
