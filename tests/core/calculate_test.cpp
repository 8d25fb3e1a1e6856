// The calculate command: what each outcome leaves in the cells, the result
// line and the message box.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/calculate.h"
#include "core/errors.h"
#include "tests/core/commaseparator.h"
#include "tests/core/fakesheet.h"

namespace kvadrik {
namespace {

using testing::FakeSheet;

using CalculateCommand = testing::CommaSeparator;

TEST_F(CalculateCommand, ReadsColumnsIntoTheMatrixAndShowsTheResult)
{
    // Top row 3, 4; bottom row 8, 6.
    FakeSheet sheet(2);
    // Each inner list is a column from top to bottom, so the rows are 3, 4 and 8, 6.
    sheet.setColumns({{"3", "8"}, {"4", "6"}});

    // 3 × 6 − 4 × 8 = 18 − 32 = −14.
    EXPECT_EQ(Calculate(sheet), -14.0);
    EXPECT_EQ(sheet.result, "Результат: -14");
    EXPECT_TRUE(sheet.boxes.empty());
}

// A bad cell does not stop the check: "abc" in the first cell is cleared, and the last cell is
// still rewritten from "1.5" to "1,5".
TEST_F(CalculateCommand, AnIncompleteSheetShowsOneBoxAfterTheWholeCheckAndKeepsTheResult)
{
    FakeSheet sheet(2);
    sheet.result = "Результат: 7";
    sheet.setColumns({{"abc", "8"}, {"4", "1.5"}});

    EXPECT_EQ(Calculate(sheet), std::nullopt);

    ASSERT_EQ(sheet.boxes.size(), 1u);
    EXPECT_EQ(sheet.boxes[0].text, "Заполнены не все ячейки!");
    EXPECT_EQ(sheet.boxes[0].caption, "Ошибка!");
    // Four writes, one for each cell of the 2 × 2 sheet, come before the box.
    EXPECT_EQ(sheet.boxes[0].writesBefore, 4u);
    EXPECT_EQ(sheet.writes.size(), 4u) << "nothing is written after the check";
    EXPECT_EQ(sheet.result, "Результат: 7");
    EXPECT_EQ(sheet.cellText(0, 0), "");
    EXPECT_EQ(sheet.cellText(1, 1), "1,5");
}

// 1E400 is a well-formed number, so the cell check keeps it, but the largest double is about
// 1.8E308.
TEST_F(CalculateCommand, AValueBeyondTheDoubleRangeOverflowsAndLeavesResultAndCells)
{
    FakeSheet sheet(2);
    sheet.result = "Результат: 7";
    sheet.setColumns({{"1E400", "0"}, {"0", "1"}});

    try {
        Calculate(sheet);
        // Reached only if nothing was thrown; an exception of another type passes the handler and
        // fails the test as well.
        FAIL() << "expected an overflow";
    } catch (const EMathError& error) {
        EXPECT_STREQ(error.what(), "Floating point overflow");
    }
    EXPECT_EQ(sheet.result, "Результат: 7");
    EXPECT_EQ(sheet.cellText(0, 0), "1E400");

    // The next calculation runs as if nothing had happened.
    sheet.cells[{0, 0}] = "2";
    EXPECT_EQ(Calculate(sheet), 2.0);
    EXPECT_EQ(sheet.result, "Результат: 2");
}

// 1E-400 lies below the smallest subnormal, about 4.9E-324, and becomes 0. 1E-310 lies between
// that and the smallest normal double, about 2.2E-308, so it must stay a nonzero subnormal.
TEST_F(CalculateCommand, ValuesBelowTheDoubleRangeEnterAsZeroOrSubnormal)
{
    FakeSheet sheet(2);
    sheet.setColumns({{"1E-400", "0"}, {"0", "1"}});
    EXPECT_EQ(Calculate(sheet), 0.0);
    EXPECT_EQ(sheet.result, "Результат: 0");

    sheet.setColumns({{"1E-310", "0"}, {"0", "1"}});
    const auto d = Calculate(sheet);
    ASSERT_TRUE(d);
    EXPECT_EQ(std::fpclassify(*d), FP_SUBNORMAL);
}

TEST_F(CalculateCommand, SmallOrders)
{
    // Order 0 is no error: it gives 0 and still writes the result line.
    FakeSheet empty(0);
    EXPECT_EQ(Calculate(empty), 0.0);
    EXPECT_EQ(empty.result, "Результат: 0");

    // The determinant of a 1 × 1 matrix is its entry.
    FakeSheet single(1);
    single.setColumns({{"-2.5"}});
    EXPECT_EQ(Calculate(single), -2.5);
    EXPECT_EQ(single.result, "Результат: -2,5");
}

// The error comes before anything is shown: the old result stays and no box opens.
TEST_F(CalculateCommand, ANegativeOrderIsARangeError)
{
    FakeSheet sheet(-5);
    sheet.result = "Результат: 7";
    try {
        Calculate(sheet);
        FAIL() << "expected a range error";
    } catch (const ERangeError& error) {
        EXPECT_STREQ(error.what(), "Range check error");
    }
    EXPECT_EQ(sheet.result, "Результат: 7");
    EXPECT_TRUE(sheet.boxes.empty());
}

TEST_F(CalculateCommand, AnOrderBeyondTheGridReportsAnIncompleteSheet)
{
    FakeSheet sheet(30, 25);
    // Every cell of the 25 × 25 grid is filled, so only the positions that order 30 needs beyond
    // it can be missing.
    for (int c = 0; c < 25; ++c)
        for (int r = 0; r < 25; ++r)
            sheet.cells[{c, r}] = "1";

    EXPECT_EQ(Calculate(sheet), std::nullopt);
    ASSERT_EQ(sheet.boxes.size(), 1u);
    EXPECT_EQ(sheet.boxes[0].text, "Заполнены не все ячейки!");
}

TEST_F(CalculateCommand, ANegativeZeroResultShowsAsZero)
{
    // (-0) × 1 − 0 × 0 = −0 in round-to-nearest.
    FakeSheet sheet(2);
    sheet.setColumns({{"-0", "0"}, {"0", "1"}});
    const auto d = Calculate(sheet);
    ASSERT_TRUE(d);
    // −0.0 == 0.0 is true, so only the sign bit can tell them apart; the returned value keeps the
    // sign that the result line drops.
    EXPECT_TRUE(std::signbit(*d));
    EXPECT_EQ(sheet.result, "Результат: 0");
}

} // namespace
} // namespace kvadrik
