// Writing out what must not reach a terminal as it is.
#include "core/terminaltext.h"

#include "core/utf8.h"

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
        || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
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
        const Utf8Char c = decodeUtf8(text.substr(i));
        if (c.length == 0) {
            appendByte(out, byte);
            ++i;
        } else {
            if (isHidden(c.code))
                appendCodePoint(out, c.code);
            else
                out.append(text.substr(i, c.length));
            i += c.length;
        }
    }
    return out;
}

} // namespace kvadrik
