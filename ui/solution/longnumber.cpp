// Shortened numbers and the minus sign.
#include "longnumber.h"

namespace kvadrik::ui {
namespace {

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

QString shortened(const QString& number)
{
    qsizetype digits = 0;
    for (QChar c : number)
        digits += isDigit(c) ? 1 : 0;
    return number.left(kHeadDigits) + QChar(0x2026) + number.right(kTailDigits)
           + QStringLiteral(" (%1 %2)").arg(digits).arg(digitsWord(digits));
}

} // namespace

QString digitsWord(qsizetype count)
{
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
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
        if (end + 1 < text.size() && isSeparator(text[end]) && isDigit(text[end + 1])) {
            ++end;
            while (end < text.size() && isDigit(text[end]))
                ++end;
        }
        const QString number = text.mid(i, end - i);
        out += number.size() > kLongNumberLength ? shortened(number) : number;
        i = end;
    }
    return out;
}

QString withMinusSign(QString text)
{
    return text.replace(u'-', QChar(0x2212));
}

} // namespace kvadrik::ui
