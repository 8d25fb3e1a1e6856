// The one UTF-8 decoder: which byte sequences are characters, what it makes
// of the broken ones, and its agreement with the encoder and the count of
// bytes that the window's paste uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ios>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace kvadrik {
namespace {

std::string hex(std::string_view bytes)
{
    std::string out;
    char byte[4];
    for (const char c : bytes) {
        std::snprintf(byte, sizeof byte, "%02X ", static_cast<unsigned char>(c));
        out += byte;
    }
    return out;
}

struct Decoded {
    std::string_view bytes;
    char32_t code;
    std::size_t length;
};

TEST(Utf8, EachLengthFromItsFirstToItsLastCodePointIsOneCharacter)
{
    const Decoded cases[] = {
        {{"\0", 1}, 0x0, 1},
        {"A", 0x41, 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3}, // just below the surrogates
        {"\xEE\x80\x80", 0xE000, 3}, // just above them
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\xD0\x96x", 0x416, 2},         // only the first character is read
        {"\xE2\x88\x92\xE2", 0x2212, 3}, // whatever follows it
    };
    for (const Decoded& c : cases) {
        const Utf8Char decoded = decodeUtf8(c.bytes);
        EXPECT_EQ(decoded.length, c.length) << hex(c.bytes);
        EXPECT_EQ(decoded.code, c.code) << hex(c.bytes);
    }
}

TEST(Utf8, BrokenSequencesAreNoCharacter)
{
    const std::string_view cases[] = {
        "",
        // continuation bytes without a lead
        "\x80",
        "\xBF",
        "\x80\x80",
        // overlong forms
        "\xC0\x80",
        "\xC0\xAC",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xF0\x80\x80\x80",
        "\xF0\x8F\xBF\xBF",
        // surrogates
        "\xED\xA0\x80",
        "\xED\xAF\xBF",
        "\xED\xB0\x80",
        "\xED\xBF\xBF",
        // beyond U+10FFFF, and leads that never occur
        "\xF4\x90\x80\x80",
        "\xF4\xBF\xBF\xBF",
        "\xF5\x80\x80\x80",
        "\xF7\xBF\xBF\xBF",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",
        // cut short by the end of the text
        "\xC2",
        "\xE2",
        "\xE2\x88",
        "\xF0",
        "\xF0\x9F",
        "\xF0\x9F\x98",
        // cut short by a byte that does not continue it (the literals split to end an escape)
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "\xC2"
        "A",
        "\xE2\x88"
        "A",
        "\xF0\x9F\x98"
        "A",
        "\xE2\xC2\xA0",
        "\xC2\xC2\xA0",
        "\xF0\x9F\x98\xF0",
    };
    for (const std::string_view bytes : cases)
        EXPECT_EQ(decodeUtf8(bytes).length, 0u) << hex(bytes);
}

// Every code point that is no surrogate, written by the encoder, is read
// back whole, and its length is the count of the window's paste for it.
TEST(Utf8, EveryCodePointWrittenIsReadBackAndCountedAlike)
{
    std::string bytes;
    std::u16string units;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        bytes.clear();
        appendUtf8(bytes, c);
        const Utf8Char decoded = decodeUtf8(bytes);
        ASSERT_EQ(decoded.length, bytes.size()) << std::hex << std::uint32_t(c);
        ASSERT_EQ(decoded.code, c) << std::hex << std::uint32_t(c);
        units.clear();
        if (c < 0x10000) {
            units += char16_t(c);
        } else {
            units += char16_t(0xD800 + ((c - 0x10000) >> 10));
            units += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        ASSERT_EQ(utf8Size(units), bytes.size()) << std::hex << std::uint32_t(c);
    }
}

// A lone half of a surrogate pair, which no UTF-8 has, counts as the half
// of a pair does.
TEST(Utf8, TheCountOfAUtf16TextAddsItsUnits)
{
    EXPECT_EQ(utf8Size(u""), 0u);
    EXPECT_EQ(utf8Size(u"1,5\u00A0\u2212\U0001D7CE"), 3u + 2u + 3u + 4u);
    EXPECT_EQ(utf8Size(std::u16string(1, char16_t(0xD800))), 2u);
    EXPECT_EQ(utf8Size(std::u16string(1, char16_t(0xDFFF))), 2u);
}

} // namespace
} // namespace kvadrik
