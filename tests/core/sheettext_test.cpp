// Reading a matrix text into rows and cells: lines, delimiters, encodings,
// refusals and the limits on what is kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/sheettext.h"

namespace kvadrik {
namespace {

using Cells = std::vector<std::string>;

struct Row {
    std::size_t line;
    Cells cells;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const SheetText& sheet)
{
    std::vector<Row> rows;
    for (const SheetRow& row : sheet.rows)
        rows.push_back({row.line, row.cells});
    return rows;
}

SheetTextOptions withDelimiter(char delimiter)
{
    SheetTextOptions options;
    options.delimiter = delimiter;
    return options;
}

// As a pasted block is read: a blank line is an empty row.
SheetTextOptions blankLinesAsRows()
{
    SheetTextOptions options;
    options.blankLinesAreRows = true;
    return options;
}

SheetTextOptions withComments()
{
    SheetTextOptions options;
    options.comments = true;
    return options;
}

// As the command-line tool reads: comments and empty rows skipped.
SheetTextOptions skippingEmptyRows(char delimiter = 0)
{
    SheetTextOptions options = withDelimiter(delimiter);
    options.comments = true;
    options.skipEmptyRows = true;
    return options;
}

struct SplitCase {
    const char* what;
    std::string text;
    SheetTextOptions options;
    std::vector<Row> rows;
};

TEST(SheetText, SplitsRowsAtEveryKindOfLineEndAndCellsByTheDelimiterRules)
{
    const SplitCase cases[] = {
        {"blanks", "3 4\n8 6\n", {}, {{1, {"3", "4"}}, {2, {"8", "6"}}}},
        {"runs of blanks and CRLF", "  3   4  \r\n8 6", {}, {{1, {"3", "4"}}, {2, {"8", "6"}}}},
        {"lone CR", "1 2\r3 4\r", {}, {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"CRLF then a lone CR is two line ends", "1\r\n\r2\n", {}, {{1, {"1"}}, {3, {"2"}}}},
        {"tabs keep blanks in cells", "3\t 4\n\t6\n", {}, {{1, {"3", " 4"}}, {2, {"", "6"}}}},
        {"a tab line is split only at tabs", "1 2\t3\n", {}, {{1, {"1 2", "3"}}}},
        {"blank lines are no rows but count as lines", "\n1 2 3\n   \n4\n\n", {},
         {{2, {"1", "2", "3"}}, {4, {"4"}}}},
        {"nothing", "", {}, {}},
        {"blank lines are empty rows when asked, a final line break still none", "1\n\n3\r\n   \n",
         blankLinesAsRows(), {{1, {"1"}}, {2, {}}, {3, {"3"}}, {4, {}}}},
        {"a lone tab is two empty cells", "\t\n", {}, {{1, {"", ""}}}},
        {"UTF-8 mark", "\xEF\xBB\xBF" "1 2\n3 4\n", {}, {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"UTF-8 text", "1 \xE2\x80\x94\n", {}, {{1, {"1", "\xE2\x80\x94"}}}},
        {"semicolons", "1;2\n3; 4\n", {}, {{1, {"1", "2"}}, {2, {"3", " 4"}}}},
        {"one semicolon anywhere decides for every line", "1 2\n3;4\n", {},
         {{1, {"1 2"}}, {2, {"3", "4"}}}},
        {"a tab line ignores semicolons", "1\t2;3\n4;5\n", {}, {{1, {"1", "2;3"}}, {2, {"4", "5"}}}},
        {"explicit comma", "1,5,2\n", withDelimiter(','), {{1, {"1", "5", "2"}}}},
        {"explicit semicolon keeps tabs in cells", "1\t;2\n", withDelimiter(';'), {{1, {"1\t", "2"}}}},
        {"explicit blank on a tab line", "1\t2 3\n", withDelimiter(' '), {{1, {"1\t2", "3"}}}},
        {"comment lines skipped when asked", "# m\n 1 2\n  #x\n", withComments(), {{2, {"1", "2"}}}},
        {"comment lines are rows by default", "# m\n1 2\n", {}, {{1, {"#", "m"}}, {2, {"1", "2"}}}},
        {"a comment may follow tabs", "\t# x\n1 2\n", withComments(), {{2, {"1", "2"}}}},
        {"a comment's semicolon decides nothing", "# a;b\n1 2\n3 4\n", withComments(),
         {{2, {"1", "2"}}, {3, {"3", "4"}}}},
        {"a row's semicolon still decides after a comment", "# a\n1 2\n3;4\n", withComments(),
         {{2, {"1 2"}}, {3, {"3", "4"}}}},
        {"empty rows are rows by default", "1;2\n;;\n \t \n3;4\n", {},
         {{1, {"1", "2"}}, {2, {"", "", ""}}, {3, {" ", " "}}, {4, {"3", "4"}}}},
        {"empty rows skipped when asked", "1\t2\n\t\n;;\n \t \n3\t4\n", skippingEmptyRows(),
         {{1, {"1", "2"}}, {5, {"3", "4"}}}},
        {"an empty row's semicolons decide nothing", "1 2\n;;\n3 4\n", skippingEmptyRows(),
         {{1, {"1", "2"}}, {3, {"3", "4"}}}},
        {"an empty row by an explicit delimiter", "1,2\n, \t,\n", skippingEmptyRows(','),
         {{1, {"1", "2"}}}},
        {"a row with one filled cell is no empty row", "1;\n;3\n", skippingEmptyRows(),
         {{1, {"1", ""}}, {2, {"", "3"}}}},
        {"UTF-16 LE", std::string("\xFF\xFE" "1\0 \0" "2\0\r\0\n\0" "3\0\t\0" "4\0", 18), {},
         {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"UTF-16 BE with a letter beyond ASCII", std::string("\xFE\xFF" "\0" "1\0 \x04\x10", 8), {},
         {{1, {"1", "\xD0\x90"}}}},
        {"UTF-16 surrogate pair", std::string("\xFF\xFE" "\x3D\xD8\x00\xDE", 6), {},
         {{1, {"\xF0\x9F\x98\x80"}}}},
    };
    for (const SplitCase& c : cases) {
        const SheetText sheet = parseSheetText(c.text, c.options);
        EXPECT_EQ(sheet.problem, SheetTextProblem::None) << c.what;
        EXPECT_EQ(rowsOf(sheet), c.rows) << c.what;
        EXPECT_EQ(sheet.rowCount, c.rows.size()) << c.what;
    }
}

TEST(SheetText, CountsEveryCellAndTheCellsUpToTheLastFilledOne)
{
    const struct {
        std::string text;
        std::size_t cellCount, filledCount;
    } cases[] = {
        {"1;2;;\n", 4, 2},
        {";;\n", 3, 0},
        {"\t5\t\t\n", 4, 2},
        {"  1  2 \n", 2, 2},
    };
    for (const auto& c : cases) {
        const SheetText sheet = parseSheetText(c.text);
        ASSERT_EQ(sheet.rows.size(), 1u) << c.text;
        EXPECT_EQ(sheet.rows[0].cellCount, c.cellCount) << c.text;
        EXPECT_EQ(sheet.rows[0].filledCount, c.filledCount) << c.text;
        EXPECT_EQ(sheet.widestRow, c.cellCount) << c.text;
        EXPECT_EQ(sheet.widestFilledRow, c.filledCount) << c.text;
    }
}

TEST(SheetText, RefusesWhatIsNoTextWithTheLineWhereItIs)
{
    const struct {
        const char* what;
        std::string text;
        SheetTextProblem problem;
        std::size_t line;
    } cases[] = {
        {"NUL byte", std::string("1 2\n3\0 4\n", 9), SheetTextProblem::NotText, 2},
        {"UTF-16 without its mark", std::string("1\0 \0" "2\0", 6), SheetTextProblem::NotText, 1},
        {"stray byte after CRLF", "1 2\r\n\xFF\n", SheetTextProblem::InvalidUtf8, 2},
        {"Windows-1251 after lone CRs", "1\r2\r\xE0\xE1\xE2\r", SheetTextProblem::InvalidUtf8, 3},
        {"overlong NUL", "\xC0\x80", SheetTextProblem::InvalidUtf8, 1},
        {"surrogate in UTF-8", "1\n\xED\xA0\x80", SheetTextProblem::InvalidUtf8, 2},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", SheetTextProblem::InvalidUtf8, 1},
        {"cut-off sequence at the end", "1 \xE2\x80", SheetTextProblem::InvalidUtf8, 1},
        {"UTF-16 of odd length", std::string("\xFF\xFE" "1\0\n\0" "2", 7), SheetTextProblem::InvalidUtf16, 2},
        {"UTF-16 lone low surrogate", std::string("\xFF\xFE" "1\0\n\0\x00\xDC", 8),
         SheetTextProblem::InvalidUtf16, 2},
        {"UTF-16 high surrogate without its pair", std::string("\xFF\xFE\x3D\xD8" "1\0", 6),
         SheetTextProblem::InvalidUtf16, 1},
        {"too large", std::string(kMaxInputBytes + 1, '1'), SheetTextProblem::TooLarge, 0},
    };
    for (const auto& c : cases) {
        const SheetText sheet = parseSheetText(c.text);
        EXPECT_EQ(sheet.problem, c.problem) << c.what;
        EXPECT_EQ(sheet.problemLine, c.line) << c.what;
        EXPECT_TRUE(sheet.rows.empty()) << c.what;
        EXPECT_EQ(sheet.rowCount, 0u) << c.what;
    }
}

// A pasted line of a million cells, or a million lines, would otherwise be
// held cell by cell: hundreds of megabytes before the order is even known.
TEST(SheetText, HoldsOnlyTheCornerItIsAskedForButCountsEverything)
{
    SheetTextOptions small;
    small.maxRows = 3;
    small.maxCells = 3;

    std::string manyCells;
    for (int i = 0; i < 1'000'000; ++i)
        manyCells += "1 ";
    const struct {
        std::string line;
        std::size_t cells;
    } lines[] = {
        {manyCells, 1'000'000},
        {std::string(1'000'000, '\t'), 1'000'001},
        {std::string(1'000'000, ' ') + "7", 1},
    };
    for (const auto& [line, cells] : lines) {
        const SheetText sheet = parseSheetText(line + "\n" + line, small);
        EXPECT_EQ(sheet.rowCount, 2u);
        EXPECT_EQ(sheet.widestRow, cells);
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_EQ(sheet.rows[0].cellCount, cells);
        EXPECT_LE(sheet.rows[0].cells.size(), 3u);
        EXPECT_EQ(sheet.rows[0].cells, sheet.rows[1].cells);
    }

    std::string manyLines;
    for (int i = 0; i < 1'000'000; ++i)
        manyLines += "\t\n";
    manyLines += "1 2 3 4 5\n";
    const SheetText sheet = parseSheetText(manyLines, small);
    EXPECT_EQ(sheet.rowCount, 1'000'001u);
    EXPECT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.widestRow, 5u);
    EXPECT_EQ(sheet.rows[2].line, 3u);
}

TEST(SheetText, ReadAllRefusesInputBeyondItsLimitWithoutHoldingIt)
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
TEST(SheetText, AStreamThatBreaksIsAFailureNotAnEmptyInput)
{
    std::ifstream directory(::testing::TempDir(), std::ios::binary);
    std::string text;
    EXPECT_EQ(readAll(directory, text), ReadResult::Failed);

    std::istringstream broken("1 2\n");
    broken.setstate(std::ios::badbit);
    EXPECT_EQ(readAll(broken, text), ReadResult::Failed);
}

} // namespace
} // namespace kvadrik
