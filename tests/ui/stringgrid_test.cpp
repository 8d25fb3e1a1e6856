// The grid on its own, in a small window beside a line edit that can take the
// focus from it, with every event recorded: the key table and the moves, the
// cell editor (load, commit, write-back, the Enter toggle), the mouse, the
// order of events, the counts, the wheel and what assistive technology sees.
#include <climits>
#include <memory>
#include <stdexcept>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "boxrecorder.h"
#include "controls/stringgrid.h"
#include "uitestmain.h"
#include "userinput.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::caretAtEndUnselected;
using kvadrik::testing::pressKey;
using kvadrik::testing::turnWheel;
using kvadrik::testing::typeText;
using kvadrik::ui::StringGrid;

namespace {

// Drives a StringGrid with synthesised keys, clicks and wheel turns, and compares its cells, its
// editor and the recorded events with what is expected. Handlers installed before a test append
// one line per event to a shared log, which tests usually clear after their set-up so that only
// the input under test is left in it. A test that replaces a handler loses that recording unless
// its own lambda appends to the log. Slots ending in _data fill a table, and the slot of the same
// name without the ending runs once per row.
QString cellName(int col, int row)
{
    return QStringLiteral("(%1,%2)").arg(col).arg(row);
}

// A paint device that draws nothing and counts the characters laid out on it.
class TextCountingDevice : public QPaintDevice {
public:
    // The size given here is reported through metric() as the device's extent, so it should match
    // the widget that is rendered onto it.
    explicit TextCountingDevice(QSize size) : size_(size) {}
    // paintEngine() is const but has to return a pointer to a non-const engine, which is why
    // engine_ is mutable.
    QPaintEngine* paintEngine() const override { return &engine_; }
    qsizetype characters() const { return engine_.characters; }

protected:
    // The answers agree with each other at 96 dots per inch: 960 pixels are 10 inches, or 254 mm.
    // A width of 480 pixels gives 480 * 254 / 960 = 127 mm. Multiplying before dividing matters in
    // integer arithmetic, since 480 / 960 alone would be 0.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / 960;
        case PdmHeightMM: return size_.height() * 254 / 960;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        // The same ratio of 1 in the fixed-point form Qt uses for fractional ratios, so it has to
        // agree with the case above.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 96; // the dpi metrics
        }
    }

private:
    struct Engine : QPaintEngine {
        // Claiming all features keeps QPainter from emulating missing ones by other drawing calls,
        // so text arrives in drawTextItem, where it is counted.
        Engine() : QPaintEngine(AllFeatures) {}
        // Returning false here would make QPainter::begin fail, and nothing would be counted.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // Counts the UTF-16 units of the items handed over, wherever they would land. The total
        // grows over the engine's life and is not reset by begin, so a second rendering needs a
        // new device.
        void drawTextItem(const QPointF&, const QTextItem& item) override
        {
            characters += item.text().size();
        }
        Type type() const override { return User; }
        qsizetype characters = 0;
    };
    mutable Engine engine_;
    QSize size_;
};

// How the editor's caret and selection are set before a key.
enum Caret { AfterLoad, AtStart, InMiddle, AtEndUnselected, TailSelected };

} // namespace

// Qt Test runs all the slots on one object, with init before and cleanup after each test and each
// data row. The members are therefore filled again in init and do not carry results from one row
// to the next.
class StringGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window;
    // A child of window, as is the line edit, so both are deleted with it. The pointers are good
    // from init until cleanup.
    StringGrid* grid = nullptr;
    // Takes the focus away from the grid in tests where the grid has to act, or keep still,
    // without having it.
    QLineEdit* other = nullptr;
    // Every event, in order: "key 16777217", "select (1,0) from (0,0)",
    // "load (1,0)", "wheel down", "wheel up".
    QStringList log;
    // What the cell being checked held when the selection event came.
    QStringList checkedTexts;

    // The text edit that lies over the current cell. Tests compare its geometry with cellRect to
    // see that it has followed a move.
    QPlainTextEdit* editor() const { return grid->cellEditor(); }

    // Filters by the word an entry starts with and keeps the order. From "key 16777217", "select
    // (1,0) from (0,0)" and "load (1,0)", the prefix "load" leaves just the last.
    QStringList eventsOf(const QString& prefix) const
    {
        QStringList found;
        for (const QString& entry : log)
            if (entry.startsWith(prefix))
                found.append(entry);
        return found;
    }

    // Puts the current cell at (col, row) of an n × n grid and forgets the events.
    void start(int n, int col, int row)
    {
        // The counts are set before the cell, so that (col, row) already lies inside the grid when
        // it is made current.
        grid->setRowCount(n);
        grid->setColCount(n);
        grid->setCurrentCell(col, row);
        // The steps above can raise selection and load events of their own, which would otherwise
        // mix with those of the input under test.
        log.clear();
        checkedTexts.clear();
    }

    // Works on the text as it stands, so the cell must be filled first: writing the current cell
    // reloads the editor and selects everything again.
    void setCaret(Caret caret)
    {
        // textCursor() returns a copy. Moving it has no effect on the editor until setTextCursor
        // at the end.
        QTextCursor cursor = editor()->textCursor();
        const int length = editor()->toPlainText().size();
        switch (caret) {
        case AfterLoad:
            // Keeps the state the load left behind: the whole text selected with the caret at its
            // end, or just a caret if the text is empty.
            return;
        case AtStart:
            cursor.setPosition(0);
            break;
        case InMiddle:
            // For "1234" this is position 2, between the 2 and the 3, so neither edge of the text
            // is near enough to count.
            cursor.setPosition(length / 2);
            break;
        case AtEndUnselected:
            // Moving without KeepAnchor takes the anchor along and so drops the selection left by
            // the load.
            cursor.setPosition(length);
            break;
        case TailSelected:
            // The anchor is put at 1 and stays there while the caret goes to the end: in "1234"
            // this selects "234". The caret is then at the right edge, but the text is not wholly
            // selected. The text must hold at least two characters for anything to be selected.
            cursor.setPosition(1);
            cursor.setPosition(length, QTextCursor::KeepAnchor);
            break;
        }
        editor()->setTextCursor(cursor);
    }

    // False for an empty text, because there is nothing to select. It also asks for the caret at
    // the end of the selection, so a selection made backwards from the end does not pass.
    bool wholeTextSelected() const
    {
        const QTextCursor cursor = editor()->textCursor();
        return cursor.hasSelection() && cursor.selectionStart() == 0
               && cursor.selectionEnd() == editor()->toPlainText().size()
               && cursor.position() == cursor.selectionEnd();
    }

    // In the coordinates of the grid's viewport, which is the widget the simulated presses are
    // sent to.
    QPoint cellCentre(int col, int row) const { return grid->cellRect(col, row).center(); }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 520);
        grid = new StringGrid(window.get());
        // Without scroll bars this outer size leaves a viewport of 495 by 495, a figure the scroll
        // bar tests compare with. Changing it changes how many cells fit.
        grid->setGeometry(0, 0, 497, 497);
        other = new QLineEdit(window.get());
        // Starts at x = 510, right of the grid's 497 pixels, so the two do not overlap.
        other->setGeometry(510, 0, 80, 22);
        // The modifier keys' own key-downs are not recorded.
        grid->onKeyDown = [this](int& k, Qt::KeyboardModifiers) {
            if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta)
                log.append(QStringLiteral("key %1").arg(k));
        };
        grid->onSelectCell = [this](int col, int row, bool&) {
            // During the check col() and row() still give the cell being left, while the arguments
            // give the target. The entry relies on this to name both ends of the move. The bool is
            // left alone, so the move is not refused.
            log.append(QStringLiteral("select %1 from %2")
                           .arg(cellName(col, row), cellName(grid->col(), grid->row())));
            // Read at the time of the event, since the cell may be rewritten afterwards. It shows
            // whether the editor's text was written back before the check.
            checkedTexts.append(grid->cell(grid->col(), grid->row()));
        };
        // The text is passed by reference so that a handler can change what the editor shows. This
        // one only records the load.
        grid->onGetEditText = [this](int col, int row, QString&) {
            log.append(QStringLiteral("load %1").arg(cellName(col, row)));
        };
        // Leaves the last argument untouched, so the grid goes on to its own move by one row after
        // the event.
        grid->onMouseWheelDown = [this](Qt::KeyboardModifiers, QPoint, bool&) { log.append(QStringLiteral("wheel down")); };
        grid->onMouseWheelUp = [this](Qt::KeyboardModifiers, QPoint, bool&) { log.append(QStringLiteral("wheel up")); };
        window->show();
        window->activateWindow();
        // QApplication::focusWidget() gives a widget only while one of the application's windows
        // is active, so the focus checks would fail without this wait. If it times out, init has
        // failed and the test body is not run.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The grid hands the focus on to its cell editor, which the next check pins down. Keys
        // sent after this go to the editor first.
        grid->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), editor());
        // Drops whatever showing and focusing the grid recorded, so tests that do not clear the
        // log themselves can count from zero.
        log.clear();
        checkedTexts.clear();
    }
    // Deletes the grid and the line edit while log and checkedTexts still exist, as the handlers
    // capture this object and write to them.
    void cleanup() { window.reset(); }

    // --- Moves by key ---------------------------------------------------------

    void keys_move_the_current_cell_as_the_move_table_says_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Cells are points of (column, row). The anchor is the corner of the selected block
        // opposite the current cell and equals it when only one cell is selected.
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("anchor");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // Writes the target twice, because a move that does not widen the block takes the anchor
        // along. The int parameters also turn Qt's key enumerators into the int that the columns
        // were declared with; newRow's stream checks the type.
        auto row = [](const char* name, int n, QPoint from, int key, int modifiers, QPoint to) {
            QTest::newRow(name) << n << from << key << modifiers << to << to;
        };
        row("tab goes to the next column", 3, {0, 0}, Qt::Key_Tab, none, {1, 0});
        row("tab after the last column goes to the next row", 3, {2, 0}, Qt::Key_Tab, none, {0, 1});
        // The walk by Tab is a ring: row by row to (2,2) and then back to (0,0). The backward rows
        // below cross the same seam the other way.
        row("tab after the last cell goes to the first", 3, {2, 2}, Qt::Key_Tab, none, {0, 0});
        row("shift tab goes to the previous column", 3, {1, 1}, Qt::Key_Tab, shift, {0, 1});
        row("shift tab before column 0 goes to the previous row's end", 3, {0, 1}, Qt::Key_Tab, shift, {2, 0});
        row("shift tab before the first cell goes to the last", 3, {0, 0}, Qt::Key_Tab, shift, {2, 2});
        row("backtab moves as shift tab", 3, {1, 1}, Qt::Key_Backtab, shift, {0, 1});
        // A key that does not move still has to be reported once, which the test checks for this
        // row as for the others.
        row("ctrl tab does not move", 3, {1, 1}, Qt::Key_Tab, ctrl, {1, 1});
        row("up goes one row up", 3, {1, 1}, Qt::Key_Up, none, {1, 0});
        row("up in row 0 does not move", 3, {1, 0}, Qt::Key_Up, none, {1, 0});
        row("down goes one row down", 3, {1, 1}, Qt::Key_Down, none, {1, 2});
        row("down in the last row does not move", 3, {1, 2}, Qt::Key_Down, none, {1, 2});
        row("left goes one column left", 3, {1, 1}, Qt::Key_Left, none, {0, 1});
        row("left in column 0 does not move", 3, {0, 1}, Qt::Key_Left, none, {0, 1});
        row("right goes one column right", 3, {1, 1}, Qt::Key_Right, none, {2, 1});
        row("right in the last column does not move", 3, {2, 1}, Qt::Key_Right, none, {2, 1});
        // With n = 5 the step is 4 rows, so from row 0 it lands exactly on row 4. The next case
        // starts at row 2, where 2 + 4 = 6 is cut to 4.
        row("page down goes n-1 rows down", 5, {2, 0}, Qt::Key_PageDown, none, {2, 4});
        row("page down stops at the last row", 5, {2, 2}, Qt::Key_PageDown, none, {2, 4});
        row("page up stops at row 0", 5, {2, 3}, Qt::Key_PageUp, none, {2, 0});
        row("home goes to column 0", 5, {3, 2}, Qt::Key_Home, none, {0, 2});
        row("end goes to the last column", 5, {1, 2}, Qt::Key_End, none, {4, 2});
        row("ctrl home goes to the first cell", 5, {3, 3}, Qt::Key_Home, ctrl, {0, 0});
        row("ctrl end goes to the last cell", 5, {1, 1}, Qt::Key_End, ctrl, {4, 4});
        row("ctrl page up goes to row 0", 5, {3, 3}, Qt::Key_PageUp, ctrl, {3, 0});
        row("ctrl page down goes to the last row", 5, {1, 1}, Qt::Key_PageDown, ctrl, {1, 4});
        // Ctrl makes the step n - 1 columns: 3 - 4 = -1 is cut to column 0, and in the next row 1
        // + 4 = 5 is cut to column 4.
        row("ctrl left goes n-1 columns left to the edge", 5, {3, 2}, Qt::Key_Left, ctrl, {0, 2});
        row("ctrl right goes n-1 columns right to the edge", 5, {1, 2}, Qt::Key_Right, ctrl, {4, 2});
        row("ctrl up does not move", 5, {2, 2}, Qt::Key_Up, ctrl, {2, 2});
        row("ctrl down does not move", 5, {2, 2}, Qt::Key_Down, ctrl, {2, 2});
        // Shift with a direction key leaves the anchor at the starting cell, so here target and
        // anchor differ and the helper above cannot be used.
        QTest::newRow("shift down widens the block")
            << 3 << QPoint(1, 1) << int(Qt::Key_Down) << shift << QPoint(1, 2) << QPoint(1, 1);
        QTest::newRow("shift right widens the block")
            << 3 << QPoint(1, 1) << int(Qt::Key_Right) << shift << QPoint(2, 1) << QPoint(1, 1);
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
        // Handlers see Backtab as Tab with Shift, so one key code covers both spellings of the
        // same press.
        const int reported = key == Qt::Key_Backtab ? int(Qt::Key_Tab) : key;
        QCOMPARE(eventsOf("key"), QStringList{QStringLiteral("key %1").arg(reported)});
        const QStringList selects = eventsOf("select");
        if (to == from) {
            // Staying in place must not raise a selection event, or a handler would check the cell
            // on a key that did nothing.
            QVERIFY2(selects.isEmpty(), qPrintable(selects.join("; ")));
        } else {
            // Exactly one event, raised while the old cell was still current: the helper's second
            // name comes from the grid's own col() and row().
            QCOMPARE(selects, QStringList{QStringLiteral("select %1 from %2")
                                              .arg(cellName(to.x(), to.y()), cellName(from.x(), from.y())) });
        }
        // The editor has to cover the current cell exactly, also after a key that did not move it.
        QCOMPARE(editor()->geometry(), grid->cellRect(to.x(), to.y()));
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    // Shift+Down goes from (1,1) to (1,2) and leaves the anchor at (1,1). Tab then continues from
    // the current cell, not from the anchor, to (2,2) and brings the anchor along. In the second
    // half Shift+Up widens the block again, but Shift+Tab goes back to (1,1) and collapses it:
    // with Tab, Shift means backwards and not widening.
    void a_plain_move_after_a_shift_move_collapses_the_block()
    {
        start(3, 1, 1);
        pressKey(Qt::Key_Down, Qt::ShiftModifier);
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 2));
        QCOMPARE(QPoint(grid->anchorCol(), grid->anchorRow()), QPoint(2, 2));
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
        // After a load the caret is at the end of a full selection. That counts as the right edge,
        // so Right and End leave the cell, while Left and Home first act within the text.
        QTest::newRow("right right after a load moves") << "12" << int(AfterLoad) << int(Qt::Key_Right) << none << true;
        QTest::newRow("end right after a load moves") << "12" << int(AfterLoad) << int(Qt::Key_End) << none << true;
        QTest::newRow("left right after a load stays in the text") << "12" << int(AfterLoad) << int(Qt::Key_Left) << none << false;
        QTest::newRow("home right after a load stays in the text") << "12" << int(AfterLoad) << int(Qt::Key_Home) << none << false;
        QTest::newRow("left with the caret at the start moves") << "12" << int(AtStart) << int(Qt::Key_Left) << none << true;
        QTest::newRow("home with the caret at the start moves") << "12" << int(AtStart) << int(Qt::Key_Home) << none << true;
        QTest::newRow("right with the caret at the start stays") << "12" << int(AtStart) << int(Qt::Key_Right) << none << false;
        QTest::newRow("left with the caret inside stays") << "1234" << int(InMiddle) << int(Qt::Key_Left) << none << false;
        QTest::newRow("right with the caret inside stays") << "1234" << int(InMiddle) << int(Qt::Key_Right) << none << false;
        QTest::newRow("end with the caret inside stays") << "1234" << int(InMiddle) << int(Qt::Key_End) << none << false;
        QTest::newRow("right with the caret at the end moves") << "12" << int(AtEndUnselected) << int(Qt::Key_Right) << none << true;
        // The caret is at the end here as well, but a partial selection means the user is editing,
        // so the key belongs to the text. Only an empty or a full selection lets Right leave.
        QTest::newRow("right with part of the text selected stays") << "1234" << int(TailSelected) << int(Qt::Key_Right) << none << false;
        // With Ctrl the caret's place is not asked about, so the move happens from the middle of
        // the text too.
        QTest::newRow("ctrl left with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_Left) << ctrl << true;
        QTest::newRow("ctrl right with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_Right) << ctrl << true;
        QTest::newRow("ctrl home with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_Home) << ctrl << true;
        // In an empty text the caret is at both edges at once, so Left and Home leave it even
        // directly after a load.
        QTest::newRow("left in an empty cell moves") << "" << int(AfterLoad) << int(Qt::Key_Left) << none << true;
        QTest::newRow("home in an empty cell moves") << "" << int(AfterLoad) << int(Qt::Key_Home) << none << true;
        // Vertical keys are not caret keys in a cell: they move whatever the caret's position.
        QTest::newRow("up with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_Up) << none << true;
        QTest::newRow("page down with the caret inside moves") << "1234" << int(InMiddle) << int(Qt::Key_PageDown) << none << true;
    }
    void caret_keys_leave_the_text_only_from_its_edge()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, moves);
        start(3, 1, 1);
        // Writing the current cell loads the editor, which gives the state that AfterLoad stands
        // for. The caret can only be placed after this.
        grid->setCell(1, 1, text);
        setCaret(Caret(caret));
        log.clear();

        pressKey(key, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(grid->col() != 1 || grid->row() != 1, moves);
        // The handler hears of the key whether the grid or the editor acts on it in the end.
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
        grid->setCell(1, 1, QStringLiteral("12 34"));
        // With the caret at the start and text after it, a Ctrl+Delete that got through to the
        // editor would delete something, so the unchanged text shows that it was held back.
        setCaret(AtStart);
        log.clear();

        pressKey(key, Qt::KeyboardModifiers(modifiers));

        // Comparing the whole log also rules out a selection or a reload, which would have put the
        // caret elsewhere.
        QCOMPARE(log, QStringList{QStringLiteral("key %1").arg(key)});
        QCOMPARE(editor()->toPlainText(), QStringLiteral("12 34"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("12 34"));
        QCOMPARE(editor()->textCursor().position(), 0);
    }

    void f2_puts_the_caret_at_the_end_with_nothing_selected()
    {
        grid->setCell(0, 0, QStringLiteral("123"));
        // Makes sure the selection was there beforehand; otherwise F2 could do nothing and still
        // pass.
        QVERIFY(wholeTextSelected());
        pressKey(Qt::Key_F2);
        QVERIFY(caretAtEndUnselected(*editor()));
        // The load caused by setCell is in the log too, so the keys are counted by themselves.
        QCOMPARE(eventsOf("key").size(), 1);
    }

    void a_handler_that_zeroes_the_key_stops_the_move_and_the_typing()
    {
        grid->onKeyDown = [this](int& k, Qt::KeyboardModifiers) {
            log.append(QStringLiteral("key %1").arg(k));
            // Zero tells the grid that the key has been dealt with. It has to stop the character
            // typed below as well as the move.
            k = 0;
        };
        typeText(QStringLiteral("5"));
        pressKey(Qt::Key_Tab);
        QCOMPARE(grid->cell(0, 0), QString());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        // Both presses did reach the handler, so the empty cell and the unmoved position are the
        // work of the zero and not of keys that got lost.
        QCOMPARE(eventsOf("key").size(), 2);
    }

    // --- The editor -------------------------------------------------------------

    void every_typed_change_reaches_the_cell_at_once_without_a_reload()
    {
        typeText(QStringLiteral("1.5"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
        pressKey(Qt::Key_Backspace);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1."));
        // A reload selects the whole text, so one after each change would let the next character
        // replace the ones before it: "1.5" would end as "5".
        QVERIFY(eventsOf("load").isEmpty());
        // Three characters and the Backspace make four.
        QCOMPARE(eventsOf("key").size(), 4);
    }

    void a_pasted_line_break_stays_in_the_cell()
    {
        // QPlainTextEdit turns the line break into a second paragraph. The text read back has to
        // hold it as "\n" again for the cell to match.
        QApplication::clipboard()->setText(QStringLiteral("1\n2"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1\n2"));
    }

    void a_load_shows_the_filtered_text_all_selected_and_writes_nothing()
    {
        // Changes only what the editor shows. The cell keeps "1.5" until something writes the
        // editor's text back.
        grid->onGetEditText = [](int, int, QString& value) { value.replace('.', ','); };
        grid->setCell(0, 0, QStringLiteral("1.5"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("1,5"));
        QVERIFY(wholeTextSelected());
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
        // Leaving the cell writes the editor's text back.
        pressKey(Qt::Key_Tab);
        // Nothing was typed, yet the cell changes from "1.5" to "1,5": the write-back on leaving
        // takes the editor's text as it is. A handler that alters the text on loading thereby
        // alters the cell of anyone who just passes through.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1,5"));
    }

    void writing_the_current_cell_reloads_the_editor_even_with_the_same_text()
    {
        grid->setCell(0, 0, QStringLiteral("5"));
        // Takes the selection away, so that finding it again after the second write proves that
        // the editor was loaded anew.
        setCaret(AtStart);
        grid->setCell(0, 0, QStringLiteral("5"));
        QCOMPARE(eventsOf("load"), (QStringList{"load (0,0)", "load (0,0)"}));
        QVERIFY(wholeTextSelected());
        // Writing a cell that is not current leaves the editor alone, so the count stays at two.
        grid->setCell(1, 1, QStringLiteral("7"));
        QCOMPARE(eventsOf("load").size(), 2);
    }

    void enter_toggles_the_selection_and_never_breaks_the_line_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("selectsAll");
        const int none = Qt::NoModifier;
        QTest::newRow("a wholly selected text is deselected") << "12" << int(AfterLoad) << none << false;
        // An empty text cannot be selected, so the toggle has just one outcome here, however often
        // Enter is pressed.
        QTest::newRow("an empty text gets the caret at its end") << "" << int(AfterLoad) << none << false;
        QTest::newRow("a caret inside selects all") << "1234" << int(InMiddle) << none << true;
        QTest::newRow("a caret at the end selects all") << "12" << int(AtEndUnselected) << none << true;
        // The toggle asks whether everything is selected. A partial selection counts as no, just
        // like a plain caret.
        QTest::newRow("a partial selection selects all") << "1234" << int(TailSelected) << none << true;
        QTest::newRow("ctrl enter toggles as enter") << "12" << int(AfterLoad) << int(Qt::ControlModifier) << false;
        QTest::newRow("shift enter toggles as enter") << "1234" << int(InMiddle) << int(Qt::ShiftModifier) << true;
    }
    void enter_toggles_the_selection_and_never_breaks_the_line()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, modifiers);
        QFETCH(bool, selectsAll);
        grid->setCell(0, 0, text);
        setCaret(Caret(caret));
        log.clear();

        pressKey(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));

        // An Enter that reached the text edit would replace the selection with a line break or
        // insert one at the caret.
        QCOMPARE(editor()->toPlainText(), text);
        QCOMPARE(grid->cell(0, 0), text);
        QVERIFY(selectsAll ? wholeTextSelected() : caretAtEndUnselected(*editor()));
        // The key is the single entry, so Enter neither moves to another cell nor reloads this
        // one.
        QCOMPARE(log, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Return))});
    }

    void a_cell_holding_a_megabyte_is_drawn_without_laying_out_all_of_it()
    {
        // Cell (1,1) is not the current one, so its text is painted by the grid and not by the
        // editor.
        grid->setCell(1, 1, QString(1'000'000, u'7'));
        // These two digits are drawn in full. The lower bound of three characters below can
        // therefore only be met if some of the long text is drawn as well.
        grid->setCell(2, 1, QStringLiteral("12"));
        TextCountingDevice device(grid->viewport()->size());
        // Renders into the counting device directly, so the paint code runs now and not at some
        // later repaint.
        grid->viewport()->render(&device);
        // The digits that show and a margin, not the whole text.
        QVERIFY2(device.characters() >= 3 && device.characters() < 1000,
                 qPrintable(QString::number(device.characters())));
    }

    // --- Order of events ---------------------------------------------------------

    void a_move_checks_while_the_old_cell_is_current_then_loads_the_new_one()
    {
        // A check in the selection handler, as the window's is: it rewrites
        // the old cell, which reloads the editor there.
        grid->onSelectCell = [this](int col, int row, bool&) {
            log.append(QStringLiteral("select %1 from %2")
                           .arg(cellName(col, row), cellName(grid->col(), grid->row())));
            // The typed text is already in the cell at this point, as each change is written when
            // it is typed.
            checkedTexts.append(grid->cell(0, 0));
            // The old cell is still current here, so writing it reloads the editor there: this is
            // the first of the two loads expected below. Without that reload the editor would keep
            // "1.5".
            grid->setCell(0, 0, grid->cell(0, 0).replace('.', ','));
        };
        typeText(QStringLiteral("1.5"));
        log.clear();

        pressKey(Qt::Key_Tab);

        // The order matters to handlers: key, then the check while (0,0) is current, then the
        // reload it caused, and the load of the new cell last.
        QCOMPARE(log, (QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Tab)),
                                   "select (1,0) from (0,0)", "load (0,0)", "load (1,0)"}));
        QCOMPARE(checkedTexts, QStringList{"1.5"});
        // Leaving the cell must not bring "1.5" back from the editor over the text that the check
        // has corrected.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1,5"));
    }

    void a_refused_selection_leaves_the_current_cell()
    {
        // The flag is passed by reference; setting it to false calls the move off before the
        // current cell changes.
        grid->onSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
    }

    void send_key_down_moves_as_a_tab_pressed_in_the_grid_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("plain tab goes forward") << int(Qt::NoModifier) << QPoint(2, 1);
        QTest::newRow("shift goes backward") << int(Qt::ShiftModifier) << QPoint(0, 1);
        QTest::newRow("ctrl does not move") << int(Qt::ControlModifier) << QPoint(1, 1);
    }
    void send_key_down_moves_as_a_tab_pressed_in_the_grid()
    {
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        start(3, 1, 1);
        // Called without a real key press, yet the handler must see it and the same rules apply:
        // from (1,1) Tab goes to (2,1), with Shift to (0,1), with Ctrl nowhere.
        grid->sendKeyDown(Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QPoint(grid->col(), grid->row()), to);
        QCOMPARE(eventsOf("key"), QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Tab))});
    }

    // --- Mouse ------------------------------------------------------------------

    void a_press_on_the_current_cell_only_enters_the_editor()
    {
        grid->setCell(0, 0, QStringLiteral("1.5"));
        // The click has to bring the focus back, so it is first taken away. The log is cleared
        // after that because setCell has loaded the editor.
        other->setFocus();
        log.clear();
        // Sent to the editor's viewport, since the editor covers the current cell and is what a
        // real click there would hit.
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(3, 10));
        QVERIFY(log.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
    }

    void a_press_on_the_current_cells_grid_line_also_enters_the_editor()
    {
        other->setFocus();
        const QRect rect = grid->cellRect(0, 0);
        // QRect::right() is the last column of pixels inside the cell, so one more is the first
        // pixel beyond it, which the editor does not cover. The press therefore goes to the grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(rect.right() + 1, rect.center().y()));
        QVERIFY(log.isEmpty());
        QCOMPARE(QApplication::focusWidget(), editor());
    }

    void a_press_on_another_cell_writes_back_checks_once_and_moves()
    {
        grid->onGetEditText = [this](int col, int row, QString& value) {
            log.append(QStringLiteral("load %1").arg(cellName(col, row)));
            value.replace('.', ',');
        };
        // From here the cell holds "1.5" while the editor shows "1,5". The difference tells below
        // which of the two the check was given.
        grid->setCell(0, 0, QStringLiteral("1.5"));
        other->setFocus();
        log.clear();

        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));

        // Written back before the check, so the check saw the editor's text.
        QCOMPARE(checkedTexts, QStringList{"1,5"});
        // No key entry, one check and one load, and these already at the press and not at the
        // release.
        QCOMPARE(log, (QStringList{"select (2,1) from (0,0)", "load (2,1)"}));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 1));
        QVERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
        // The release must not load again: that would select the whole text anew and undo a caret
        // placed in between.
        QCOMPARE(eventsOf("load").size(), 1);
    }

    void a_press_that_moves_nothing_hides_the_editor_until_release_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        // The fixed points rely on the counts a new grid starts with, which this test does not
        // change. In a larger grid they could fall on a cell and cause a move.
        QTest::newRow("left button below the square") << int(Qt::LeftButton) << QPoint(40, 200);
        QTest::newRow("left button right of the square") << int(Qt::LeftButton) << QPoint(200, 10);
        QTest::newRow("right button on another cell") << int(Qt::RightButton) << QPoint(40, 40);
        QTest::newRow("middle button on another cell") << int(Qt::MiddleButton) << QPoint(40, 40);
    }
    void a_press_that_moves_nothing_hides_the_editor_until_release()
    {
        QFETCH(int, button);
        QFETCH(QPoint, at);
        // Gives the cell a text that has to survive hiding and reloading the editor.
        typeText(QStringLiteral("7"));
        log.clear();

        QTest::mousePress(grid->viewport(), Qt::MouseButton(button), {}, at);
        QVERIFY(!editor()->isVisible());
        QVERIFY(log.isEmpty());
        // With its editor hidden the grid keeps the focus itself, so keys pressed meanwhile still
        // reach it.
        QCOMPARE(QApplication::focusWidget(), grid);

        QTest::mouseRelease(grid->viewport(), Qt::MouseButton(button), {}, at);
        // The load comes with the release and not with the press, and no selection event is
        // raised, as the current cell has not changed.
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
        // A precondition of the margin row: without a gap to the left of the text area, x = 0
        // would be on the text and both rows would test the same thing.
        QVERIFY(text.left() > 0);
        // The events below are sent to the window, so the point has to be in the window's
        // coordinates.
        const QPoint at = editor()->mapTo(window.get(), onMargin ? QPoint(0, text.center().y()) : text.center());

        // Sending to the window handle lets the toolkit choose the receiving widget, as with a
        // real mouse. Sending to a widget directly would skip the routing this test is about.
        QTest::mousePress(window->windowHandle(), Qt::MiddleButton, {}, at);
        QVERIFY(!editor()->isVisible());
        QTest::mouseRelease(window->windowHandle(), Qt::MiddleButton, {}, at);
        // Waits with the event loop running, since in the margin case no release event arrives
        // that could show the editor at once.
        QTRY_VERIFY(editor()->isVisible());
        QCOMPARE(QApplication::focusWidget(), editor());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("7"));
    }

    void a_double_click_lands_its_second_press_in_the_editor()
    {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(1, 1));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(1, 1));
        // The first press moves to (1,1). The second finds that cell current already, so it must
        // not be checked again.
        QCOMPARE(eventsOf("select").size(), 1);
    }

    void a_character_typed_while_the_grid_itself_has_the_focus_goes_into_the_editor()
    {
        // The load selects the "3", so the character typed later replaces it and the cell ends as
        // "8" and not "38".
        grid->setCell(0, 0, QStringLiteral("3"));
        // A button held down below the square keeps the editor hidden.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        QCOMPARE(QApplication::focusWidget(), grid);
        log.clear();
        typeText(QStringLiteral("8"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("8"));
        QCOMPARE(eventsOf("key").size(), 1);
        // Typing brings the editor back while the button is still held down.
        QCOMPARE(QApplication::focusWidget(), editor());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(40, 200));
        // The release that follows finds the editor back already and must not cost the typed text.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("8"));
    }

    // --- Counts -------------------------------------------------------------------

    void counts_are_bounded_to_one_and_the_largest_order_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("count");
        QTest::newRow("zero gives one") << 0 << 1;
        QTest::newRow("a negative count gives one") << -5 << 1;
        QTest::newRow("the largest order is kept") << 25 << 25;
        QTest::newRow("above the largest order gives the largest") << 30 << 25;
        // The bound also has to hold at the top of int's range, where adding anything to the count
        // before comparing would overflow.
        QTest::newRow("the largest int gives the largest") << 2147483647 << 25;
    }
    void counts_are_bounded_to_one_and_the_largest_order()
    {
        QFETCH(int, asked);
        QFETCH(int, count);
        grid->setRowCount(asked);
        grid->setColCount(asked);
        QCOMPARE(grid->rowCount(), count);
        QCOMPARE(grid->colCount(), count);
    }

    void the_same_count_or_a_larger_one_raises_no_event()
    {
        start(3, 2, 2);
        grid->setRowCount(3);
        grid->setColCount(3);
        grid->setRowCount(10);
        grid->setColCount(10);
        // Loads count here too: growing the grid must not reload the editor, as that would replace
        // the user's caret and selection.
        QVERIFY(log.isEmpty());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 2));
    }

    void shrinking_past_the_current_cell_moves_it_through_the_selection()
    {
        start(5, 4, 4);
        grid->setRowCount(4);
        grid->setColCount(4);
        // The counts are set one after the other, so there are two moves. Four rows leave rows 0
        // to 3, which takes (4,4) to (4,3); four columns then take it to (3,3).
        QCOMPARE(eventsOf("select"), (QStringList{"select (4,3) from (4,4)", "select (3,3) from (4,3)"}));
        QCOMPARE(eventsOf("load"), (QStringList{"load (4,3)", "load (3,3)"}));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(3, 3));
        QCOMPARE(editor()->geometry(), grid->cellRect(3, 3));
    }

    void shrinking_in_one_direction_moves_the_cell_once()
    {
        start(5, 1, 4);
        grid->setRowCount(2);
        grid->setColCount(2);
        // With two rows the last is row 1, so (1,4) goes to (1,1). Column 1 still exists among two
        // columns, so the second call raises nothing.
        QCOMPARE(eventsOf("select"), QStringList{"select (1,1) from (1,4)"});
    }

    void texts_outside_a_shrunk_grid_survive_and_show_again()
    {
        start(5, 0, 0);
        grid->setCell(4, 4, QStringLiteral("x"));
        // Reducing the counts only narrows what is shown. The text at (4,4) is kept and is there
        // again once five rows and columns are.
        grid->setRowCount(3);
        grid->setColCount(3);
        grid->setRowCount(5);
        grid->setColCount(5);
        QCOMPARE(grid->cell(4, 4), QStringLiteral("x"));
    }

    void scroll_bars_appear_only_beyond_eighteen_columns_and_rows_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("bars");
        QTest::newRow("eighteen fit") << 18 << false;
        QTest::newRow("nineteen do not") << 19 << true;
        QTest::newRow("twenty five do not") << 25 << true;
    }
    void scroll_bars_appear_only_beyond_eighteen_columns_and_rows()
    {
        QFETCH(int, n);
        QFETCH(bool, bars);
        grid->setRowCount(n);
        grid->setColCount(n);
        if (!bars)
            QCOMPARE(grid->viewport()->size(), QSize(495, 495));
        // The bars are shown or hidden once the event loop has run.
        QTest::qWait(0);
        QCOMPARE(grid->horizontalScrollBar()->isVisible(), bars);
        QCOMPARE(grid->verticalScrollBar()->isVisible(), bars);
    }

    void scroll_bars_go_away_when_a_large_grid_shrinks_to_fit()
    {
        grid->setRowCount(25);
        grid->setColCount(25);
        QTest::qWait(0);
        // Rows first, as the order box sets them: for a moment the columns
        // still need their bar, which must not keep the other one up.
        grid->setRowCount(18);
        // Lets the bars settle while there are 18 rows but still 25 columns, the state in which
        // one bar could hold the other.
        QTest::qWait(0);
        grid->setColCount(18);
        QTest::qWait(0);
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        QCOMPARE(grid->viewport()->size(), QSize(495, 495));
    }

    void a_move_to_a_cell_out_of_view_scrolls_to_it()
    {
        start(25, 0, 0);
        pressKey(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(24, 24));
        // cellRect is in viewport coordinates and so depends on the scrolling. The whole rectangle
        // must be inside, not just a part of it.
        QVERIFY(grid->viewport()->rect().contains(grid->cellRect(24, 24)));
    }

    // --- Wheel --------------------------------------------------------------------

    void the_wheel_steps_once_its_deltas_add_up_to_a_notch_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        // One entry per wheel message, with one letter for each step made by it: U for up, D for
        // down, and empty for a message that only adds to the sum.
        QTest::addColumn<QStringList>("stepsAfterEach");
        QTest::newRow("a notch away is one step up") << QList<int>{120} << QStringList{"U"};
        QTest::newRow("a notch towards is one step down") << QList<int>{-120} << QStringList{"D"};
        QTest::newRow("two notches at once are two steps") << QList<int>{240} << QStringList{"UU"};
        // 40 + 40 + 40 = 120 makes the step and leaves nothing over, so the next one again takes
        // three messages.
        QTest::newRow("a fine wheel of 40 steps every third message")
            << QList<int>{40, 40, 40, 40, 40, 40} << QStringList{"", "", "U", "", "", "U"};
        QTest::newRow("a fine wheel towards steps down every third message")
            << QList<int>{-40, -40, -40} << QStringList{"", "", "D"};
        // The running sums are 60, 0, 60 and 120, so the step comes with the fourth message.
        QTest::newRow("opposite movements cancel")
            << QList<int>{60, -60, 60, 60} << QStringList{"", "", "", "U"};
        // -150 gives one step and leaves -30. With -90 this makes -120 and a second step; if the
        // rest were dropped, the second message would do nothing.
        QTest::newRow("the remainder keeps its sign") << QList<int>{-150, -90} << QStringList{"D", "D"};
    }
    void the_wheel_steps_once_its_deltas_add_up_to_a_notch()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QStringList, stepsAfterEach);
        QStringList steps;
        for (int delta : deltas) {
            // Cleared before each message, so that the letters gathered afterwards belong to this
            // message alone.
            log.clear();
            turnWheel(grid->viewport(), delta);
            QString made;
            for (const QString& entry : log)
                if (entry.startsWith("wheel"))
                    made += entry == "wheel up" ? "U" : "D";
            // A message without a step adds a null string, which compares equal to the empty
            // string in the table.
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
        // The wheel event comes before the move and is also raised at the edge, where no row move
        // follows.
        QCOMPARE(log.first(), delta < 0 ? QStringLiteral("wheel down") : QStringLiteral("wheel up"));
        QCOMPARE(eventsOf("select").size(), fromRow == toRow ? 0 : 1);
    }

    void a_handled_wheel_step_makes_no_row_move()
    {
        grid->onMouseWheelDown = [](Qt::KeyboardModifiers, QPoint, bool& handled) { handled = true; };
        turnWheel(grid->viewport(), -120);
        // Row 0 is where a new grid starts; an unhandled step down would have gone to row 1.
        QCOMPARE(grid->row(), 0);
    }

    void the_wheel_does_nothing_while_another_control_has_the_focus()
    {
        // Twenty-five rows are more than fit, so the grid would have room to scroll if it took the
        // wheel.
        start(25, 0, 0);
        other->setFocus();
        turnWheel(grid->viewport(), -120);
        // The editor lies over the grid and gets its own wheel messages, so it has to be tried
        // separately.
        turnWheel(editor()->viewport(), -120);
        QVERIFY(log.isEmpty());
        QCOMPARE(grid->row(), 0);
        // Neither the current cell nor the view may move: an unfocused grid must not scroll by
        // itself either.
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }

    void the_wheel_anywhere_in_the_window_goes_to_the_focused_grid()
    {
        // The focus is still in the grid's editor from init, although the pointer is over the line
        // edit.
        turnWheel(other, -120);
        QCOMPARE(log, (QStringList{"wheel down", "select (0,1) from (0,0)", "load (0,1)"}));
    }

    // --- Errors from handlers -----------------------------------------------------

    void an_error_in_a_key_handler_abandons_the_move_and_is_reported_once()
    {
        // Set up before the key is pressed, so that the box the error leads to is recorded.
        BoxRecorder boxes;
        grid->onKeyDown = [](int&, Qt::KeyboardModifiers) { throw std::runtime_error("broken"); };
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
        // The exception does not come out of pressKey. It ends in a single box, and the move that
        // would have followed the handler is given up.
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void an_error_in_the_enter_handler_still_toggles_the_selection()
    {
        BoxRecorder boxes;
        grid->setCell(0, 0, QStringLiteral("12"));
        // Set after the cell has been written, with the text wholly selected, so the toggle has to
        // end with the caret at the end. Unlike a move, it goes ahead despite the error.
        grid->onKeyDown = [](int&, Qt::KeyboardModifiers) { throw std::runtime_error("broken"); };
        pressKey(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(caretAtEndUnselected(*editor()));
    }

    void an_error_in_the_selection_during_a_shrink_still_leaves_the_cell_inside()
    {
        start(5, 4, 4);
        BoxRecorder boxes;
        // Installed only after start, which moves the current cell through the selection itself
        // and would otherwise throw during set-up.
        grid->onSelectCell = [](int, int, bool&) { throw std::runtime_error("broken"); };
        // An error in a count change goes on to the caller instead of being shown in a box, so the
        // caller has to expect it.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid->setRowCount(3));
        // Three rows leave row 2 as the last, so (4,4) becomes (4,2) even though the handler
        // threw. Otherwise the current cell would be outside the grid.
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(4, 2));
        QCOMPARE(editor()->geometry(), grid->cellRect(4, 2));
    }

    // --- Accessibility ------------------------------------------------------------

    void an_error_in_the_load_after_a_cell_written_by_assistive_technology_is_reported()
    {
        BoxRecorder boxes;
        grid->onGetEditText = [](int, int, QString&) { throw std::runtime_error("broken"); };
        // The interface belongs to Qt's accessibility cache, so the test does not delete it.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        // The cell is written first and the editor loaded after that, so the failing load cannot
        // take the text back. No caller here could catch the exception, which is why it has to end
        // in a box.
        table->tableInterface()->cellAt(0, 0)->setText(QAccessible::Value, QStringLiteral("4"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("4"));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void assistive_technology_reads_the_grid_as_a_table_of_its_cells()
    {
        start(3, 2, 1);
        grid->setCell(1, 2, QStringLiteral("7"));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 3);
        QCOMPARE(cells->columnCount(), 3);
        QCOMPARE(table->childCount(), 9);
        // cellAt takes the row first, while the grid's own methods take the column first:
        // cellAt(2, 1) is the cell written above with setCell(1, 2).
        QCOMPARE(cells->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("7"));
        QAccessibleInterface* current = table->focusChild();
        QVERIFY(current && current->tableCellInterface());
        QCOMPARE(current->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(current->tableCellInterface()->columnIndex(), 2);
        // Children are numbered row by row: row 1 of three columns, column 2, gives 1 * 3 + 2 = 5.
        QCOMPARE(table->indexOfChild(current), 1 * 3 + 2);
        QCOMPARE(current->parent(), table);

        grid->setRowCount(5);
        grid->setColCount(5);
        // The interface fetched before the change is used again, so it has to read the counts from
        // the grid each time and not keep them.
        QCOMPARE(cells->rowCount(), 5);
        QCOMPARE(cells->cellAt(4, 4)->text(QAccessible::Name), QString());
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KVADRIK_UI_TEST_MAIN(StringGridTest)
#include "stringgrid_test.moc"
