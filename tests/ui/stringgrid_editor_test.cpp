// The cell editor's life over the current cell: every typed change committed
// at once, a load that shows the filtered text all selected, a write of the
// current cell that reloads it, Enter's toggle of the selection, and the order
// of the events of a move (the check while the old cell is current, then the
// load of the new one).
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "tests/ui/stringgridfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/stringgrid.h"

using kvadrik::testing::AfterLoad;
using kvadrik::testing::AtEndUnselected;
using kvadrik::testing::AtStart;
using kvadrik::testing::Caret;
using kvadrik::testing::InMiddle;
using kvadrik::testing::StringGridFixture;
using kvadrik::testing::TailSelected;
using kvadrik::testing::caretAtEndUnselected;
using kvadrik::testing::cellName;
using kvadrik::testing::pressKey;
using kvadrik::testing::typeText;

// Types, pastes and writes into a string grid's current cell, then compares the cell, the editor's
// text and selection, and the log that the grid's handlers append to. Qt Test runs init and
// cleanup around each test and each data row, so no test builds on another's state. Where a test
// compares the whole log, it clears it after its preparation, so that only the entries caused by
// the key under test are left. A slot ending in _data only fills the table for the slot of the
// same name.
class StringGridEditorTest : public QObject, private StringGridFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- The editor -------------------------------------------------------------

    void every_typed_change_reaches_the_cell_at_once_without_a_reload()
    {
        // No move or Enter comes before the reads, so the cell can hold "1.5" only if each
        // keystroke is written through. Three characters and the Backspace make the four key
        // entries counted at the end.
        typeText(QStringLiteral("1.5"));
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
        pressKey(Qt::Key_Backspace);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1."));
        // A load selects the whole text, so a reload between two keystrokes would let the second
        // character replace the first.
        QVERIFY(eventsOf("load").isEmpty());
        QCOMPARE(eventsOf("key").size(), 4);
    }

    void a_pasted_line_break_stays_in_the_cell()
    {
        // The clipboard holds a real line feed, so the comparison fails if the paste is cut at the
        // break or the break turns into a space.
        QApplication::clipboard()->setText(QStringLiteral("1\n2"));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1\n2"));
    }

    void a_load_shows_the_filtered_text_all_selected_and_writes_nothing()
    {
        // The handler changes only the value passed to it by reference. The editor then shows
        // "1,5" over a cell that still holds "1.5", and a load that wrote back would show up as a
        // comma in the cell.
        grid->onGetEditText = [](int, int, QString& value) { value.replace('.', ','); };
        grid->setCell(0, 0, QStringLiteral("1.5"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("1,5"));
        QVERIFY(wholeTextSelected());
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1.5"));
        // Leaving the cell writes the editor's text back.
        pressKey(Qt::Key_Tab);
        // Nothing was typed, so the comma can have come only from the filtered text in the editor.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1,5"));
    }

    void writing_the_current_cell_reloads_the_editor_even_with_the_same_text()
    {
        grid->setCell(0, 0, QStringLiteral("5"));
        // Drops the selection left by the first load; without this the selection check below would
        // pass even if the second write reloaded nothing.
        setCaret(AtStart);
        grid->setCell(0, 0, QStringLiteral("5"));
        QCOMPARE(eventsOf("load"), (QStringList{"load (0,0)", "load (0,0)"}));
        QVERIFY(wholeTextSelected());
        // Cell (1,1) is not the current one, so writing it leaves the count of loads at two.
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
        // An empty text has nothing to select, so the expected state is an unselected caret at the
        // end, which here is position 0.
        QTest::newRow("an empty text gets the caret at its end") << "" << int(AfterLoad) << none << false;
        QTest::newRow("a caret inside selects all") << "1234" << int(InMiddle) << none << true;
        QTest::newRow("a caret at the end selects all") << "12" << int(AtEndUnselected) << none << true;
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
        // The write comes before setCaret because its reload selects the whole text and would undo
        // a caret placed earlier. Clearing the log last removes the entry of that load.
        grid->setCell(0, 0, text);
        setCaret(Caret(caret));
        log.clear();

        pressKey(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(editor()->toPlainText(), text);
        QCOMPARE(grid->cell(0, 0), text);
        QVERIFY(selectsAll ? wholeTextSelected() : caretAtEndUnselected(*editor()));
        // Comparing the whole log also rules out a load or a select. The entry carries the key
        // code without the modifiers, so the Ctrl and Shift rows expect the same text as plain
        // Enter.
        QCOMPARE(log, QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Return))});
    }

    // --- Order of events ---------------------------------------------------------

    void a_move_checks_while_the_old_cell_is_current_then_loads_the_new_one()
    {
        // A check in the selection handler, as the window's is: it rewrites
        // the old cell, which reloads the editor there.
        grid->onSelectCell = [this](int col, int row, bool&) {
            // The arguments name the target cell, while col() and row() still give the cell being
            // left.
            log.append(QStringLiteral("select %1 from %2").arg(cellName(col, row), cellName(grid->col(), grid->row())));
            // Taken before the rewrite below, so it keeps "1.5" as the check found it.
            checkedTexts.append(grid->cell(0, 0));
            grid->setCell(0, 0, grid->cell(0, 0).replace('.', ','));
        };
        typeText(QStringLiteral("1.5"));
        log.clear();

        pressKey(Qt::Key_Tab);

        // The order is the point of this comparison. Had the grid made the new cell current before
        // the check, the second entry would read "select (1,0) from (1,0)".
        QCOMPARE(log,
                 (QStringList{QStringLiteral("key %1").arg(int(Qt::Key_Tab)), "select (1,0) from (0,0)", "load (0,0)",
                              "load (1,0)"}));
        QCOMPARE(checkedTexts, QStringList{"1.5"});
        // The comma has to outlast the move: the editor's earlier "1.5" written back after the
        // check would undo it.
        QCOMPARE(grid->cell(0, 0), QStringLiteral("1,5"));
    }

    void a_refused_selection_leaves_the_current_cell()
    {
        // Setting the reference to false vetoes the move, so Tab leaves the current cell at (0,0)
        // instead of (1,0).
        grid->onSelectCell = [](int, int, bool& canSelect) { canSelect = false; };
        pressKey(Qt::Key_Tab);
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(0, 0));
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included after the class, hence
// the include at the end.
KVADRIK_UI_TEST_MAIN(StringGridEditorTest)
#include "stringgrid_editor_test.moc"
