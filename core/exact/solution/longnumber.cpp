// Shortened numbers and the minus sign, byte by byte: every character that
// matters here (digits, separators, "E", the signs) is ASCII, save the minus
// sign U+2212, which is matched whole.
#include "core/exact/solution/longnumber.h"

namespace kvadrik::exact {
namespace {

constexpr std::size_t kHeadDigits = 5;
constexpr std::size_t kTailDigits = 4;
constexpr std::string_view kMinusSign = "\u2212";
constexpr std::string_view kEllipsis = "\u2026";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isSeparator(char c)
{
    return c == ',' || c == '.';
}

bool isAsciiLetterOrDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The number must have at least kTailDigits characters, or the tail's start would wrap around; the
// caller passes only those longer than kLongNumberLength. Head and tail are cut by characters, so
// a separator can fall among them, while the count takes digits alone, without the separator or
// the exponent.
std::string shortened(std::string_view number, std::string_view exponent)
{
    std::size_t digits = 0;
    for (const char c : number)
        digits += isDigit(c) ? 1 : 0;
    std::string out(number.substr(0, kHeadDigits));
    out += kEllipsis;
    out += number.substr(number.size() - kTailDigits);
    out += exponent;
    return out + " (" + std::to_string(digits) + " " + digitsWord(digits) + ")";
}

} // namespace

std::string digitsWord(std::size_t count)
{
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    // 11 to 14 must be caught before the last digit is looked at: 12 and 112 take "цифр", but 22
    // takes "цифры".
    if (lastTwo >= 11 && lastTwo <= 14)
        return "цифр";
    if (last == 1)
        return "цифра";
    if (last >= 2 && last <= 4)
        return "цифры";
    return "цифр";
}

std::string shortenLongNumbers(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        // A separator joins the number only with a digit right after it, so the full stop in "12."
        // stays text. One is taken at most: "1.2.3" is read as "1.2", then ".", then "3".
        if (end + 1 < text.size() && isSeparator(text[end]) && isDigit(text[end + 1])) {
            ++end;
            while (end < text.size() && isDigit(text[end]))
                ++end;
        }
        const std::string_view number = text.substr(i, end - i);
        std::size_t after = end;
        if (after < text.size() && (text[after] == 'E' || text[after] == 'e')) {
            std::size_t digit = after + 1;
            if (text.substr(digit).starts_with(kMinusSign))
                digit += kMinusSign.size();
            else if (digit < text.size() && (text[digit] == '-' || text[digit] == '+'))
                ++digit;
            // Until a digit is found here, `after` still equals `end`: in "5E+" or "5em" the
            // letter is left to be copied as ordinary text.
            if (digit < text.size() && isDigit(text[digit])) {
                after = digit;
                while (after < text.size() && isDigit(text[after]))
                    ++after;
            }
        }
        const std::string_view exponent = text.substr(end, after - end);
        // The separator counts towards the length and the exponent does not: 40 digits stay whole,
        // 39 digits with a comma also, 41 digits are shortened.
        if (number.size() > kLongNumberLength) {
            out += shortened(number, exponent);
        } else {
            out += number;
            out += exponent;
        }
        i = after;
    }
    return out;
}

std::string withMinusSign(std::string_view text)
{
    std::string out;
    // The minus sign takes three bytes in UTF-8 against the hyphen's one, so the spare 8 bytes
    // cover four replacements before the string has to grow.
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-' || i + 1 >= text.size() || !isDigit(text[i + 1])) {
            out += text[i];
            continue;
        }
        const char before = i > 0 ? text[i - 1] : ' ';
        // The digit before the "E" tells an exponent from a word: "1E-5" gets the minus sign,
        // "CE-5" keeps its hyphen.
        const bool exponent = (before == 'E' || before == 'e') && i > 1 && isDigit(text[i - 2]);
        const bool inWord = isAsciiLetterOrDigit(before) || (static_cast<unsigned char>(before) & 0x80) != 0;
        if (exponent || !inWord)
            out += kMinusSign;
        else
            out += '-';
    }
    return out;
}

} // namespace kvadrik::exact
