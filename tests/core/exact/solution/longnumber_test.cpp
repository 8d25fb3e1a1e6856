// Numbers as the solution window shows them: long ones shortened with the
// count of their digits, the word for the count, and the minus sign.
#include <gtest/gtest.h>

#include <string>

#include "core/exact/solution/longnumber.h"

namespace kvadrik::exact {
namespace {

// A run of 40 digits stays whole and one of 41 is cut to its first five characters, "…" and its
// last four digits. The separator takes one of the five places, so "1,555…5555" shows four digits
// before the gap, but it isn't counted: 1 and 44 fives make 45.
TEST(LongNumber, LongNumbersAreShortenedAndTheRestKept)
{
    const std::string forty(40, '7');
    // 5 + 373 + 4 digits make 382. The two literals are just the head and tail that must survive
    // the cut.
    const std::string digits382 = "12345" + std::string(373, '0') + "6789";
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"forty digits stay", forty, forty},
        {"forty-one digits are shortened", forty + "1", "77777…7771 (41 цифра)"},
        {"the example of the window", digits382, "12345…6789 (382 цифры)"},
        {"the sign stays outside", "−" + digits382, "−12345…6789 (382 цифры)"},
        {"a decimal counts its digits, not its separator", "1," + std::string(44, '5'), "1,555…5555 (45 цифр)"},
        {"the exponent stays with its number, before the count", "4," + std::string(50, '2') + "E−133 (x)",
         "4,222…2222E−133 (51 цифра) (x)"},
        {"an exponent with a hyphen", "4," + std::string(50, '2') + "E-7", "4,222…2222E-7 (51 цифра)"},
        {"each part of a fraction on its own", forty + "9/3", "77777…7779 (41 цифра)/3"},
        {"short numbers and words untouched", "Шаг 2: 1/3 и 0,5E-7", "Шаг 2: 1/3 и 0,5E-7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shortenLongNumbers(c.text), c.shown) << c.name;
}

TEST(LongNumber, TheCountTakesTheRussianFormOfItsNumber)
{
    // The last digit is 1, but the last two are not 11.
    for (const std::size_t n : {1, 21, 41, 101, 381})
        EXPECT_EQ(digitsWord(n), "цифра") << n;
    for (const std::size_t n : {2, 3, 4, 22, 42, 382, 1004})
        EXPECT_EQ(digitsWord(n), "цифры") << n;
    // 11 to 14 override the last digit, also after hundreds: 112 goes here although 2 and 382 take
    // "цифры".
    for (const std::size_t n : {5, 11, 12, 13, 14, 20, 111, 112, 114, 385, 1000})
        EXPECT_EQ(digitsWord(n), "цифр") << n;
}

TEST(LongNumber, AMinusBecomesTheMinusSignAndAHyphenStays)
{
    // A hyphen changes only with a digit after it and no digit or word before it: at the start,
    // after a space or a parenthesis, or after the E of an exponent. So "1-2", "ж-5" and "2-й"
    // keep theirs.
    const struct {
        const char* name;
        const char* text;
        const char* shown;
    } cases[] = {
        {"a negative number", "-3,75", "−3,75"},
        {"a negative fraction", "-2/3", "−2/3"},
        {"an exponent", "1,5E-20", "1,5E−20"},
        {"in parentheses", "(-2)·3", "(−2)·3"},
        {"a word with a hyphen", "80-битный", "80-битный"},
        {"an ordinal", "с 2-й по 4-ю", "с 2-й по 4-ю"},
        {"a hyphen before a word", "то-то", "то-то"},
        {"after a Cyrillic letter", "ж-5", "ж-5"},
        {"between numbers", "1-2", "1-2"},
        {"a difference line", "80-битный результат отличается на 1,2E-15 (относительно -3,4E-16)",
         "80-битный результат отличается на 1,2E−15 (относительно −3,4E−16)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withMinusSign(c.text), c.shown) << c.name;
}

} // namespace
} // namespace kvadrik::exact
