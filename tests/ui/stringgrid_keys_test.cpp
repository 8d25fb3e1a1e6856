// The grid's keys: the table of moves, which keys the cell editor keeps for
// its text and which go to the grid, a key-down the handler consumes, the
// grid's own key-down sent from outside, and errors in the key handler.
#include <stdexcept>

#include <QApplication>
#include <QPoint>
#include <QTest>

#include "tests/ui/boxrecorder.h"
#include "tests/ui/stringgridfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/stringgrid.h"

using kvadrik::testing::AfterLoad;
using kvadrik::testing::AtEndUnselected;
using kvadrik::testing::AtStart;
using kvadrik::testing::BoxRecorder;
using kvadrik::testing::Caret;
using kvadrik::testing::InMiddle;
using kvadrik::testing::StringGridFixture;
using kvadrik::testing::TailSelected;
using kvadrik::testing::caretAtEndUnselected;
using kvadrik::testing::cellName;
using kvadrik::testing::pressKey;
using kvadrik::testing::typeText;

// Presses keys in a grid and checks where the current cell, the block's anchor, the text and the
// log end up. A key is first reported to the key handler, which can consume it by setting it to
// zero; after that it either acts on the editor's text or moves the current cell. The move table
// covers the targets, and the caret table covers which of the two takes the key. Cells are written
// as (column, row), both counted from 0, and the first argument of start is the number of columns
// and of rows. The last tests let the handler throw and count the boxes shown.
class StringGridKeysTest : public QObject, private StringGridFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- Moves by key ---------------------------------------------------------

    void keys_move_the_current_cell_as_the_move_table_says_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("anchor");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // Fills the anchor column with the target as well, since a move that widens no block takes
        // the anchor along. Rows in which the two differ have to be added without this helper.
        auto row = [](const char* name, int n, QPoint from, int key, int modifiers, QPoint to) {
            QTest::newRow(name) << n << from << key << modifiers << to << to;
        };
        row("tab goes to the next column", 3, {0, 0}, Qt::Key_Tab, none, {1, 0});
        // In a grid of 3 the last column is 2, so Tab from (2,0) wraps to the start of row 1.
        row("tab after the last column goes to the next row", 3, {2, 0}, Qt::Key_Tab, none, {0, 1});
        // There is no row after (2,2), so the move wraps round the whole grid; Shift+Tab from
        // (0,0) is its mirror.
        row("tab after the last cell goes to the first", 3, {2, 2}, Qt::Key_Tab, none, {0, 0});
        row("shift tab goes to the previous column", 3, {1, 1}, Qt::Key_Tab, shift, {0, 1});
        row("shift tab before column 0 goes to the previous row's end", 3, {0, 1}, Qt::Key_Tab, shift, {2, 0});
        row("shift tab before the first cell goes to the last", 3, {0, 0}, Qt::Key_Tab, shift, {2, 2});
        // Qt delivers Shift and Tab from a keyboard as Key_Backtab, so this code has to reach the
        // same cell as Key_Tab with Shift.
        row("backtab moves as shift tab", 3, {1, 1}, Qt::Key_Backtab, shift, {0, 1});
        // A target equal to the start also makes the test demand that no select entry was logged.
        row("ctrl tab does not move", 3, {1, 1}, Qt::Key_Tab, ctrl, {1, 1});
        row("up goes one row up", 3, {1, 1}, Qt::Key_Up, none, {1, 0});
        row("up in row 0 does not move", 3, {1, 0}, Qt::Key_Up, none, {1, 0});
        row("down goes one row down", 3, {1, 1}, Qt::Key_Down, none, {1, 2});
        row("down in the last row does not move", 3, {1, 2}, Qt::Key_Down, none, {1, 2});
        // Left and Home go to the grid only when no text stands before the caret, so the rows for
        // these keys without Ctrl rely on the starting cell being empty.
        row("left goes one column left", 3, {1, 1}, Qt::Key_Left, none, {0, 1});
        row("left in column 0 does not move", 3, {0, 1}, Qt::Key_Left, none, {0, 1});
        row("right goes one column right", 3, {1, 1}, Qt::Key_Right, none, {2, 1});
        row("right in the last column does not move", 3, {2, 1}, Qt::Key_Right, none, {2, 1});
        // A page is n-1 rows, here 4, so row 0 leads exactly to row 4.
        row("page down goes n-1 rows down", 5, {2, 0}, Qt::Key_PageDown, none, {2, 4});
        // Row 2 plus a page of 4 would be row 6, which is held at the last row, 4.
        row("page down stops at the last row", 5, {2, 2}, Qt::Key_PageDown, none, {2, 4});
        // Row 3 less a page of 4 would be row -1, which is held at 0.
        row("page up stops at row 0", 5, {2, 3}, Qt::Key_PageUp, none, {2, 0});
        row("home goes to column 0", 5, {3, 2}, Qt::Key_Home, none, {0, 2});
        row("end goes to the last column", 5, {1, 2}, Qt::Key_End, none, {4, 2});
        row("ctrl home goes to the first cell", 5, {3, 3}, Qt::Key_Home, ctrl, {0, 0});
        row("ctrl end goes to the last cell", 5, {1, 1}, Qt::Key_End, ctrl, {4, 4});
        row("ctrl page up goes to row 0", 5, {3, 3}, Qt::Key_PageUp, ctrl, {3, 0});
        row("ctrl page down goes to the last row", 5, {1, 1}, Qt::Key_PageDown, ctrl, {1, 4});
        // Column 3 less 4 would be -1, so the move ends in column 0; to the right, column 1 plus 4
        // is held at 4.
        row("ctrl left goes n-1 columns left to the edge", 5, {3, 2}, Qt::Key_Left, ctrl, {0, 2});
        row("ctrl right goes n-1 columns right to the edge", 5, {1, 2}, Qt::Key_Right, ctrl, {4, 2});
        row("ctrl up does not move", 5, {2, 2}, Qt::Key_Up, ctrl, {2, 2});
        row("ctrl down does not move", 5, {2, 2}, Qt::Key_Down, ctrl, {2, 2});
        // Added without the helper because the anchor stays at (1,1) while the current cell goes
        // on to (1,2).
        QTest::newRow("shift down widens the block")
            << 3 << QPoint(1, 1) << int(Qt::Key_Down) << shift << QPoint(1, 2) << QPoint(1, 1);
        QTest::newRow("shift right widens the block")
            << 3 << QPoint(1, 1) << int(Qt::Key_Right) << shift << QPoint(2, 1) << QPoint(1, 1);
        // The page of 4 is cut short at row 0 and the anchor stays in row 3, so the block spans
        // rows 0 to 3.
        QTest::newRow("shift page up widens the block")
            << 5 << QPoint(1, 3) << int(Qt::Key_PageUp) << shift << QPoint(1, 0) << QPoint(1, 3);
    }
    void keys_move_the_current_cell_as_the_move_table_says()
    {
        QFETCH(int, n);
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        QFETCH(QPoint, anchor);
        start(n, from.x(), from.y());

        pressKey(key, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(QPoint(grid->col(), grid->row()), to);
        QCOMPARE(QPoint(grid->anchorCol(), grid->anchorRow()), anchor);
        // The handler is told of Backtab as Tab, so the expected code is translated; the other
        // keys are reported as they were pressed.
        const int reported = key == Qt::Key_Backtab ? int(Qt::Key_Tab) : key;
        QCOMPARE(eventsOf("key"), QStringList{QStringLiteral("key %1").arg(reported)});
        const QStringList selects = eventsOf("select");
        // A key that ends on the same cell must not ask the selection handler at all, so an
        // unexpected entry is printed on failure.
        if (to == from) {
            QVERIFY2(selects.isEmpty(), qPrintable(selects.join("; ")));
        } else {
            // One exact entry shows that the check ran once and that the old cell was still
            // current when it did.
            QCOMPARE(
                selects,
                QStringList{
                    QStringLiteral("select %1 from %2").arg(cellName(to.x(), to.y()), cellName(from.x(), from.y()))});
        }
        // Checked for the rows without a move too: the editor has to cover the current cell
        // exactly and keep the focus.
        QCOMPARE(editor()->geometry(), grid->cellRect(to.x(), to.y()));
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    void a_plain_move_after_a_shift_move_collapses_the_block()
    {
        start(3, 1, 1);
        // Leaves the anchor at (1,1) and the current cell at (1,2). The Tab that follows counts
        // from the current cell, so it reaches (2,2) and brings the anchor there.
        pressKey(Qt::Key_Down, Qt::ShiftModifier);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 2));
        QCOMPARE(QPoint(grid->anchorCol(), grid->anchorRow()), QPoint(2, 2));
        // Makes a second block, current (2,1) with its anchor at (2,2). Shift with Tab means
        // backwards and does not widen, so the next key collapses the block onto (1,1).
        pressKey(Qt::Key_Up, Qt::ShiftModifier);
        pressKey(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 1));
        QCOMPARE(QPoint(grid->anchorCol(), grid->anchorRow()), QPoint(1, 1));
    }

    // --- Which keys the editor keeps ------------------------------------------

    void caret_keys_leave_the_text_only_from_its_edge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("moves");
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        // A text just loaded is wholly selected and counts as the right edge only: Right and End
        // leave the cell, while Left and Home in the next rows stay in the text.
        QTest::newRow("right right after a load moves") << "12" << int(AfterLoad) << int(Qt::Key_Right) << none << true;
        QTest::newRow("end right after a load moves") << "12" << int(AfterLoad) << int(Qt::Key_End) << none << true;
        QTest::newRow("left right after a load stays in the text")
            << "12" << int(AfterLoad) << int(Qt::Key_Left) << none << false;
        QTest::newRow("home right after a load stays in the text")
            << "12" << int(AfterLoad) << int(Qt::Key_Home) << none << false;
        QTest::newRow("left with the caret at the start moves")
            << "12" << int(AtStart) << int(Qt::Key_Left) << none << true;
        QTest::newRow("home with the caret at the start moves")
            << "12" << int(AtStart) << int(Qt::Key_Home) << none << true;
        QTest::newRow("right with the caret at the start stays")
            << "12" << int(AtStart) << int(Qt::Key_Right) << none << false;
        QTest::newRow("left with the caret inside stays")
            << "1234" << int(InMiddle) << int(Qt::Key_Left) << none << false;
        QTest::newRow("right with the caret inside stays")
            << "1234" << int(InMiddle) << int(Qt::Key_Right) << none << false;
        QTest::newRow("end with the caret inside stays")
            << "1234" << int(InMiddle) << int(Qt::Key_End) << none << false;
        QTest::newRow("right with the caret at the end moves")
            << "12" << int(AtEndUnselected) << int(Qt::Key_Right) << none << true;
        // A partial selection is no edge, unlike the whole selection after a load, so Right still
        // belongs to the text.
        QTest::newRow("right with part of the text selected stays")
            << "1234" << int(TailSelected) << int(Qt::Key_Right) << none << false;
        // With Ctrl the caret's place does not matter. From column 1 of 3 the move of two columns
        // stops at column 0.
        QTest::newRow("ctrl left with the caret inside moves")
            << "1234" << int(InMiddle) << int(Qt::Key_Left) << ctrl << true;
        QTest::newRow("ctrl right with the caret inside moves")
            << "1234" << int(InMiddle) << int(Qt::Key_Right) << ctrl << true;
        QTest::newRow("ctrl home with the caret inside moves")
            << "1234" << int(InMiddle) << int(Qt::Key_Home) << ctrl << true;
        // In an empty text the caret is at both edges at once, so Left leaves here although it
        // stays in a loaded "12".
        QTest::newRow("left in an empty cell moves") << "" << int(AfterLoad) << int(Qt::Key_Left) << none << true;
        QTest::newRow("home in an empty cell moves") << "" << int(AfterLoad) << int(Qt::Key_Home) << none << true;
        // Up and Page Down leave from any caret position, as no edge is asked for.
        QTest::newRow("up with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_Up) << none << true;
        QTest::newRow("page down with the caret inside moves")
            << "1234" << int(InMiddle) << int(Qt::Key_PageDown) << none << true;
    }
    void caret_keys_leave_the_text_only_from_its_edge()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, moves);
        // The middle cell of a 3 by 3 grid has a neighbour on every side, so a key that does not
        // move was kept by the text and not stopped by the grid's edge.
        start(3, 1, 1);
        // Writing the current cell reloads the editor, so the caret can be placed only afterwards.
        grid->setCell(1, 1, text);
        setCaret(Caret(caret));
        log.clear();

        pressKey(key, Qt::KeyboardModifiers(modifiers));

        // Any other cell counts as a move; the exact target is left to the move table.
        QCOMPARE(grid->col() != 1 || grid->row() != 1, moves);
        // The key is reported once whether the text or the grid takes it, while the selection
        // handler is asked only for a move.
        QCOMPARE(eventsOf("key").size(), 1);
        QCOMPARE(eventsOf("select").size(), moves ? 1 : 0);
        QCOMPARE(grid->cell(1, 1), text);
    }

    void keys_the_grid_swallows_change_neither_text_nor_cell_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("insert") << int(Qt::Key_Insert) << int(Qt::NoModifier);
        QTest::newRow("ctrl delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier);
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void keys_the_grid_swallows_change_neither_text_nor_cell()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        start(3, 1, 1);
        // Two words with the caret before the first: a Ctrl+Delete that got through to the text
        // editor would erase a word, and the text comparison would show it.
        grid->setCell(1, 1, QStringLiteral("12 34"));
        setCaret(AtStart);
        log.clear();

        pressKey(key, Qt::KeyboardModifiers(modifiers));

        // The whole log is compared, so the handler hears of the key but no select or load may
        // follow.
        QCOMPARE(log, QStringList{QStringLiteral("key %1").arg(key)});
        QCOMPARE(editor()->toPlainText(), QStringLiteral("12 34"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("12 34"));
        QCOMPARE(editor()->textCursor().position(), 0);
    }

    void f2_puts_the_caret_at_the_end_with_nothing_selected()
    {
        grid->setCell(0, 0, QStringLiteral("123"));
        // Confirms the starting state, so that the later check can pass only if F2 changed it.
        QVERIFY(wholeTextSelected());
        pressKey(Qt::Key_F2);
        QVERIFY(caretAtEndUnselected(*editor()));
        QCOMPARE(eventsOf("key").size(), 1);
    }

    void a_handler_that_zeroes_the_key_stops_the_move_and_the_typing()
    {
        // Takes over the logging as well, because the count at the end needs it. The key is logged
        // before it is zeroed; the other way round both entries would read "key 0".
        grid->onKeyDown = [this](int& k, Qt::KeyboardModifiers) {
            log.append(QStringLiteral("key %1").arg(k));
            k = 0;
        };
        typeText(QStringLiteral("5"));
        pressKey(Qt::Key_Tab);
        // The digit passes through the same handler as Tab, so zeroing it keeps it out of the
        // text.
        QCOMPARE(grid->cell(0, 0), QString());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        QCOMPARE(eventsOf("key").size(), 2);
    }

    void send_key_down_moves_as_a_tab_pressed_in_the_grid_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        // The start is (1,1) in a grid of 3, so one step forward is column 2 and one step back is
        // column 0, both in row 1.
        QTest::newRow("plain tab goes forward") << int(Qt::NoModifier) << QPoint(2, 1);
        QTest::newRow("shift goes backward") << int(Qt::ShiftModifier) << QPoint(0, 1);
        QTest::newRow("ctrl does not move") << int(Qt::ControlModifier) << QPoint(1, 1);
    }
    void send_key_down_moves_as_a_tab_pressed_in_the_grid()
    {
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        start(3, 1, 1);
        // Calls the grid directly instead of pressing a key, and still expects the handler to be
        // asked, as the log entry shows.
        grid->sendKeyDown(Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(grid->col(), grid->row()), to);
        QCOMPARE(eventsOf("key"), QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Tab))});
    }

    // --- Errors from handlers -----------------------------------------------------

    void an_error_in_a_key_handler_abandons_the_move_and_is_reported_once()
    {
        // Made before the key is pressed, so that it is in place when the error is reported.
        BoxRecorder boxes;
        // Qt does not support exceptions that leave an event handler, so the error has to end
        // inside the grid, here as a single box and with no move to (1,0).
        grid->onKeyDown = [](int&, Qt::KeyboardModifiers) { throw std::runtime_error("broken"); };
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void an_error_in_the_enter_handler_still_toggles_the_selection()
    {
        BoxRecorder boxes;
        // The load selects "12" wholly, so the toggle expected from Enter is the one that
        // deselects.
        grid->setCell(0, 0, QStringLiteral("12"));
        grid->onKeyDown = [](int&, Qt::KeyboardModifiers) { throw std::runtime_error("broken"); };
        pressKey(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1);
        // Unlike the move abandoned in the test above, Enter's own action goes ahead after the
        // error.
        QVERIFY(caretAtEndUnselected(*editor()));
    }
};

KVADRIK_UI_TEST_MAIN(StringGridKeysTest)
#include "stringgrid_keys_test.moc"
