// Short source lines and the width estimate of the LaTeX writer.
#include "core/exact/solution/latexsource.h"

namespace kvadrik::exact {
namespace {

// A source line is broken before a token once it is this long; a run of
// digits is broken within itself past kDigitRun characters.
constexpr std::size_t kLongLine = 160;
constexpr std::size_t kDigitRun = 100;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double latexMathWidth(std::string_view tex)
{
    // Widths in points of Computer Modern at 10 pt, with the spaces TeX puts
    // around binary operators and relations; commands count as the symbol
    // they stand for, braces and the letters of a command as nothing.
    double width = 0;
    std::size_t i = 0;
    while (i < tex.size()) {
        const char c = tex[i];
        if (c == '\\') {
            std::size_t end = i + 1;
            while (end < tex.size() && ((tex[end] >= 'a' && tex[end] <= 'z') || (tex[end] >= 'A' && tex[end] <= 'Z')))
                ++end;
            const std::string_view name = tex.substr(i + 1, end - i - 1);
            if (name == "cdot")
                width += 7.3;
            else if (name == "Delta")
                width += 8.4;
            else if (name == "quad")
                width += 10;
            else if (name == "left" || name == "right")
                width += 4.5;
            else if (name.empty() && end < tex.size())
                ++end; // "\\,", "\\{": a symbol or a thin space
            i = end;
            continue;
        }
        if (isDigit(c))
            width += 5; // NOLINT(bugprone-branch-clone): widths by glyph; a digit is as wide as the slash
        else if (c == '-' || c == '+')
            width += 12.3;
        else if (c == '=')
            width += 13.4;
        else if (c == ',' || c == '.')
            width += 2.8;
        else if (c == '(' || c == ')' || c == '|')
            width += 3.9;
        else if (c == '/')
            width += 5;
        else if (c >= 'a' && c <= 'z')
            width += 5.5;
        else if (c >= 'A' && c <= 'Z')
            width += 9.7;
        else if ((static_cast<unsigned char>(c) & 0xC0) == 0xC0)
            width += 6; // a Cyrillic letter in \text, or a sign such as "–"
        ++i;
    }
    return width;
}

void LatexSource::append(std::string_view text)
{
    out_ += text;
    const std::size_t end = text.rfind('\n');
    column_ = end == std::string_view::npos ? column_ + text.size() : text.size() - end - 1;
}

void LatexSource::raw(std::string_view text)
{
    append(text);
}

void LatexSource::token(std::string_view tex)
{
    if (column_ > 0 && column_ + tex.size() > kLongLine)
        append("\n");
    // A long token goes on over several lines: a space in it may be a line
    // end (in math, and in \text, a line end is a space), and a long run of
    // digits is broken with "%" at the line's end.
    std::size_t run = 0, from = 0;
    for (std::size_t i = 0; i < tex.size(); ++i) {
        const bool digit = isDigit(tex[i]);
        run = digit ? run + 1 : 0;
        if (tex[i] == ' ' && column_ + (i - from) >= kLongLine) {
            append(tex.substr(from, i - from));
            append("\n");
            from = i + 1;
        } else if (i > 0 && tex[i] == '\\' && tex[i - 1] == '\\' && (i < 2 || tex[i - 2] != '\\')
                   && (i + 1 == tex.size() || (tex[i + 1] != '\\' && tex[i + 1] != '['))
                   && column_ + (i - from) >= kLongLine) {
            // After a row's end in an array ("\\\\", not the start of a command
            // after it, nor before its optional room).
            append(tex.substr(from, i + 1 - from));
            append("\n");
            from = i + 1;
        } else if (run >= kDigitRun && i + 1 < tex.size() && isDigit(tex[i + 1])) {
            append(tex.substr(from, i + 1 - from));
            append("%\n");
            from = i + 1;
            run = 0;
        }
    }
    append(tex.substr(from));
}

void LatexSource::words(std::string_view text)
{
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t space = text.find(' ', from);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        append(text.substr(from, end - from));
        if (space == std::string_view::npos)
            break;
        // A line end is a space in a paragraph.
        append(column_ >= kLongLine ? "\n" : " ");
        from = space + 1;
    }
}

} // namespace kvadrik::exact
