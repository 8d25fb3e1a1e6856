// UTF-8 in one place: what counts as a character, how one is read from
// bytes and written back, and how many bytes a text takes. Every reader of
// outside text (the sheet reader, the terminal escaping, the decimal
// separator, the window's paste) asks here, so they cannot disagree about
// which bytes are broken.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvadrik {

// One character read from the start of a text: its code point and how many
// bytes it took.
struct Utf8Char {
    char32_t code = 0;
    // 1 … 4; 0 when the text begins with no valid character: it is empty,
    // its first byte is a continuation byte or one that never occurs (C0,
    // C1, F5 … FF), the sequence is cut short by a byte that does not
    // continue it or by the end of the text, or it is an overlong form, a
    // surrogate (U+D800 … U+DFFF) or beyond U+10FFFF.
    std::size_t length = 0;
};

// The character at the start of text.
Utf8Char decodeUtf8(std::string_view text);

// Appends the UTF-8 form of the code point c (below U+110000, no
// surrogate) to out.
void appendUtf8(std::string& out, char32_t c);

// The bytes of the UTF-8 form of a text given in UTF-16: a unit below
// U+0080 one, below U+0800 two, each half of a surrogate pair two (the pair
// four), any other unit three.
std::size_t utf8Size(std::u16string_view text);

} // namespace kvadrik
