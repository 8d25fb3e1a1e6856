// Shortened numbers and the minus sign.
#include "longnumber.h"

namespace kvadrik::ui {
namespace {

// Prepares numbers in text for display by scanning character by character. One pass finds each
// number, splits off its exponent and replaces a long one with its head, tail and digit count; a
// separate pass turns hyphens that act as minus signs into U+2212. Neither parses a value, so
// length is no limit.
constexpr int kHeadDigits = 5;
constexpr int kTailDigits = 4;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSeparator(QChar c)
{
    return c == u',' || c == u'.';
}

QString shortened(const QString& number, const QString& exponent)
{
    // Counts digits alone: a decimal separator adds to the number's length but not to the count
    // shown.
    qsizetype digits = 0;
    for (QChar c : number)
        digits += isDigit(c) ? 1 : 0;
    return number.left(kHeadDigits) + QChar(0x2026) + number.right(kTailDigits) + exponent
           + QStringLiteral(" (%1 %2)").arg(digits).arg(digitsWord(digits));
}

} // namespace

QString digitsWord(qsizetype count)
{
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
    // The teens come first, since they override the last digit: 112 gives "цифр", while 382 ends
    // in 82, then 2, and gives "цифры".
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("цифр");
    if (last == 1)
        return QStringLiteral("цифра");
    if (last >= 2 && last <= 4)
        return QStringLiteral("цифры");
    return QStringLiteral("цифр");
}

QString shortenLongNumbers(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        // A separator belongs to the number only with a digit after it, so the full stop in "5."
        // stays text. Just one is taken: "1.2.3" is read as "1.2", a point, and "3".
        if (end + 1 < text.size() && isSeparator(text[end]) && isDigit(text[end + 1])) {
            ++end;
            while (end < text.size() && isDigit(text[end]))
                ++end;
        }
        const QString number = text.mid(i, end - i);
        // An exponent stays with its number, before the count of digits.
        qsizetype after = end;
        if (after < text.size() && (text[after] == u'E' || text[after] == u'e')) {
            qsizetype digit = after + 1;
            if (digit < text.size() && (text[digit] == u'-' || text[digit] == u'+' || text[digit] == QChar(0x2212)))
                ++digit;
            // Without a digit here, after stays at end and the letter is copied as ordinary text.
            if (digit < text.size() && isDigit(text[digit])) {
                after = digit;
                while (after < text.size() && isDigit(text[after]))
                    ++after;
            }
        }
        const QString exponent = text.mid(end, after - end);
        // The exponent does not count towards the limit: exactly 40 characters stay whole, 41 are
        // shortened.
        out += number.size() > kLongNumberLength ? shortened(number, exponent) : number + exponent;
        i = after;
    }
    return out;
}

QString withMinusSign(QString text)
{
    // A hyphen before a digit, not inside a word or a number ("80-битный",
    // "1-2"), except in an exponent ("1E-5").
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'-' || !isDigit(text[i + 1]))
            continue;
        const QChar before = i > 0 ? text[i - 1] : QChar(u' ');
        // In "1E-5" the character two places before the hyphen is the digit 1, so the sign
        // changes; in a bare "E-5" it does not.
        const bool exponent = (before == u'E' || before == u'e') && i > 1 && isDigit(text[i - 2]);
        if (exponent || !before.isLetterOrNumber())
            text[i] = QChar(0x2212);
    }
    return text;
}

} // namespace kvadrik::ui
