// The cell check, the clearing of the square and the editor's text filter.
#include <gtest/gtest.h>

#include <climits>

#include "core/sheetops.h"
#include "tests/core/commaseparator.h"
#include "tests/core/fakesheet.h"

namespace kvadrik {
namespace {

using testing::FakeSheet;

using SheetOps = testing::CommaSeparator;

// The fake sheet logs its writes and counts the reads of its order, so the path through the cells
// is tested and not only the texts left at the end.
TEST_F(SheetOps, CheckRewritesEveryCellOnceColumnByColumnAndReadsTheOrderPerColumn)
{
    FakeSheet sheet(3);
    sheet.setColumns({{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});

    EXPECT_TRUE(CheckCells(sheet));

    // Each pair is column then row, so {0, 1} is the second cell of the first column. The whole
    // list is compared: a cell written twice or out of turn fails.
    const std::vector<std::pair<int, int>> columnOrder = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1},
                                                          {1, 2}, {2, 0}, {2, 1}, {2, 2}};
    EXPECT_EQ(sheet.writes, columnOrder);
    // One read on its own and one more for each of the three columns.
    EXPECT_EQ(sheet.orderReads, 1 + 3);
}

TEST_F(SheetOps, CheckNormalizesKeepsBlanksEmptiesNonNumbersAndGoesOnAfterAFailure)
{
    FakeSheet sheet(2);
    sheet.setColumns({{"abc", "1.5"}, {" 2", ""}});

    // The refused "abc" is the first cell visited; a check that stopped there would leave "1.5" in
    // the next cell without its comma.
    EXPECT_FALSE(CheckCells(sheet));

    EXPECT_EQ(sheet.cellText(0, 0), "");
    EXPECT_EQ(sheet.cellText(0, 1), "1,5");
    EXPECT_EQ(sheet.cellText(1, 0), " 2");
    EXPECT_EQ(sheet.cellText(1, 1), "");
    // The refused cell and the empty one are written back too, hence all four.
    EXPECT_EQ(sheet.writes.size(), 4u);
}

TEST_F(SheetOps, CheckAndClearLeaveCellsOutsideTheSquareAlone)
{
    FakeSheet sheet(3);
    sheet.setColumns({{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}});
    sheet.cells[{4, 4}] = "1.5";
    // Row 3 lies just below the square of rows 0 to 2. Had the check reached this text, it would
    // have returned false.
    sheet.cells[{0, 3}] = "abc";

    EXPECT_TRUE(CheckCells(sheet));
    ClearCells(sheet);

    EXPECT_EQ(sheet.cellText(4, 4), "1.5");
    EXPECT_EQ(sheet.cellText(0, 3), "abc");
    // The nine cleared cells are gone from the map, not kept as empty strings.
    EXPECT_EQ(sheet.cells.size(), 2u);
    EXPECT_EQ(sheet.result, "Результат:") << "clearing must not touch the result line";
}

TEST_F(SheetOps, OrdersOfZeroOrLessCoverNoCell)
{
    for (const int n : {0, -1, -5, INT_MIN}) {
        FakeSheet sheet(n);
        sheet.cells[{0, 0}] = "abc";
        EXPECT_TRUE(CheckCells(sheet)) << n;
        ClearCells(sheet);
        EXPECT_TRUE(sheet.writes.empty()) << n;
        EXPECT_EQ(sheet.cellText(0, 0), "abc") << n;
    }
}

TEST_F(SheetOps, AnOrderBeyondTheSheetFailsAfterCheckingOnlyTheCellsThatExist)
{
    FakeSheet sheet(INT_MAX, 3);
    sheet.setColumns({{"1.5", "2", "3"}, {"4", "x", "6"}, {"7", "8", "9"}});

    EXPECT_FALSE(CheckCells(sheet));
    EXPECT_EQ(sheet.writes.size(), 9u);
    EXPECT_EQ(sheet.cellText(0, 0), "1,5");
    EXPECT_EQ(sheet.cellText(1, 1), "");

    ClearCells(sheet);
    EXPECT_TRUE(sheet.cells.empty());
}

TEST_F(SheetOps, TheEditorFilterShowsNormalizedNumbersAndHidesTheRest)
{
    const std::pair<std::string, std::string> cases[] = {
        {"1.5", "1,5"}, {"1,5", "1,5"}, {" 2", " 2"}, {"-.", "-,"}, {"abc", ""}, {"", ""}, {"1\n2", ""}, {"1.2.3", ""},
    };
    for (const auto& [typed, shown] : cases) {
        // The filter changes its argument in place, so it gets a copy of the constant text.
        std::string value = typed;
        FilterEditText(value);
        EXPECT_EQ(value, shown) << typed;
    }
}

} // namespace
} // namespace kvadrik
