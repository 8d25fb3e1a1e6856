// Reading, writing and counting UTF-8.
#include "core/utf8.h"

namespace kvadrik {

Utf8Char decodeUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    // Without the cast a byte from 0x80 up would be negative where char is signed, and would pass
    // the ASCII test below.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    // The allowed range of the second byte is narrower after some leads:
    // that is what refuses overlong forms (E0, F0), surrogates (ED) and
    // code points beyond U+10FFFF (F4).
    std::size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    // Checked before the loop, so text[k] stays inside the text for every k below length.
    if (text.size() < length)
        return {};
    // E2 82 AC: the lead leaves 2, then 2 << 6 | 0x02 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return {};
        code = code << 6 | (next & 0x3F);
    }
    return {code, length};
}

void appendUtf8(std::string& out, char32_t c)
{
    // The branches take c as it is and check nothing, so the caller keeps to the range the header
    // gives. The lead byte carries the top bits and each later byte six more: U+20AC gives E2 82
    // AC.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::size_t utf8Size(std::u16string_view text)
{
    std::size_t bytes = 0;
    for (const char16_t u : text) {
        const bool surrogate = u >= 0xD800 && u <= 0xDFFF;
        // The surrogate test has to come before the three-byte default. D83D DE00 adds 2 + 2 = 4,
        // and a lone half also counts two.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : surrogate ? 2 : 3;
    }
    return bytes;
}

} // namespace kvadrik
