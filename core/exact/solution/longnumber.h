// Numbers as the window shows them: the minus sign, and long numbers
// shortened to their first and last digits with the count between
// ("12345…6789 (382 цифры)"), so that a document of huge numbers stays light
// to lay out. UTF-8 texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kvadrik::exact {

// Numbers longer than this many characters are shortened on screen.
inline constexpr std::size_t kLongNumberLength = 40;

// "цифра", "цифры" or "цифр", as Russian counts them.
std::string digitsWord(std::size_t count);

// Every number in text (a run of digits, with at most one "," or "." inside)
// longer than kLongNumberLength characters, shortened; an exponent stays
// with its number, before the count. The rest of the text as it stands.
std::string shortenLongNumbers(std::string_view text);

// The hyphen-minus before a digit, where it is a sign (not inside a word or
// between numbers: "80-битный", "1-2"; but in an exponent, "1E-5"), as the
// minus sign U+2212. A character outside ASCII before the hyphen counts as a
// letter: the texts given have no others but Cyrillic words.
std::string withMinusSign(std::string_view text);

} // namespace kvadrik::exact
