// The order box's text and value: how its text reads as a value, the rule
// for writes, when onChange runs, which typed characters get in, and pastes.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "core/decimalseparator.h"
#include "tests/ui/spineditfixture.h"
#include "ui/controls/integertext.h"

namespace {

// Types text character by character, as a keyboard would, whatever the
// characters (QTest's own helpers take Latin-1 only).
void typeText(QWidget* target, const QString& text)
{
    // Each event carries its character only as text, under an unknown key code, so the box has to
    // judge the text itself. sendEvent delivers at once, so the result is in place on return. A
    // character outside the basic plane would be split into two events.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

} // namespace

// Checks the order box's text separately from the value read out of it: the text may be anything
// set or pasted, while value() interprets it without altering it. Writes through setValue clamp to
// 2 to 18, reads do not. The host's list of changes shows how often onChange ran and with which
// text, and its beep count shows refused typing.
class SpinEditTextTest : public kvadrik::testing::SpinEditFixture {
    Q_OBJECT

private slots:
    void init() { makeHost(); }
    void cleanup() { dropHost(); }

    // The accepted form is blanks, then an optional sign, then either decimal digits or a prefix
    // ($, x or 0x, in either case) with hex digits, up to the very end of the text. Anything else
    // gives the minimum, 2.
    void value_reads_the_text_as_an_integer_or_gives_the_minimum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        QTest::newRow("a digit") << "7" << 7;
        // Reading does not clamp: 25 and -5 come back as they are, although the range is 2 to 18.
        QTest::newRow("out of range above is kept") << "25" << 25;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+12" << 12;
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("leading zero") << "05" << 5;
        QTest::newRow("leading blanks") << "   7" << 7;
        QTest::newRow("blanks before the sign") << "  -7" << -7;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        QTest::newRow("smallest 32-bit") << "-2147483648" << int(-2147483648LL);
        // The first number past the 32-bit limit is refused outright, neither wrapped nor cut to
        // 2147483647.
        QTest::newRow("one above the 32-bit range") << "2147483648" << 2;
        QTest::newRow("one below the 32-bit range") << "-2147483649" << 2;
        QTest::newRow("eleven nines") << "99999999999" << 2;
        // Length alone does not disqualify a number: 22 digits are fine here because only the last
        // two are significant.
        QTest::newRow("many leading zeros") << "0000000000000000000042" << 42;
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("blanks only") << "   " << 2;
        QTest::newRow("a sign alone") << "-" << 2;
        QTest::newRow("two signs") << "+-3" << 2;
        QTest::newRow("blank after the sign") << "- 3" << 2;
        // Blanks are allowed only in front, and a tab is not a blank, so this row and the next
        // both give the minimum.
        QTest::newRow("trailing blank") << "7 " << 2;
        QTest::newRow("tab before") << "\t7" << 2;
        QTest::newRow("decimal comma") << "1,5" << 2;
        QTest::newRow("decimal point") << "1.5" << 2;
        QTest::newRow("exponent") << "1e3" << 2;
        QTest::newRow("letters") << "abc" << 2;
        QTest::newRow("digits then letters") << "12abc" << 2;
        // Only ASCII digits count. A Unicode digit test such as QChar::isDigit would let this
        // character and the fullwidth one through.
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << 2;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF17)) << 2;
        QTest::newRow("hex with $") << "$FF" << 255;
        QTest::newRow("hex with x, lower case") << "x1a" << 26;
        QTest::newRow("hex with X") << "X1A" << 26;
        QTest::newRow("hex with 0x") << "0x10" << 16;
        QTest::newRow("hex with 0X") << "0X10" << 16;
        QTest::newRow("hex with sign and blanks") << "  -0x1f" << -31;
        QTest::newRow("hex with plus") << "+$10" << 16;
        // Hex digits are taken as a 32-bit pattern, so FFFFFFFF is -1 and 80000000 is the smallest
        // int, although their unsigned values lie above the decimal limit.
        QTest::newRow("eight F digits are -1") << "$FFFFFFFF" << -1;
        QTest::newRow("hex top bit") << "$80000000" << int(-2147483648LL);
        QTest::newRow("hex largest") << "$7FFFFFFF" << 2147483647;
        // The sign applies after the pattern is read: -(-1) = 1. In the next row the negated
        // smallest int has no positive counterpart in 32 bits and stays as it is.
        QTest::newRow("negated eight F digits") << "-$FFFFFFFF" << 1;
        QTest::newRow("negated hex top bit") << "-$80000000" << int(-2147483648LL);
        // Nine digits are written but only one is significant, so it fits; the next row has nine
        // significant digits and is refused.
        QTest::newRow("leading hex zeros are not significant") << "$000000001" << 1;
        QTest::newRow("nine significant hex digits") << "$100000000" << 2;
        QTest::newRow("hex prefix alone") << "$" << 2;
        QTest::newRow("0x alone") << "0x" << 2;
        QTest::newRow("not a hex digit") << "$G" << 2;
        QTest::newRow("hex then blank") << "$F " << 2;
        // The prefix must follow the blanks and sign directly. After "00" the x is just a
        // character that is no digit, as it is after "$0" in the next row.
        QTest::newRow("prefix after a leading zero") << "00x1" << 2;
        QTest::newRow("two prefixes") << "$0x1" << 2;
    }

    void value_reads_the_text_as_an_integer_or_gives_the_minimum()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        host->box->setText(text);
        // Setting the text may itself have recorded a change; clearing leaves only what reading
        // the value might cause.
        host->changes.clear();
        QCOMPARE(host->box->value(), value);
        // Reading must have no side effects: even a text that gives the minimum stays as written
        // and onChange does not run.
        QCOMPARE(host->box->text(), text);
        QVERIFY(host->changes.isEmpty());
    }

    void reading_a_megabyte_of_text_answers_in_one_pass()
    {
        // 1 << 20 is 1,048,576 characters. The reader is called directly because the edit would
        // cut such a text at its maximum length.
        const qsizetype megabyte = 1 << 20;
        // A run of nines passes the 32-bit limit early, and the rest of the digits must not bring
        // back a wrapped value.
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'9')), std::nullopt);
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u' ') + u'5'), std::optional<int>(5));
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'0') + u'5'), std::optional<int>(5));
        // Leading zeros are skipped after a prefix as well, so a megabyte of them before F still
        // gives 15.
        QCOMPARE(kvadrik::ui::readInteger(QStringLiteral("$") + QString(megabyte, u'0') + u'F'),
                 std::optional<int>(15));
        // The letter a is a hex digit, but without a prefix it makes the text no number at all.
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'a')), std::nullopt);
    }

    void a_pasted_megabyte_is_kept_up_to_the_edit_limit_and_reads_as_the_minimum()
    {
        host->box->setText(QString(1 << 20, u'9'));
        QVERIFY(!host->box->text().isEmpty());
        // Compared with the edit's own limit, not a fixed length. What is left is still far too
        // many nines for 32 bits, hence the minimum below.
        QVERIFY(host->box->text().size() <= host->edit()->maxLength());
        QCOMPARE(host->box->value(), 2);
    }

    void set_value_writes_the_clamped_decimal_form_only_when_it_differs_data()
    {
        QTest::addColumn<QString>("before");
        // 64 bits wide, so that the rows beyond the int range reach setValue with their value
        // intact.
        QTest::addColumn<qint64>("written");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");

        QTest::newRow("same value") << "3" << qint64(3) << "3" << 0;
        QTest::newRow("new value") << "3" << qint64(4) << "4" << 1;
        // The value is clamped before it is compared: 1 becomes 2, which is already the text, so
        // nothing is written and onChange stays silent.
        QTest::newRow("below the bottom limit") << "2" << qint64(1) << "2" << 0;
        QTest::newRow("above the top limit") << "18" << qint64(19) << "18" << 0;
        // The comparison is between texts, not values: "05" already has the value 5 but is still
        // rewritten as "5", which counts as a change.
        QTest::newRow("leading zero replaced") << "05" << qint64(5) << "5" << 1;
        QTest::newRow("blank replaced") << " 3" << qint64(3) << "3" << 1;
        QTest::newRow("word replaced by the minimum") << "abc" << qint64(2) << "2" << 1;
        // Even writing back the value just read changes the text here, because 25 is clamped to
        // 18.
        QTest::newRow("too large clamped") << "25" << qint64(25) << "18" << 1;
        QTest::newRow("negative clamped") << "3" << qint64(-5) << "2" << 1;
        // Narrowed to 32 bits this would become -2147483648 and clamp to 2, so the expected 18
        // proves the clamp comes first. The next row would wrap the other way, to 18 instead of 2.
        QTest::newRow("beyond 32 bits above") << "3" << qint64(2147483648LL) << "18" << 1;
        QTest::newRow("beyond 32 bits below") << "3" << qint64(-2147483649LL) << "2" << 1;
    }

    void set_value_writes_the_clamped_decimal_form_only_when_it_differs()
    {
        QFETCH(QString, before);
        QFETCH(qint64, written);
        QFETCH(QString, after);
        QFETCH(int, changes);
        host->box->setText(before);
        host->changes.clear();

        host->box->setValue(written);

        QCOMPARE(host->box->text(), after);
        QCOMPARE(host->changes.size(), changes);
        // onChange ran before the write returned, and saw the new text.
        if (changes > 0)
            QCOMPARE(host->changes.last(), after);
    }

    void an_error_in_on_change_reaches_the_writer()
    {
        // The handler runs inside setValue, so its exception must pass through to the caller and
        // not be swallowed on the way.
        host->box->onChange = [] { throw std::runtime_error("from the handler"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, host->box->setValue(5));
        // The text was written before the handler ran, and the failure does not roll it back.
        QCOMPARE(host->box->text(), QStringLiteral("5"));
    }

    void on_change_follows_every_change_of_the_text_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QTestEventList>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");

        // Event lists only record the keys; the test replays them on the edit later. End comes
        // first so that the 5 lands behind the 3.
        QTestEventList digit;
        digit.addKeyClick(Qt::Key_End);
        digit.addKeyClick('5');
        QTest::newRow("typed digit") << "3" << digit << "35" << 1;

        QTestEventList backspace;
        backspace.addKeyClick(Qt::Key_End);
        backspace.addKeyClick(Qt::Key_Backspace);
        QTest::newRow("Backspace") << "35" << backspace << "3" << 1;

        QTestEventList del;
        del.addKeyClick(Qt::Key_Home);
        del.addKeyClick(Qt::Key_Delete);
        QTest::newRow("Delete") << "35" << del << "5" << 1;

        QTestEventList cut;
        cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
        QTest::newRow("cut") << "35" << cut << "" << 1;

        // The clipboard text 1x is put there by the test itself. Replacing the selected 3 counts
        // as one change, not as a deletion followed by an insertion.
        QTestEventList paste;
        paste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::newRow("paste") << "3" << paste << "1x" << 1;

        // The text goes from 3 to 37 and back to 3. Both steps count, although the final text
        // equals the first.
        QTestEventList undo;
        undo.addKeyClick(Qt::Key_End);
        undo.addKeyClick('7');
        undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        QTest::newRow("typed then undone") << "3" << undo << "3" << 2;

        QTestEventList up;
        up.addKeyClick(Qt::Key_Up);
        QTest::newRow("Up") << "3" << up << "4" << 1;

        QTestEventList down;
        down.addKeyClick(Qt::Key_Down);
        QTest::newRow("Down") << "3" << down << "2" << 1;

        // A step that clamps back to the same text, 19 to 18 here and 1 to 2 in the next row, is
        // no change.
        QTest::newRow("Up at the top limit") << "18" << up << "18" << 0;
        QTest::newRow("Down at the bottom limit") << "2" << down << "2" << 0;

        QTestEventList letter;
        letter.addKeyClick('a');
        QTest::newRow("refused letter") << "3" << letter << "3" << 0;

        QTestEventList caret;
        caret.addKeyClick(Qt::Key_Home);
        caret.addKeyClick(Qt::Key_Right);
        caret.addKeyClick(Qt::Key_Left);
        QTest::newRow("caret keys") << "35" << caret << "35" << 0;
    }

    void on_change_follows_every_change_of_the_text()
    {
        QFETCH(QString, before);
        QFETCH(QTestEventList, input);
        QFETCH(QString, after);
        QFETCH(int, changes);
        QApplication::clipboard()->setText(QStringLiteral("1x"));
        showHostWithFocusInTheBox();
        host->box->setText(before);
        // Only changes made by the replayed input may count, not the setText just before.
        host->changes.clear();

        input.simulate(host->edit());

        QCOMPARE(host->box->text(), after);
        QCOMPARE(host->changes.size(), changes);
        // The last recorded text must be the final one, so onChange saw the text after the edit;
        // rows without changes have no last entry to look at.
        if (changes > 0)
            QCOMPARE(host->changes.last(), after);
    }

    void only_characters_of_a_number_can_be_typed_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");

        for (const char* digit : {"0", "5", "9"})
            QTest::newRow(digit) << "," << digit << true;
        QTest::newRow("plus") << ","
                              << "+" << true;
        QTest::newRow("minus") << ","
                               << "-" << true;
        // The separator may be typed although a text such as 1,5 does not read as an integer: the
        // typing filter looks at single characters, value() at the whole text.
        QTest::newRow("the decimal comma in force") << ","
                                                    << "," << true;
        QTest::newRow("a point when the comma is in force") << ","
                                                            << "." << false;
        QTest::newRow("the decimal point in force") << "."
                                                    << "." << true;
        QTest::newRow("a comma when the point is in force") << "."
                                                            << "," << false;
        QTest::newRow("Latin letter") << ","
                                      << "a" << false;
        // Refused from the keyboard although value() understands it; a hex number can get in
        // through setText or a paste.
        QTest::newRow("hex prefix") << ","
                                    << "$" << false;
        QTest::newRow("Cyrillic letter") << "," << QString(QChar(0x0436)) << false;
        QTest::newRow("blank") << ","
                               << " " << false;
        QTest::newRow("fullwidth digit") << "," << QString(QChar(0xFF17)) << false;
    }

    void only_characters_of_a_number_can_be_typed()
    {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // The separator is set through a free function, not on the host, so a fresh host does not
        // reset it and every row sets the one it needs.
        kvadrik::setDecimalSeparator(separator.toStdString());
        showHostWithFocusInTheBox();
        host->box->setText(QStringLiteral("1"));
        // With the caret behind the 1 and nothing selected, an accepted character must give 1
        // followed by that character.
        host->edit()->end(false);

        typeText(host->edit(), typed);

        QCOMPARE(host->box->text(), accepted ? QStringLiteral("1") + typed : QStringLiteral("1"));
        // A refused character costs exactly one beep and an accepted one none, so a silent refusal
        // fails as well.
        QCOMPARE(host->beeps, accepted ? 0 : 1);
    }

    void pasted_text_is_taken_unfiltered_and_without_a_beep_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The blank, the $ and the Cyrillic letters would each be refused when typed, but a paste
        // keeps them. The result is no number, so its value is 2.
        QTest::newRow("characters that cannot be typed") << " $1F слово"
                                                         << " $1F слово" << 2;
        // A cell copied from a spreadsheet ends with its row's line break.
        QTest::newRow("one final LF is dropped") << "5\n"
                                                 << "5" << 5;
        // CR and LF together count as one line break; removing only the LF would leave a CR behind
        // the 5, and the value would then be 2.
        QTest::newRow("one final CRLF is dropped") << "5\r\n"
                                                   << "5" << 5;
        QTest::newRow("one final CR is dropped") << "5\r"
                                                 << "5" << 5;
        // The second break stays in the text, and since nothing may follow the digits, the value
        // is the minimum instead of 5.
        QTest::newRow("only one final line break is dropped") << "5\n\n"
                                                              << "5\n"
                                                              << 2;
        QTest::newRow("a leading line break stays") << "\n5"
                                                    << "\n5" << 2;
    }
    void pasted_text_is_taken_unfiltered_and_without_a_beep()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(int, value);
        showHostWithFocusInTheBox();
        QApplication::clipboard()->setText(pasted);
        // Selecting everything makes the paste replace the initial text, so that the result is the
        // pasted text alone.
        host->edit()->selectAll();
        QTest::keyClick(host->edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(host->box->text(), text);
        QCOMPARE(host->beeps, 0);
        QCOMPARE(host->box->value(), value);
    }
};

QTEST_MAIN(SpinEditTextTest)
#include "spinedit_text_test.moc"
