// Numbers as the solution window shows them: the minus sign, and long numbers
// shortened to their first and last digits with the count between
// ("12345…6789 (382 цифры)"), so that a document of huge numbers stays light.
#pragma once

#include <QString>

namespace kvadrik::ui {

// Numbers longer than this many characters are shortened on screen.
inline constexpr int kLongNumberLength = 40;

// "цифра", "цифры" or "цифр", as Russian counts them.
QString digitsWord(qsizetype count);

// Every number in text (a run of digits, with at most one decimal separator
// inside) longer than kLongNumberLength characters, shortened; the rest of the
// text as it stands.
QString shortenLongNumbers(const QString& text);

// The hyphen-minus of a number written by the core, as the typographic minus
// sign U+2212.
QString withMinusSign(QString text);

} // namespace kvadrik::ui
