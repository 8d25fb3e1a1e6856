// The grid's face over its sheet: the counts and their bounds, a shrink that
// moves the current cell inside through the selection (even when the
// selection fails), texts kept outside the square, and the cells as assistive
// technology reads and writes them.
#include <stdexcept>

#include <QAccessible>
#include <QTest>

#include "tests/ui/boxrecorder.h"
#include "tests/ui/stringgridfixture.h"
#include "tests/ui/uitestmain.h"
#include "ui/controls/stringgrid.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::StringGridFixture;

// Calls the grid directly and checks its state, the events it logged and its accessible interface.
// setUp builds a new grid before each test or data row and tearDown destroys it, so counts, texts
// and replaced handlers do not carry over. Tests that compare events call start first: it sets the
// scene and then empties the log, so later entries come from the test's own calls. Cells are
// written (col, row) here, but the accessible table's cellAt takes the row first.
class StringGridSheetTest : public QObject, private StringGridFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // --- Counts -------------------------------------------------------------------

    void counts_are_bounded_to_one_and_the_largest_order_data()
    {
        // Qt Test finds these rows by the _data suffix and runs the test once for each; the column
        // names and types must match its QFETCH lines.
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("count");
        QTest::newRow("zero gives one") << 0 << 1;
        QTest::newRow("a negative count gives one") << -5 << 1;
        // 25 is kGridMaxCount, which the fixture hands to the grid's constructor; these expected
        // counts change with it.
        QTest::newRow("the largest order is kept") << 25 << 25;
        QTest::newRow("above the largest order gives the largest") << 30 << 25;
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
        QVERIFY(log.isEmpty());
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(2, 2));
    }

    void shrinking_past_the_current_cell_moves_it_through_the_selection()
    {
        start(5, 4, 4);
        // Four rows end at row 3, so (4,4) becomes (4,3); the column follows in its own step when
        // the next line cuts it to 3.
        grid->setRowCount(4);
        grid->setColCount(4);
        // The parentheses keep the comma inside the list from splitting the macro's arguments.
        QCOMPARE(eventsOf("select"), (QStringList{"select (4,3) from (4,4)", "select (3,3) from (4,3)"}));
        QCOMPARE(eventsOf("load"), (QStringList{"load (4,3)", "load (3,3)"}));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(3, 3));
        QCOMPARE(editor()->geometry(), grid->cellRect(3, 3));
    }

    void shrinking_in_one_direction_moves_the_cell_once()
    {
        start(5, 1, 4);
        grid->setRowCount(2);
        // Column 1 is still the last of two, so this call must add no event.
        grid->setColCount(2);
        QCOMPARE(eventsOf("select"), QStringList{"select (1,1) from (1,4)"});
    }

    void texts_outside_a_shrunk_grid_survive_and_show_again()
    {
        start(5, 0, 0);
        grid->setCell(4, 4, QStringLiteral("x"));
        grid->setRowCount(3);
        grid->setColCount(3);
        grid->setRowCount(5);
        grid->setColCount(5);
        QCOMPARE(grid->cell(4, 4), QStringLiteral("x"));
    }

    // --- Errors from handlers -----------------------------------------------------

    void an_error_in_the_selection_during_a_shrink_still_leaves_the_cell_inside()
    {
        start(5, 4, 4);
        BoxRecorder boxes;
        grid->onSelectCell = [](int, int, bool&) { throw std::runtime_error("broken"); };
        // Three rows end at row 2 and the column count stays 5, so the cell must stand at (4,2)
        // although the handler's exception leaves setRowCount.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, grid->setRowCount(3));
        QCOMPARE(QPoint(grid->col(), grid->row()), QPoint(4, 2));
        QCOMPARE(editor()->geometry(), grid->cellRect(4, 2));
    }

    // --- Accessibility ------------------------------------------------------------

    void an_error_in_the_load_after_a_cell_written_by_assistive_technology_is_reported()
    {
        BoxRecorder boxes;
        grid->onGetEditText = [](int, int, QString&) { throw std::runtime_error("broken"); };
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        // The text must stay in the cell and the error must end in one box: an exception leaving
        // setText would fail the test.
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
        // Row 2, column 1: the cell set above as (1,2).
        QCOMPARE(cells->cellAt(2, 1)->text(QAccessible::Name), QStringLiteral("7"));
        QAccessibleInterface* current = table->focusChild();
        QVERIFY(current && current->tableCellInterface());
        QCOMPARE(current->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(current->tableCellInterface()->columnIndex(), 2);
        // Children are numbered row by row: row 1 of three columns, column 2, gives 5.
        QCOMPARE(table->indexOfChild(current), 1 * 3 + 2);
        QCOMPARE(current->parent(), table);

        grid->setRowCount(5);
        grid->setColCount(5);
        // The interface obtained before the growth is used again, so it has to report the new
        // counts rather than keep 3.
        QCOMPARE(cells->rowCount(), 5);
        QCOMPARE(cells->cellAt(4, 4)->text(QAccessible::Name), QString());
    }
};

KVADRIK_UI_TEST_MAIN(StringGridSheetTest)
#include "stringgrid_sheet_test.moc"
