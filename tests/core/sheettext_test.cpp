// Reading a matrix text into rows and cells: lines, delimiters, encodings,
// refusals and the limits on what is kept.
#include <gtest/gtest.h>

#include "core/decimalseparator.h"
#include "core/sheettext.h"
#include "tests/core/commaseparator.h"

namespace kvadrik {
namespace {

using Cells = std::vector<std::string>;

// The part of a SheetRow that the splitting tests compare: the line number, counted from 1 in the
// source text, and the cells. The counts of a row are left out and have a test of their own. The
// defaulted comparison lets whole vectors of rows be checked in one expectation.
struct Row {
    std::size_t line;
    Cells cells;
    bool operator==(const Row&) const = default;
};

// Copies the kept rows in their order. Under a row limit these are fewer than sheet.rowCount, so a
// caller that needs the total must look at that instead.
std::vector<Row> rowsOf(const SheetText& sheet)
{
    std::vector<Row> rows;
    for (const SheetRow& row : sheet.rows)
        rows.push_back({row.line, row.cells});
    return rows;
}

// Only the delimiter is set, and the other options keep their defaults. A delimiter of 0 leaves
// the choice to the text, as skippingEmptyRows does unless it is told otherwise.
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

// Without this option a line such as "# m" is an ordinary row of the two cells "#" and "m".
SheetTextOptions withComments()
{
    SheetTextOptions options;
    options.comments = true;
    return options;
}

// As the command-line tool reads: comments and empty rows skipped.
SheetTextOptions skippingEmptyRows(char delimiter = 0)
{
    // Starts from the delimiter because it also decides what an empty row is: ", \t," holds
    // nothing but blanks and tabs once split at commas, while under another delimiter the commas
    // would be content.
    SheetTextOptions options = withDelimiter(delimiter);
    options.comments = true;
    options.skipEmptyRows = true;
    return options;
}

// One text with the options it is read under and the rows expected from it; "what" names the case
// in a failure message.
struct SplitCase {
    const char* what;
    std::string text;
    SheetTextOptions options;
    std::vector<Row> rows;
};

TEST(SheetText, SplitsRowsAtEveryKindOfLineEndAndCellsByTheDelimiterRules)
{
    // With no explicit delimiter, a line holding a tab is split at tabs alone. The other lines are
    // split at semicolons if any row of the text has one, and at runs of blanks if none has. So
    // "1\t2;3\n4;5\n" gives "1" and "2;3", then "4" and "5". Lines that are skipped, comments or
    // empty rows, have no say in this, but they still count as lines: after two rows, two skipped
    // lines may separate row numbers 1 and 4.
    const SplitCase cases[] = {
        {"blanks", "3 4\n8 6\n", {}, {{1, {"3", "4"}}, {2, {"8", "6"}}}},
        {"runs of blanks and CRLF", "  3   4  \r\n8 6", {}, {{1, {"3", "4"}}, {2, {"8", "6"}}}},
        {"lone CR", "1 2\r3 4\r", {}, {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"CRLF then a lone CR is two line ends", "1\r\n\r2\n", {}, {{1, {"1"}}, {3, {"2"}}}},
        {"tabs keep blanks in cells", "3\t 4\n\t6\n", {}, {{1, {"3", " 4"}}, {2, {"", "6"}}}},
        {"a tab line is split only at tabs", "1 2\t3\n", {}, {{1, {"1 2", "3"}}}},
        {"blank lines are no rows but count as lines", "\n1 2 3\n   \n4\n\n", {}, {{2, {"1", "2", "3"}}, {4, {"4"}}}},
        {"nothing", "", {}, {}},
        {"blank lines are empty rows when asked, a final line break still none",
         "1\n\n3\r\n   \n",
         blankLinesAsRows(),
         {{1, {"1"}}, {2, {}}, {3, {"3"}}, {4, {}}}},
        {"a lone tab is two empty cells", "\t\n", {}, {{1, {"", ""}}}},
        {"UTF-8 mark",
         "\xEF\xBB\xBF"
         "1 2\n3 4\n",
         {},
         {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"UTF-8 text", "1 \xE2\x80\x94\n", {}, {{1, {"1", "\xE2\x80\x94"}}}},
        {"semicolons", "1;2\n3; 4\n", {}, {{1, {"1", "2"}}, {2, {"3", " 4"}}}},
        {"one semicolon anywhere decides for every line", "1 2\n3;4\n", {}, {{1, {"1 2"}}, {2, {"3", "4"}}}},
        {"a tab line ignores semicolons", "1\t2;3\n4;5\n", {}, {{1, {"1", "2;3"}}, {2, {"4", "5"}}}},
        {"explicit comma", "1,5,2\n", withDelimiter(','), {{1, {"1", "5", "2"}}}},
        {"explicit semicolon keeps tabs in cells", "1\t;2\n", withDelimiter(';'), {{1, {"1\t", "2"}}}},
        {"explicit blank on a tab line", "1\t2 3\n", withDelimiter(' '), {{1, {"1\t2", "3"}}}},
        {"comment lines skipped when asked", "# m\n 1 2\n  #\tx\n", withComments(), {{2, {"1", "2"}}}},
        {"comment lines are rows by default", "# m\n1 2\n", {}, {{1, {"#", "m"}}, {2, {"1", "2"}}}},
        {"a comment may follow tabs", "\t# x\n1 2\n", withComments(), {{2, {"1", "2"}}}},
        {"a comment's semicolon decides nothing",
         "# a;b\n1 2\n3 4\n",
         withComments(),
         {{2, {"1", "2"}}, {3, {"3", "4"}}}},
        {"a row's semicolon still decides after a comment",
         "# a\n1 2\n3;4\n",
         withComments(),
         {{2, {"1 2"}}, {3, {"3", "4"}}}},
        {"empty rows are rows by default",
         "1;2\n;;\n \t \n3;4\n",
         {},
         {{1, {"1", "2"}}, {2, {"", "", ""}}, {3, {" ", " "}}, {4, {"3", "4"}}}},
        {"empty rows skipped when asked",
         "1\t2\n\t\n;;\n \t \n3\t4\n",
         skippingEmptyRows(),
         {{1, {"1", "2"}}, {5, {"3", "4"}}}},
        {"an empty row's semicolons decide nothing",
         "1 2\n;;\n3 4\n",
         skippingEmptyRows(),
         {{1, {"1", "2"}}, {3, {"3", "4"}}}},
        {"an empty row by an explicit delimiter", "1,2\n, \t,\n", skippingEmptyRows(','), {{1, {"1", "2"}}}},
        {"a row with one filled cell is no empty row",
         "1;\n;3\n",
         skippingEmptyRows(),
         {{1, {"1", ""}}, {2, {"", "3"}}}},
        {"a spreadsheet's error value in the first column is a row, not a comment",
         "1;2\n#N/A;4\n5;6\n",
         skippingEmptyRows(),
         {{1, {"1", "2"}}, {2, {"#N/A", "4"}}, {3, {"5", "6"}}}},
        {"an error value before a tab is a row",
         "1\t2\n#DIV/0!\t4\n",
         withComments(),
         {{1, {"1", "2"}}, {2, {"#DIV/0!", "4"}}}},
        {"an error value after a tab is a row",
         "1\t2\n\t#DIV/0!\n",
         withComments(),
         {{1, {"1", "2"}}, {2, {"", "#DIV/0!"}}}},
        {"a row of error values at the end is a row",
         "1 2\n#N/A #VALUE!\n",
         withComments(),
         {{1, {"1", "2"}}, {2, {"#N/A", "#VALUE!"}}}},
        {"every other '#' word is a row too",
         "#REF!\n#NAME?\n#NUM!\n#NULL!\n#5\n",
         withComments(),
         {{1, {"#REF!"}}, {2, {"#NAME?"}}, {3, {"#NUM!"}}, {4, {"#NULL!"}}, {5, {"#5"}}}},
        {"a comment is '#' then a blank, a tab, '#', '!' or the end",
         "# a\n#\tb\n##c\n#!d\n#\n  #\n1\n",
         withComments(),
         {{7, {"1"}}}},
        {"'#' as the delimiter keeps every line a row",
         "#5#1\n# 2#3\n",
         skippingEmptyRows('#'),
         {{1, {"", "5", "1"}}, {2, {"", " 2", "3"}}}},
        {"UTF-16 LE",
         std::string("\xFF\xFE"
                     "1\0 \0"
                     "2\0\r\0\n\0"
                     "3\0\t\0"
                     "4\0",
                     18),
         {},
         {{1, {"1", "2"}}, {2, {"3", "4"}}}},
        {"UTF-16 BE with a letter beyond ASCII",
         std::string("\xFE\xFF"
                     "\0"
                     "1\0 \x04\x10",
                     8),
         {},
         {{1, {"1", "\xD0\x90"}}}},
        {"UTF-16 surrogate pair",
         std::string("\xFF\xFE"
                     "\x3D\xD8\x00\xDE",
                     6),
         {},
         {{1, {"\xF0\x9F\x98\x80"}}}},
    };
    for (const SplitCase& c : cases) {
        const SheetText sheet = parseSheetText(c.text, c.options);
        EXPECT_EQ(sheet.problem, SheetTextProblem::None) << c.what;
        EXPECT_EQ(rowsOf(sheet), c.rows) << c.what;
        // Nothing here exceeds the default limits, so the number of rows counted equals the number
        // kept.
        EXPECT_EQ(sheet.rowCount, c.rows.size()) << c.what;
    }
}

TEST(SheetText, CountsEveryCellAndTheCellsUpToTheLastFilledOne)
{
    // filledCount is the position of the last filled cell, not the number of filled ones. In
    // "\t5\t\t" three tabs make four cells and the only filled one is the second, so the counts
    // are 4 and 2. Runs of blanks delimit without making empty cells, so "  1  2 " has just two.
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
        // An assertion that ends the test, since the lines below index the first row.
        ASSERT_EQ(sheet.rows.size(), 1u) << c.text;
        EXPECT_EQ(sheet.rows[0].cellCount, c.cellCount) << c.text;
        EXPECT_EQ(sheet.rows[0].filledCount, c.filledCount) << c.text;
        // With a single row the widest row is that row, in both ways of counting.
        EXPECT_EQ(sheet.widestRow, c.cellCount) << c.text;
        EXPECT_EQ(sheet.widestFilledRow, c.filledCount) << c.text;
    }
}

TEST(SheetText, RefusesWhatIsNoTextWithTheLineWhereItIs)
{
    // Texts with NUL bytes are built with an explicit length, because a string made from the
    // literal alone would end at the first NUL. The literals are cut in pieces so that a digit
    // after an escape is not taken into it: "\0" followed directly by "2" would be read as one
    // octal escape.
    const struct {
        const char* what;
        std::string text;
        SheetTextProblem problem;
        std::size_t line;
    } cases[] = {
        {"NUL byte", std::string("1 2\n3\0 4\n", 9), SheetTextProblem::NotText, 2},
        {"UTF-16 without its mark",
         std::string("1\0 \0"
                     "2\0",
                     6),
         SheetTextProblem::NotText, 1},
        {"stray byte after CRLF", "1 2\r\n\xFF\n", SheetTextProblem::InvalidUtf8, 2},
        {"Windows-1251 after lone CRs", "1\r2\r\xE0\xE1\xE2\r", SheetTextProblem::InvalidUtf8, 3},
        {"overlong NUL", "\xC0\x80", SheetTextProblem::InvalidUtf8, 1},
        {"surrogate in UTF-8", "1\n\xED\xA0\x80", SheetTextProblem::InvalidUtf8, 2},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", SheetTextProblem::InvalidUtf8, 1},
        {"cut-off sequence at the end", "1 \xE2\x80", SheetTextProblem::InvalidUtf8, 1},
        {"UTF-16 of odd length",
         std::string("\xFF\xFE"
                     "1\0\n\0"
                     "2",
                     7),
         SheetTextProblem::InvalidUtf16, 2},
        {"UTF-16 lone low surrogate",
         std::string("\xFF\xFE"
                     "1\0\n\0\x00\xDC",
                     8),
         SheetTextProblem::InvalidUtf16, 2},
        {"UTF-16 high surrogate without its pair",
         std::string("\xFF\xFE\x3D\xD8"
                     "1\0",
                     6),
         SheetTextProblem::InvalidUtf16, 1},
        {"too large", std::string(kMaxInputBytes + 1, '1'), SheetTextProblem::TooLarge, 0},
        // The UTF-32 marks: the little-endian one begins with the UTF-16
        // mark and would otherwise be read as UTF-16 with a NUL in it.
        {"UTF-32 LE",
         std::string("\xFF\xFE\0\0"
                     "1\0\0\0",
                     8),
         SheetTextProblem::Utf32, 0},
        {"UTF-32 BE",
         std::string("\0\0\xFE\xFF"
                     "\0\0\0"
                     "1",
                     8),
         SheetTextProblem::Utf32, 0},
    };
    for (const auto& c : cases) {
        const SheetText sheet = parseSheetText(c.text);
        EXPECT_EQ(sheet.problem, c.problem) << c.what;
        EXPECT_EQ(sheet.problemLine, c.line) << c.what;
        // A refusal is complete: rows on good lines ahead of the bad one are not handed out
        // either, so a caller cannot take half a matrix for a whole one.
        EXPECT_TRUE(sheet.rows.empty()) << c.what;
        EXPECT_EQ(sheet.rowCount, 0u) << c.what;
    }
}

// A pasted line of a million cells, or a million lines, would otherwise be
// held cell by cell: hundreds of megabytes before the order is even known.
TEST(SheetText, HoldsOnlyTheCornerItIsAskedForButCountsEverything)
{
    // A corner of three by three. The limits bear on what is stored, while the row and cell counts
    // must still come from the entire text.
    SheetTextOptions small;
    small.maxRows = 3;
    small.maxCells = 3;

    std::string manyCells;
    // The blank after the last "1" opens no further cell, so this line has exactly a million. A
    // million tabs, in contrast, delimit a million and one cells, and a million blanks before "7"
    // are only the lead-in to one cell.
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
        // The same line twice, the second time without a line end, which must change neither its
        // cells nor the row count.
        const SheetText sheet = parseSheetText(line + "\n" + line, small);
        EXPECT_EQ(sheet.rowCount, 2u);
        EXPECT_EQ(sheet.widestRow, cells);
        ASSERT_EQ(sheet.rows.size(), 2u);
        EXPECT_EQ(sheet.rows[0].cellCount, cells);
        // An upper bound and not an equality, because the line of blanks with "7" has only one
        // cell to keep.
        EXPECT_LE(sheet.rows[0].cells.size(), 3u);
        // The limit on cells applies to each row afresh: the second row keeps as much as the
        // first.
        EXPECT_EQ(sheet.rows[0].cells, sheet.rows[1].cells);
    }

    // Each line is a lone tab, thus a row of two empty cells, and no option asks to skip it.
    std::string manyLines;
    for (int i = 0; i < 1'000'000; ++i)
        manyLines += "\t\n";
    // The only row wider than two cells comes last, far beyond the three that are kept, so a width
    // of 5 can be found only if counting goes on after storing has stopped.
    manyLines += "1 2 3 4 5\n";
    const SheetText sheet = parseSheetText(manyLines, small);
    EXPECT_EQ(sheet.rowCount, 1'000'001u);
    EXPECT_EQ(sheet.rows.size(), 3u);
    EXPECT_EQ(sheet.widestRow, 5u);
    // The kept rows are the first three of the text, not the last.
    EXPECT_EQ(sheet.rows[2].line, 3u);
}

TEST(SheetText, NamesTheLineWhoseSemicolonDecidedTheDelimiter)
{
    const struct {
        const char* what;
        std::string text;
        SheetTextOptions options;
        std::size_t semicolonLine;
    } cases[] = {
        {"the first row with one", "2 0\n0 1;5\n3;4\n", {}, 2},
        {"after a comment that has one", "# a;b\n\n1 2\n3;4\n", withComments(), 4},
        {"none: blanks", "1 2\n3 4\n", {}, 0},
        {"a tab line's semicolon decides too", "1\t2;3\n4 5\n", {}, 1},
        {"an explicit delimiter", "1;2\n3;4\n", withDelimiter(';'), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseSheetText(c.text, c.options).semicolonLine, c.semicolonLine) << c.what;
}

using SheetTextNumbers = testing::CommaSeparator;

// A spreadsheet under a Russian locale copies 1234,5 as "1 234,5" with a
// no-break space, or a narrow one, and may write its minus as U+2212; the
// window's paste and the tool read the number it means. Any other text with
// those characters is kept as it stands.
TEST_F(SheetTextNumbers, ReadsASpreadsheetsDigitGroupsAndMinusSignAsTheNumberTheyMean)
{
    // A group counts only when one of the three accepted spaces stands between digits and exactly
    // three digits follow it: U+00A0, U+202F or U+2009. The space is then dropped and U+2212
    // becomes "-", but only if the whole cell is a number afterwards. "1", space, "234 kg" fails
    // that last test and keeps every byte, its no-break space included.
    const struct {
        const char* what;
        std::string cell;
        std::string kept;
    } cases[] = {
        {"no-break space",
         "1\xC2\xA0"
         "234,5",
         "1234,5"},
        {"narrow no-break spaces and the minus sign",
         "\xE2\x88\x92"
         "1\xE2\x80\xAF"
         "234\xE2\x80\xAF"
         "567",
         "-1234567"},
        {"thin space with a point",
         "12\xE2\x80\x89"
         "345.25",
         "12345.25"},
        {"grouped fraction digits",
         "0,123\xC2\xA0"
         "456",
         "0,123456"},
        {"minus sign alone",
         "\xE2\x88\x92"
         "5",
         "-5"},
        {"minus sign in the exponent",
         "1E\xE2\x88\x92"
         "3",
         "1E-3"},
        {"blanks around a grouped number",
         "  1\xC2\xA0"
         "000  ",
         "  1000  "},
        {"a group of two digits is no group",
         "12\xC2\xA0"
         "34",
         "12\xC2\xA0"
         "34"},
        {"a group of four digits is no group",
         "1\xC2\xA0"
         "2345",
         "1\xC2\xA0"
         "2345"},
        {"a no-break space before the digits",
         "\xC2\xA0"
         "5",
         "\xC2\xA0"
         "5"},
        {"a no-break space in words",
         "abc\xC2\xA0"
         "def",
         "abc\xC2\xA0"
         "def"},
        {"a grouped number followed by a word",
         "1\xC2\xA0"
         "234 kg",
         "1\xC2\xA0"
         "234 kg"},
        {"a minus sign inside a number",
         "5\xE2\x88\x92"
         "3",
         "5\xE2\x88\x92"
         "3"},
        {"two minus signs",
         "\xE2\x88\x92\xE2\x88\x92"
         "5",
         "\xE2\x88\x92\xE2\x88\x92"
         "5"},
        {"a plain blank groups nothing", "1 000", "1 000"},
        {"another space character groups nothing",
         "1\xE2\x80\x8A"
         "000",
         "1\xE2\x80\x8A"
         "000"},
    };
    for (const auto& c : cases) {
        // One cell per line, whatever it holds: tabs delimit.
        const SheetText sheet = parseSheetText(c.cell + "\t\n", withDelimiter('\t'));
        ASSERT_EQ(sheet.rows.size(), 1u) << c.what;
        // The tab added to the line makes a second, empty cell, so only the first is compared.
        // Nothing but spaces and minus signs is replaced: blanks around the number stay, and
        // "12345.25" keeps its point although the comma is the separator in force.
        EXPECT_EQ(sheet.rows[0].cells[0], c.kept) << c.what;
    }
}

TEST_F(SheetTextNumbers, ReadsGroupedNumbersBetweenBlanksAndSemicolonsToo)
{
    // The no-break space is no delimiter, so "1" and "000" stay in one cell, while the plain blank
    // after them ends it. Splitting comes first and each cell is then read for itself.
    const SheetText blanks = parseSheetText("1\xC2\xA0"
                                            "000 \xE2\x88\x92"
                                            "2\n");
    EXPECT_EQ(rowsOf(blanks), (std::vector<Row>{{1, {"1000", "-2"}}}));
    const SheetText semicolons = parseSheetText("1\xC2\xA0"
                                                "000,5;2\n");
    // The comma stays in the cell as its decimal separator; only the semicolon divides the row.
    EXPECT_EQ(rowsOf(semicolons), (std::vector<Row>{{1, {"1000,5", "2"}}}));
}

// Under the separator "." a comma is no decimal point, so "1 234,5" is no
// number either way and stays as it is; the grouping alone still goes.
TEST(SheetText, ReadsDigitGroupsOnlyWhereTheCellThenIsANumberUnderTheSeparatorInForce)
{
    // The reading of groups depends on this program-wide setting, so the test sets it itself,
    // having no fixture to do so.
    setDecimalSeparator(".");
    // Without its space the cell would be "1234,5", which is not a number under this separator, so
    // the original bytes are kept.
    EXPECT_EQ(parseSheetText("1\xC2\xA0"
                             "234,5\n")
                  .rows.at(0)
                  .cells.at(0),
              "1\xC2\xA0"
              "234,5");
    // Here the joined digits are a number under either separator, so the space is dropped.
    EXPECT_EQ(parseSheetText("1\xC2\xA0"
                             "234\n")
                  .rows.at(0)
                  .cells.at(0),
              "1234");
}

} // namespace
} // namespace kvadrik
