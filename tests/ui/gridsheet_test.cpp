// The grid's sheet alone, with no application object and no widget: the
// bounds of its counts, the anchor and the current cell across a shrink,
// texts kept outside the square, the change count, block writes at the
// capacity, and the clamping of the current cell.
#include <climits>

#include <QList>
#include <QPoint>
#include <QTest>

#include "ui/controls/gridsheet.h"

using kvadrik::ui::GridCell;
using kvadrik::ui::GridSheet;

namespace {

// Checks GridSheet as a plain object: its counts, its anchor and current cell, its stored texts
// and its change count. A case usually creates a sheet with some capacity, sets the counts, and
// only then moves the current cell, since setCurrent clamps into the counts of that moment. The
// capacity limits the counts and the block writes, but a single store takes any coordinates. Cells
// are turned into QPoint for the data columns and comparisons, which Qt Test can copy and print,
// and back into GridCell for the calls.
QPoint pointOf(GridCell at)
{
    return {at.col, at.row};
}

// The inverse of pointOf: x is the column and y is the row.
GridCell cellOf(QPoint at)
{
    return {at.x(), at.y()};
}

} // namespace

class GridSheetTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_sheet_has_three_counts_within_its_capacity_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("count");
        // The starting count is 3 or the capacity, whichever is smaller, for columns and rows
        // alike.
        QTest::newRow("a capacity of 25 starts at 3") << 25 << 3;
        QTest::newRow("a capacity of 2 starts at 2") << 2 << 2;
        QTest::newRow("a capacity of 0 is taken as 1") << 0 << 1;
        QTest::newRow("a negative capacity is taken as 1") << -4 << 1;
    }
    void a_new_sheet_has_three_counts_within_its_capacity()
    {
        QFETCH(int, capacity);
        QFETCH(int, count);
        const GridSheet sheet(capacity);
        QCOMPARE(sheet.colCount(), count);
        QCOMPARE(sheet.rowCount(), count);
        // A capacity below 1 is raised to 1, so a sheet has at least one cell and (0, 0) is a
        // valid place for the anchor and the current cell.
        QCOMPARE(sheet.capacity(), std::max(1, capacity));
        QCOMPARE(pointOf(sheet.current()), QPoint(0, 0));
        QCOMPARE(pointOf(sheet.anchor()), QPoint(0, 0));
    }

    void counts_are_brought_into_one_to_the_capacity_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("count");
        // The expected return value of the setters: whether the count differs from before, not
        // whether the number asked for was accepted.
        QTest::addColumn<bool>("changed");
        QTest::newRow("zero gives one") << 25 << 0 << 1 << true;
        QTest::newRow("a negative count gives one") << 25 << -5 << 1 << true;
        QTest::newRow("the smallest int gives one") << 25 << INT_MIN << 1 << true;
        QTest::newRow("the capacity is kept") << 25 << 25 << 25 << true;
        QTest::newRow("above the capacity gives the capacity") << 25 << 30 << 25 << true;
        QTest::newRow("the largest int gives the capacity") << 25 << INT_MAX << 25 << true;
        // 3 is the count a new sheet of this capacity starts with.
        QTest::newRow("the present count changes nothing") << 25 << 3 << 3 << false;
        // A capacity of 2 starts at 2, and 7 is clamped to 2 before the comparison, so nothing has
        // changed.
        QTest::newRow("a count that clamps to the present one changes nothing") << 2 << 7 << 2 << false;
    }
    void counts_are_brought_into_one_to_the_capacity()
    {
        QFETCH(int, capacity);
        QFETCH(int, asked);
        QFETCH(int, count);
        QFETCH(bool, changed);
        GridSheet sheet(capacity);
        QCOMPARE(sheet.setColCount(asked), changed);
        // The row count still has its starting value here, so it must report the same change as
        // the column count did.
        QCOMPARE(sheet.setRowCount(asked), changed);
        QCOMPARE(sheet.colCount(), count);
        QCOMPARE(sheet.rowCount(), count);
    }

    // The current cell is the grid's to move, through a selection whose
    // handler still sees the cell being left; the sheet only says where to.
    void a_shrink_pulls_the_anchor_inside_and_leaves_the_current_cell_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QPoint>("anchor");
        // Whether the current cell, which stays at (4, 4), still lies within the new counts.
        QTest::addColumn<bool>("inside");
        QTest::addColumn<QPoint>("moveTo");
        // From a 5 × 5 sheet with the anchor at (1, 4) and the current cell at (4, 4).
        QTest::newRow("fewer rows") << 5 << 3 << QPoint(1, 2) << false << QPoint(4, 2);
        // Only the current cell falls outside: column 1 is still there for the anchor, while
        // column 4 is clamped to 1 and row 4 stays.
        QTest::newRow("fewer columns") << 2 << 5 << QPoint(1, 4) << false << QPoint(1, 4);
        QTest::newRow("fewer of both") << 1 << 1 << QPoint(0, 0) << false << QPoint(0, 0);
        // The counts are set to the 5 they already have, so neither cell has to move.
        QTest::newRow("a shrink that keeps both inside") << 5 << 5 << QPoint(1, 4) << true << QPoint(4, 4);
    }
    void a_shrink_pulls_the_anchor_inside_and_leaves_the_current_cell()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(QPoint, anchor);
        QFETCH(bool, inside);
        QFETCH(QPoint, moveTo);
        GridSheet sheet(25);
        sheet.setColCount(5);
        sheet.setRowCount(5);
        // With false the anchor moves along to (1, 4). The next call passes true and leaves it
        // there while the current cell goes on to (4, 4).
        sheet.setCurrent({1, 4}, false);
        sheet.setCurrent({4, 4}, true);

        sheet.setColCount(cols);
        sheet.setRowCount(rows);

        // The anchor has been pulled in by the setters themselves. With 3 rows its row 4 becomes
        // 2, giving (1, 2).
        QCOMPARE(pointOf(sheet.anchor()), anchor);
        QCOMPARE(pointOf(sheet.current()), QPoint(4, 4));
        QCOMPARE(sheet.contains(sheet.current()), inside);
        // clamped only works out the nearest cell inside the counts; moving there is left to the
        // caller.
        QCOMPARE(pointOf(sheet.clamped(sheet.current())), moveTo);
    }

    void texts_outside_the_counts_stay_stored_and_show_again()
    {
        GridSheet sheet(25);
        sheet.setColCount(5);
        sheet.setRowCount(5);
        sheet.store({4, 4}, QStringLiteral("x"));
        sheet.setColCount(3);
        sheet.setRowCount(3);
        // Reading does not depend on the counts either: (4, 4) lies outside the 3 × 3 sheet and
        // still gives its text.
        QCOMPARE(sheet.cell({4, 4}), QStringLiteral("x"));
        // Written while outside, too.
        sheet.store({3, 0}, QStringLiteral("y"));
        sheet.setColCount(5);
        sheet.setRowCount(5);
        QCOMPARE(sheet.cell({4, 4}), QStringLiteral("x"));
        QCOMPARE(sheet.cell({3, 0}), QStringLiteral("y"));
    }

    void the_change_count_goes_up_only_when_a_text_changes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("changed");
        QTest::newRow("a text into an empty cell") << ""
                                                   << "1" << true;
        QTest::newRow("another text") << "1"
                                      << "2" << true;
        QTest::newRow("the same text") << "1"
                                       << "1" << false;
        // Clearing a cell counts as a change like any other text.
        QTest::newRow("empty over a text") << "1"
                                           << "" << true;
        // A cell that was never written reads as empty, so writing an empty text to it changes
        // nothing.
        QTest::newRow("empty over nothing") << ""
                                            << "" << false;
        QTest::newRow("a text that differs in case") << "a"
                                                     << "A" << true;
    }
    void the_change_count_goes_up_only_when_a_text_changes()
    {
        QFETCH(QString, before);
        QFETCH(QString, written);
        QFETCH(bool, changed);
        GridSheet sheet(25);
        sheet.store({1, 2}, before);
        // Taken after the first store, so that the count covers only the second write, whatever
        // the first one did.
        const quint64 count = sheet.changeCount();

        QCOMPARE(sheet.store({1, 2}, written), changed);

        // A changing write adds exactly one, and a write of the same text adds nothing.
        QCOMPARE(sheet.changeCount(), count + (changed ? 1 : 0));
        QCOMPARE(sheet.cell({1, 2}), written);
        // The cell's neighbours across the diagonal are cells of their own.
        QCOMPARE(sheet.cell({2, 1}), QString());
    }

    void cells_at_any_coordinates_are_cells_of_their_own()
    {
        GridSheet sheet(3);
        // Swapped pairs, negative numbers and the int limits are mixed so that a key which
        // confused column with row, or overflowed, could make two places collide.
        const QList<QPoint> places{{0, 1},   {1, 0},       {-1, 0},      {0, -1},
                                   {-1, -1}, {INT_MAX, 0}, {0, INT_MAX}, {INT_MIN, INT_MIN}};
        // All texts are written before the first is read, so a cell overwritten by a later one
        // would show the wrong coordinates.
        for (const QPoint& at : places)
            sheet.store(cellOf(at), QStringLiteral("%1;%2").arg(at.x()).arg(at.y()));
        for (const QPoint& at : places)
            QCOMPARE(sheet.cell(cellOf(at)), QStringLiteral("%1;%2").arg(at.x()).arg(at.y()));
        // The cell between these places was not written and must still be empty.
        QCOMPARE(sheet.cell({0, 0}), QString());
    }

    void a_block_is_stored_up_to_the_capacity_data()
    {
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<QList<QStringList>>("rows");
        // The expected cells in the order they are reported: row by row, and from left to right
        // within a row.
        QTest::addColumn<QList<QPoint>>("written");
        // A sheet of capacity 4.
        QTest::newRow("a block that fits") << QPoint(1, 1) << QList<QStringList>{{"a", "b"}, {"c", "d"}}
                                           << QList<QPoint>{{1, 1}, {2, 1}, {1, 2}, {2, 2}};
        // An empty row writes nothing but still takes up its place, so "c" lands in row 2 and not
        // in row 1.
        QTest::newRow("rows of different lengths") << QPoint(0, 0) << QList<QStringList>{{"a"}, {}, {"c", "d", "e"}}
                                                   << QList<QPoint>{{0, 0}, {0, 2}, {1, 2}, {2, 2}};
        // Columns 2 and 3 are stored, and the third text of each row would fall in column 4. The
        // limit is the capacity, not the count: column 3 is written although a new sheet shows
        // three columns.
        QTest::newRow("columns past the capacity are left out")
            << QPoint(2, 0) << QList<QStringList>{{"a", "b", "c"}, {"d", "e", "f"}}
            << QList<QPoint>{{2, 0}, {3, 0}, {2, 1}, {3, 1}};
        QTest::newRow("rows past the capacity are left out")
            << QPoint(0, 3) << QList<QStringList>{{"a"}, {"b"}} << QList<QPoint>{{0, 3}};
        // With a capacity of 4 the last column is 3, so column 4 is already outside.
        QTest::newRow("a block that starts past the capacity stores nothing")
            << QPoint(4, 0) << QList<QStringList>{{"a"}} << QList<QPoint>{};
    }
    void a_block_is_stored_up_to_the_capacity()
    {
        QFETCH(QPoint, origin);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<QPoint>, written);
        GridSheet sheet(4);
        QList<QPoint> seen;
        // The callback runs once for each stored cell and can read the sheet while the block is
        // still being written.
        sheet.storeBlock(cellOf(origin), rows, [&](GridCell at) {
            // Each cell is stored before it is reported.
            QCOMPARE(sheet.cell(at), rows[at.row - origin.y()][at.col - origin.x()]);
            seen << pointOf(at);
        });
        // Comparing the lists checks the order of the reports as well as the cells.
        QCOMPARE(seen, written);
        // The sheet starts empty and none of the texts in the rows is empty, so each stored cell
        // raises the count by one.
        QCOMPARE(sheet.changeCount(), quint64(written.size()));
        // The scan goes beyond the capacity of 4, so a text stored past the edge instead of being
        // left out would be found.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (!written.contains(QPoint(c, r)))
                    QCOMPARE(sheet.cell({c, r}), QString());
    }

    void a_block_counts_only_the_cells_it_changes()
    {
        GridSheet sheet(25);
        sheet.store({0, 0}, QStringLiteral("1"));
        const quint64 before = sheet.changeCount();
        // "1" over "1" and the empty text over an empty cell change nothing, while "2" and "3" do,
        // which makes the two counted below. The callback may be an empty function.
        sheet.storeBlock({0, 0}, {{"1", "2"}, {"", "3"}}, {});
        QCOMPARE(sheet.changeCount(), before + 2);
        QCOMPARE(sheet.cell({1, 0}), QStringLiteral("2"));
        QCOMPARE(sheet.cell({1, 1}), QStringLiteral("3"));
    }

    void the_current_cell_is_clamped_into_the_counts_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<bool>("keepAnchor");
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QPoint>("anchor");
        // A 3 × 4 sheet (three columns, four rows), anchor and current at (1, 1).
        QTest::newRow("a cell inside") << QPoint(2, 3) << false << QPoint(2, 3) << QPoint(2, 3);
        // Each coordinate is clamped by itself: column 5 becomes 2, the last of three, and row 1
        // stays.
        QTest::newRow("past the last column") << QPoint(5, 1) << false << QPoint(2, 1) << QPoint(2, 1);
        QTest::newRow("past the last row") << QPoint(0, 9) << false << QPoint(0, 3) << QPoint(0, 3);
        QTest::newRow("before the first cell") << QPoint(-1, -7) << false << QPoint(0, 0) << QPoint(0, 0);
        QTest::newRow("the largest ints") << QPoint(INT_MAX, INT_MAX) << false << QPoint(2, 3) << QPoint(2, 3);
        // With keepAnchor the anchor stays at (1, 1), so the two cells now mark out a block.
        QTest::newRow("the anchor stays behind") << QPoint(2, 3) << true << QPoint(2, 3) << QPoint(1, 1);
        QTest::newRow("clamped with the anchor behind") << QPoint(8, -2) << true << QPoint(2, 0) << QPoint(1, 1);
    }
    void the_current_cell_is_clamped_into_the_counts()
    {
        QFETCH(QPoint, target);
        QFETCH(bool, keepAnchor);
        QFETCH(QPoint, current);
        QFETCH(QPoint, anchor);
        GridSheet sheet(25);
        sheet.setColCount(3);
        sheet.setRowCount(4);
        sheet.setCurrent({1, 1}, false);

        // setCurrent returns the cell it really went to, which can differ from the target.
        QCOMPARE(pointOf(sheet.setCurrent(cellOf(target), keepAnchor)), current);

        QCOMPARE(pointOf(sheet.current()), current);
        QCOMPARE(pointOf(sheet.anchor()), anchor);
    }

    void the_block_spans_the_anchor_and_the_current_cell_either_way_round()
    {
        for (const bool anchorFirst : {true, false}) {
            GridSheet sheet(25);
            sheet.setColCount(5);
            sheet.setRowCount(5);
            // The first call puts both the anchor and the current cell on one corner, and the
            // second moves only the current cell to the opposite one. The loop then does the same
            // with the corners swapped.
            sheet.setCurrent(anchorFirst ? GridCell{1, 1} : GridCell{3, 2}, false);
            sheet.setCurrent(anchorFirst ? GridCell{3, 2} : GridCell{1, 1}, true);
            QStringList inside;
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 5; ++c)
                    if (sheet.inBlock({c, r}))
                        inside << QStringLiteral("%1%2").arg(c).arg(r);
            // Each entry is a column digit and a row digit, so "31" is column 3, row 1. Both
            // corners belong to the block: columns 1 to 3 in rows 1 and 2. The outer parentheses
            // keep the commas in the braces from splitting the macro's arguments.
            QCOMPARE(inside, (QStringList{"11", "21", "31", "12", "22", "32"}));
        }
    }
};

// This main creates no application object, so a case added here must not need widgets or an event
// loop.
QTEST_APPLESS_MAIN(GridSheetTest)
#include "gridsheet_test.moc"
