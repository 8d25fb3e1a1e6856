// Reading the tool's input into rows and cells.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli/sheetreader.h"
#include "app/cli/textsheet.h"

namespace kvadrik::cli {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(SheetReader, SplitsRowsByLinesAndCellsByTabsOrRunsOfBlanks)
{
    const std::pair<std::string, Rows> cases[] = {
        {"3 4\n8 6\n", {{"3", "4"}, {"8", "6"}}},
        {"  3   4  \r\n8 6", {{"3", "4"}, {"8", "6"}}},
        // With a tab every tab ends a cell and blanks stay in the cells.
        {"3\t 4\n\t6\n", {{"3", " 4"}, {"", "6"}}},
        {"1 2\t3\n", {{"1 2", "3"}}},
        // Blank lines are no rows; a short row keeps its missing cells empty.
        {"\n1 2 3\n   \n4\n\n", {{"1", "2", "3"}, {"4"}}},
        {"", {}},
        {"\t\n", {{"", ""}}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(parseSheetText(text).rows, rows) << text;
}

TEST(SheetReader, TheSheetIsAddressedColumnFirstAndItsOrderIsTheNumberOfRows)
{
    const TextSheet sheet(parseSheetText("1 2 9 9\n3\n"));
    EXPECT_EQ(sheet.order(), 2);
    EXPECT_EQ(sheet.cellExtent(), 4);
    EXPECT_EQ(sheet.cellText(1, 0), "2");
    EXPECT_EQ(sheet.cellText(0, 1), "3");
    EXPECT_EQ(sheet.cellText(1, 1), "");
}

TEST(SheetReader, RefusesInputBeyondItsLimitWithoutHoldingIt)
{
    std::string text;
    std::istringstream small("1 2\n3 4\n");
    EXPECT_TRUE(readAll(small, text));
    EXPECT_EQ(text, "1 2\n3 4\n");

    std::istringstream large(std::string(kMaxInputBytes + 1, '1'));
    EXPECT_FALSE(readAll(large, text));
    EXPECT_LE(text.size(), kMaxInputBytes);
}

} // namespace
} // namespace kvadrik::cli
