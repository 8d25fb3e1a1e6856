// Outside text made safe to print: what is written out and what is kept.
#include <gtest/gtest.h>

#include "core/terminaltext.h"

namespace kvadrik {
namespace {

TEST(TerminalText, WritesOutWhatWouldActOnTheTerminalOrHideInIt)
{
    // A hex escape takes in every hex digit after it, so "\x9B" must be split from "2J". The NUL
    // case passes its length, since a plain literal would end at the NUL.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text and Cyrillic", "m.txt абв 1,5", "m.txt абв 1,5"},
        {"an escape sequence", "\x1B[2J", "\\x1B[2J"},
        {"a tab, a carriage return, a line feed, DEL", "a\tb\rc\nd\x7F", "a\\tb\\x0Dc\\x0Ad\\x7F"},
        {"a C1 control (CSI)",
         "a\xC2\x9B"
         "2J",
         "a\\u{009B}2J"},
        {"right-to-left override and its pop",
         "a\xE2\x80\xAE"
         "cba\xE2\x80\xAC",
         "a\\u{202E}cba\\u{202C}"},
        {"right-to-left isolate",
         "\xE2\x81\xA7"
         "x\xE2\x81\xA9",
         "\\u{2067}x\\u{2069}"},
        {"a byte-order mark inside",
         "\xEF\xBB\xBF"
         "3",
         "\\u{FEFF}3"},
        {"zero-width space and word joiner",
         "1\xE2\x80\x8B"
         "2\xE2\x81\xA0",
         "1\\u{200B}2\\u{2060}"},
        {"left-to-right mark", "\xE2\x80\x8E", "\\u{200E}"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         "a\\u{2028}b"},
        {"a no-break space and a minus sign are visible",
         "1\xC2\xA0"
         "2\xE2\x88\x92",
         "1\xC2\xA0"
         "2\xE2\x88\x92"},
        {"bytes that are no UTF-8", "\xE0\xE1.txt", "\\xE0\\xE1.txt"},
        {"a sequence cut short", "a\xE2\x80", "a\\xE2\\x80"},
        {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
        {"an encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
        {"a character beyond the basic plane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names every failing case.
    for (const auto& c : cases)
        EXPECT_EQ(terminalText(c.text), c.shown) << c.what;
}

// The limit counts characters of the source text, and the ellipsis comes on top of it.
TEST(TerminalText, CutsALongTextByItsCharactersNotItsBytesOrItsEscapes)
{
    // Six characters exceed 3 and are cut; exactly three stay whole, without an ellipsis.
    EXPECT_EQ(terminalText("abcdef", 3), "abc…");
    EXPECT_EQ(terminalText("abc", 3), "abc");
    // Two Cyrillic letters are four bytes, yet both fit a limit of 2.
    EXPECT_EQ(terminalText("абвгд", 2), "аб…");
    EXPECT_EQ(terminalText("\x1B\x1B\x1B", 2), "\\x1B\\x1B…");
    // A byte that is no UTF-8 counts as one character, though its escape prints as four.
    EXPECT_EQ(terminalText("\xFF\xFF\xFF", 2), "\\xFF\\xFF…");
}

} // namespace
} // namespace kvadrik
