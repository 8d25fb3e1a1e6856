// Reading the tool's input into rows and cells.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/cli/sheetreader.h"
#include "app/cli/textsheet.h"
#include "core/sheetops.h"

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
        // A byte-order mark at the start belongs to no cell.
        {"\xEF\xBB\xBF" "1 2\n3 4\n", {{"1", "2"}, {"3", "4"}}},
    };
    for (const auto& [text, rows] : cases) {
        const SheetText sheet = parseSheetText(text, 25);
        EXPECT_EQ(sheet.rows, rows) << text;
        EXPECT_EQ(sheet.rowCount, rows.size()) << text;
    }
}

// A pasted line of a million cells, or a million lines, would otherwise be
// held cell by cell: hundreds of megabytes before the order is even known.
TEST(SheetReader, HoldsOnlyTheRowsAndCellsThatASquareOfTheLargestOrderReaches)
{
    std::string manyCells;
    for (int i = 0; i < 1'000'000; ++i)
        manyCells += "1 ";
    const std::string lines[] = {
        manyCells, std::string(1'000'000, '\t'), std::string(1'000'000, ' ') + "7"};
    for (const std::string& line : lines) {
        const SheetText sheet = parseSheetText(line + "\n" + line, 3);
        EXPECT_EQ(sheet.rowCount, 2u);
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_LE(sheet.rows[0].size(), 3u);
        EXPECT_EQ(sheet.rows[0], sheet.rows[1]);
    }

    std::string manyLines;
    for (int i = 0; i < 1'000'000; ++i)
        manyLines += "\t\n";
    const SheetText sheet = parseSheetText(manyLines, 3);
    EXPECT_EQ(sheet.rowCount, 1'000'000u);
    EXPECT_EQ(sheet.rows.size(), 3u);
}

TEST(SheetReader, RowsThatWereNotKeptStillCountForTheOrderAndFailTheCheckAtOnce)
{
    TextSheet sheet(parseSheetText("1 2 3\n4 5 6\n7 8 9\n1 1 1\n", 3));
    EXPECT_EQ(sheet.order(), 4);
    EXPECT_EQ(sheet.cellExtent(), 3);
    EXPECT_FALSE(CheckCells(sheet));
}

TEST(SheetReader, TheSheetIsAddressedColumnFirstAndItsOrderIsTheNumberOfRows)
{
    const TextSheet sheet(parseSheetText("1 2 9 9\n3\n", 25));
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
    EXPECT_EQ(readAll(small, text), ReadResult::Whole);
    EXPECT_EQ(text, "1 2\n3 4\n");

    std::istringstream large(std::string(kMaxInputBytes + 1, '1'));
    EXPECT_EQ(readAll(large, text), ReadResult::TooLarge);
    EXPECT_LE(text.size(), kMaxInputBytes);
}

// A directory opens as a file but every read of it fails: that is no empty
// matrix of order 0.
TEST(SheetReader, AStreamThatBreaksIsAFailureNotAnEmptyInput)
{
    std::ifstream directory(::testing::TempDir(), std::ios::binary);
    std::string text;
    EXPECT_EQ(readAll(directory, text), ReadResult::Failed);

    std::istringstream broken("1 2\n");
    broken.setstate(std::ios::badbit);
    EXPECT_EQ(readAll(broken, text), ReadResult::Failed);
}

} // namespace
} // namespace kvadrik::cli
