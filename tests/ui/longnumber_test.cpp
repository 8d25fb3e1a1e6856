// Numbers as the solution window shows them: long ones shortened with the
// count of their digits, the word for the count, and the minus sign.
#include <QTest>

#include "solution/longnumber.h"

using kvadrik::ui::digitsWord;
using kvadrik::ui::shortenLongNumbers;
using kvadrik::ui::withMinusSign;

// Checks three text functions by tables of input and expected output: shortenLongNumbers cuts the
// middle out of long numbers, digitsWord picks the Russian noun form for a count, and
// withMinusSign replaces hyphens that act as a minus. Each _data method fills the rows for the
// test of the same name, which is then run once for each row.
class LongNumberTest : public QObject {
    Q_OBJECT

private slots:
    void long_numbers_are_shortened_and_the_rest_kept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString forty(40, u'7');
        // 5 + 373 + 4 = 382 digits, with different ends so that a wrong cut would show.
        const QString digits382 = QStringLiteral("12345") + QString(373, u'0') + QStringLiteral("6789");
        QTest::newRow("forty digits stay") << forty << forty;
        // Forty digits is the longest number kept whole.
        QTest::newRow("forty-one digits are shortened")
            << forty + u'1' << QStringLiteral("77777…7771 (41 цифра)");
        QTest::newRow("the example of the window")
            << digits382 << QStringLiteral("12345…6789 (382 цифры)");
        QTest::newRow("the sign stays outside")
            << QStringLiteral("−") + digits382 << QStringLiteral("−12345…6789 (382 цифры)");
        // 1 + 44 digits give the count 45, but the separator does take one of the five places kept
        // in front: "1,555".
        QTest::newRow("a decimal counts its digits, not its separator")
            << QStringLiteral("1,") + QString(44, u'5')
            << QStringLiteral("1,555…5555 (45 цифр)");
        QTest::newRow("the exponent stays with its number, before the count")
            << QStringLiteral("4,") + QString(50, u'2') + QStringLiteral("E−133 (x)")
            << QStringLiteral("4,222…2222E−133 (51 цифра) (x)");
        QTest::newRow("each part of a fraction on its own")
            << forty + u'9' + u'/' + QStringLiteral("3")
            << QStringLiteral("77777…7779 (41 цифра)/3");
        // The hyphen in E-7 stays, as shortening does not change signs.
        QTest::newRow("short numbers and words untouched")
            << QStringLiteral("Шаг 2: 1/3 и 0,5E-7") << QStringLiteral("Шаг 2: 1/3 и 0,5E-7");
    }

    void long_numbers_are_shortened_and_the_rest_kept()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(shortenLongNumbers(text), shown);
    }

    // The last digit decides: 1 takes "цифра", 2 to 4 "цифры", the rest "цифр". Numbers ending in
    // 11 to 14 are the exception and take "цифр", so 111 differs from 101 and 112 from 382.
    void the_count_takes_the_russian_form_of_its_number_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("word");
        for (const int n : {1, 21, 41, 101, 381})
            QTest::addRow("%d", n) << n << "цифра";
        for (const int n : {2, 3, 4, 22, 42, 382, 1004})
            QTest::addRow("%d", n) << n << "цифры";
        for (const int n : {5, 11, 12, 13, 14, 20, 111, 112, 114, 385, 1000})
            QTest::addRow("%d", n) << n << "цифр";
    }

    void the_count_takes_the_russian_form_of_its_number()
    {
        QFETCH(int, count);
        QFETCH(QString, word);
        QCOMPARE(digitsWord(count), word);
    }

    void a_minus_becomes_the_minus_sign_and_a_hyphen_stays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a negative number") << "-3,75" << "−3,75";
        QTest::newRow("a negative fraction") << "-2/3" << "−2/3";
        QTest::newRow("an exponent") << "1,5E-20" << "1,5E−20";
        QTest::newRow("in parentheses") << "(-2)·3" << "(−2)·3";
        // In the rows that change, the hyphen stands before a digit; here and below it stands
        // before a letter, even when a digit precedes it.
        QTest::newRow("a word with a hyphen") << "80-битный" << "80-битный";
        QTest::newRow("an ordinal") << "с 2-й по 4-ю" << "с 2-й по 4-ю";
        QTest::newRow("a hyphen before a word") << "то-то" << "то-то";
    }

    void a_minus_becomes_the_minus_sign_and_a_hyphen_stays()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(withMinusSign(text), shown);
    }
};

QTEST_APPLESS_MAIN(LongNumberTest)
#include "longnumber_test.moc"
