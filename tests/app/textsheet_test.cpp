// The tool's sheet on the rows the reader kept.
#include <gtest/gtest.h>

#include "app/cli/textsheet.h"
#include "core/sheetops.h"

namespace kvadrik::cli {
namespace {

// Runs text through the reader and checks the size, cells and completeness that TextSheet reports
// for it, with one limit for both rows and cells.
SheetText read(std::string_view text, std::size_t maxOrder = 25)
{
    SheetTextOptions options;
    options.maxRows = maxOrder;
    options.maxCells = maxOrder;
    return parseSheetText(text, options);
}

TEST(TextSheet, RowsThatWereNotKeptStillCountForTheOrderAndFailTheCheckAtOnce)
{
    // Four lines under a limit of 3: the order counts the dropped fourth row, while the extent
    // covers only what was kept.
    TextSheet sheet(read("1 2 3\n4 5 6\n7 8 9\n1 1 1\n", 3));
    EXPECT_EQ(sheet.order(), 4);
    EXPECT_EQ(sheet.cellExtent(), 3);
    EXPECT_FALSE(CheckCells(sheet));
}

TEST(TextSheet, TheSheetIsAddressedColumnFirstAndItsOrderIsTheNumberOfRows)
{
    const TextSheet sheet(read("1 2 9 9\n3\n"));
    EXPECT_EQ(sheet.order(), 2);
    EXPECT_EQ(sheet.cellExtent(), 4);
    EXPECT_EQ(sheet.cellText(1, 0), "2");
    EXPECT_EQ(sheet.cellText(0, 1), "3");
    // The second row has one cell, so its missing neighbour reads as empty.
    EXPECT_EQ(sheet.cellText(1, 1), "");
}

} // namespace
} // namespace kvadrik::cli
