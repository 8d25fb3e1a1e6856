// What the tool tells about rows of the wrong length and emptied cells.
#include <gtest/gtest.h>

#include "app/cli/inputreport.h"
#include "app/cli/textsheet.h"
#include "core/sheetops.h"

namespace kvadrik::cli {
namespace {

using Lines = std::vector<std::string>;

// The noun's form follows the last digit, except that 11 to 14 always take the form of 5. So 21
// and 1000001 read like 1, while 111 ends in 11 and reads like 5.
TEST(InputReport, CountsCellsInRussian)
{
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0 ячеек"},    {1, "1 ячейка"},   {2, "2 ячейки"},    {4, "4 ячейки"},
        {5, "5 ячеек"},    {11, "11 ячеек"},  {12, "12 ячеек"},   {14, "14 ячеек"},
        {21, "21 ячейка"}, {22, "22 ячейки"}, {111, "111 ячеек"}, {1000001, "1000001 ячейка"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(cellCountText(count), text);
}

TEST(InputReport, NamesRowsWhoseLengthIsNotTheOrderIgnoringPaddingCells)
{
    // The order is the number of rows that are not blank: the third and fourth inputs both count
    // two rows, the blank line left out. Empty cells past the order are padding, so 1;2;; has two
    // cells, and 1;2;3;; is reported with three. Only the first five wrong rows get a line of
    // their own; seven of them end in a line for the other two.
    const std::pair<const char*, Lines> cases[] = {
        {"1;2;;\n3;4\n", {}},
        {"1;\n2;3\n", {}}, // a delimited row of n cells, one of them empty
        {"1;2;3;;\n3;4\n", {"строка 1: 3 ячейки, а строк 2"}},
        {"1\n\n2 3\n", {"строка 1: 1 ячейка, а строк 2"}},
        {"1\n2\n3\n4\n5\n6\n7\n",
         {"строка 1: 1 ячейка, а строк 7", "строка 2: 1 ячейка, а строк 7", "строка 3: 1 ячейка, а строк 7",
          "строка 4: 1 ячейка, а строк 7", "строка 5: 1 ячейка, а строк 7", "и еще 2 строки"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(wrongLengthRows(parseSheetText(text)), lines) << text;
}

TEST(InputReport, HintsAtTheDelimiterOnlyWhenCellsHoldCommas)
{
    EXPECT_FALSE(commaDelimiterHint(parseSheetText("1 2\n3\n"), "."));
    // Here the first line already splits at its space into two cells with decimal commas, so no
    // hint is due. The comma-only text further down has one cell per line and gets a hint even
    // under a decimal comma.
    EXPECT_FALSE(commaDelimiterHint(parseSheetText("1,5 2,5\n3\n"), ","));
    // With value_or a missing hint fails as a text that differs, instead of throwing.
    EXPECT_EQ(commaDelimiterHint(parseSheetText("1,2\n3,4\n"), ".").value_or(""),
              "запятая не разделяет ячейки; для файла, где она их разделяет, задайте -d ,");
    // Under a decimal comma, how the user of the system has a point instead.
    const std::string underComma = commaDelimiterHint(parseSheetText("1,2\n3,4\n"), ",").value_or("");
    // Only fragments are compared, since the advice about the system's settings differs by
    // platform.
    EXPECT_NE(underComma.find("-d ,"), std::string::npos);
#if defined(_WIN32)
    EXPECT_NE(underComma.find("региональных параметрах Windows"), std::string::npos);
    EXPECT_EQ(underComma.find("LC_ALL"), std::string::npos);
#else
    EXPECT_NE(underComma.find("LC_ALL=C"), std::string::npos);
#endif
}

TEST(InputReport, NamesTheLineWhoseSemicolonMadeARowOneCell)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2 0\n0 1;5\n",
         "точка с запятой в строке 2 делает ее разделителем ячеек во всех строках без "
         "табуляции; другой разделитель задает ключ -d"},
        {"1;2\n3 4\n5;6\n",
         "точка с запятой в строке 1 делает ее разделителем ячеек во всех строках без "
         "табуляции; другой разделитель задает ключ -d"},
        {"1;2\n3;4\n5;6\n", ""}, // every row has its cells: the semicolon is meant
        {"1 2\n3\n", ""},        // no semicolon decided
    };
    for (const auto& [text, hint] : cases)
        EXPECT_EQ(semicolonDelimiterHint(parseSheetText(text)).value_or(""), hint) << text;
}

TEST(InputReport, NamesEmptiedCellsByLineAndColumnWithTheirTextMadeSafeToPrint)
{
    const std::pair<std::string, Lines> cases[] = {
        {"1 2\n\n3 x\n", {"строка 3, столбец 2: «x» — не число"}},
        {"1;\n3;4\n", {"строка 1, столбец 2: пусто"}},
        {"\x1B[2J 1\n1 1\n", {"строка 1, столбец 1: «\\x1B[2J» — не число"}},
        {"\xC2\x9B"
         "2J 1\n\xE2\x80\xAE"
         "1 \xEF\xBB\xBF"
         "3\n",
         {"строка 1, столбец 1: «\\u{009B}2J» — не число", "строка 2, столбец 1: «\\u{202E}1» — не число",
          "строка 2, столбец 2: «\\u{FEFF}3» — не число"}},
        {"\t1\n1\t1\n", {"строка 1, столбец 1: пусто"}},
        {std::string(30, 'x') + " 1\n1 1\n", {"строка 1, столбец 1: «" + std::string(24, 'x') + "…» — не число"}},
        {"абвгдеёжзийклмнопрстуфхцчш 1\n1 1\n", {"строка 1, столбец 1: «абвгдеёжзийклмнопрстуфхц…» — не число"}},
    };
    for (const auto& [text, lines] : cases) {
        const SheetText read = parseSheetText(text);
        TextSheet sheet(read);
        // Every input holds a cell that is empty or not a number, so the check must fail. It runs
        // before emptiedCells, which is given the sheet as the check left it together with the
        // parsed text.
        EXPECT_FALSE(CheckCells(sheet)) << text;
        EXPECT_EQ(emptiedCells(read, sheet), lines) << text;
    }
}

} // namespace
} // namespace kvadrik::cli
