// Writing out what must not reach a terminal as it is.
#include "terminaltext.h"

namespace kvadrik {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendByte(std::string& out, unsigned char byte)
{
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

void appendCodePoint(std::string& out, char32_t c)
{
    out += "\\u{";
    for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
        out += kHex[(c >> shift) & 0xF];
    out += '}';
}

// Characters beyond ASCII that a terminal acts on (C1 controls: U+009B
// starts an escape sequence on some), that reorder the text around them
// (bidirectional controls) or that show nothing at all, so that a cell
// holding one looks like another text.
bool isHidden(char32_t c)
{
    return (c >= 0x80 && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF
        || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The length of the valid UTF-8 sequence at the start of text and its code
// point, or 0 when the first byte starts none (overlong forms and
// surrogates included).
std::size_t decode(std::string_view text, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
        c = c << 6 | (next & 0x3F);
    }
    return length;
}

} // namespace

std::string terminalText(std::string_view text, std::size_t maxChars)
{
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (chars++ == maxChars) {
            out += "…";
            break;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte == '\t')
                out += "\\t";
            else if (byte < 0x20 || byte == 0x7F)
                appendByte(out, byte);
            else
                out += char(byte);
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = decode(text.substr(i), c);
        if (length == 0) {
            appendByte(out, byte);
            ++i;
        } else {
            if (isHidden(c))
                appendCodePoint(out, c);
            else
                out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace kvadrik
