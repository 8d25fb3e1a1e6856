// The order box on its own: how its text reads as a value, the rule for
// writes, when onChange runs, which typed characters get in, the keys it
// keeps and the ones it lets through, leaving it, and its arrow buttons.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "controls/integertext.h"
#include "controls/spinedit.h"
#include "core/decimalseparator.h"

using kvadrik::ui::SpinEdit;

namespace {

// A top-level window with the box between two other controls, so that the
// focus has somewhere to come from and to go to. It records the keys that
// reach it, that is, the keys the box did not keep.
class Host : public QWidget {
public:
    Host()
    {
        auto* layout = new QVBoxLayout(this);
        // Qt's default Tab order follows the order of creation, so making the three controls in
        // this sequence lets Tab go from before to the box to after. The tests that leave or enter
        // by Tab depend on it.
        before = new QLineEdit(this);
        box = new SpinEdit(this);
        after = new QLineEdit(this);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(after);
        // The limits come before the value because setValue clamps to the limits in force. The
        // range 2 to 18 is behind most expected results below: 2 is also what value() gives for a
        // text it cannot read.
        box->setMinValue(2);
        box->setMaxValue(18);
        box->setValue(3);
        // The fixed size keeps the layout from stretching the box, so points given in box
        // coordinates, such as kOffTheArrows, mean the same place in every test.
        box->setFixedSize(49, 22);
        // The handlers are attached after setValue(3), so a new Host starts with no recorded
        // changes and no beeps. The arrow click test counts on that and does not clear the list
        // first.
        box->onChange = [this] { changes << box->text(); };
        box->onRefuse = [this] { ++beeps; };
    }

    // Keys and focus checks are aimed at this inner line edit, which is the widget that really
    // holds the focus. Presses on the arrows are sent to the box itself.
    QLineEdit* edit() const { return box->lineEdit(); }

    QLineEdit* before;
    SpinEdit* box;
    QLineEdit* after;
    QStringList changes; // the box's text at each onChange
    // Counts the calls of onRefuse, so a refused character can be checked without any sound.
    int beeps = 0;
    QList<int> keysReceived;

protected:
    // Qt hands a key event that the focused widget ignores on to its parent, so a key recorded
    // here was kept neither by the line edit nor by the box.
    void keyPressEvent(QKeyEvent* event) override
    {
        keysReceived << event->key();
        event->accept();
    }
};

// Types text character by character, as a keyboard would, whatever the
// characters (QTest's own helpers take Latin-1 only).
void typeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // The key code is Qt::Key_unknown for every character, so whatever filters the input has
        // only the event's text to go by. sendEvent delivers at once, and the effect can be
        // checked as soon as typeText returns.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// The pointer moving with the left button held: the box keeps receiving the
// moves while it holds the press, wherever the pointer goes.
void dragTo(QWidget* widget, QPoint pos)
{
    // No button causes a move, hence NoButton, while the next argument says that the left one is
    // down. The position is in the widget's own coordinates and the global one is derived from it.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// In box coordinates, near the upper left corner. The box is 49 wide and the arrows start right of
// 49 / 2 = 24, so x = 5 is clear of both.
const QPoint kOffTheArrows(5, 5);

} // namespace

// Qt Test runs each private slot as a test, once for each row that the slot of the same name
// ending in _data supplies. init and cleanup run around every such row, so each row gets a new
// Host and nothing carries over between rows.
class SpinEditTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Host> host;

    // Waiting for activation matters because a widget reports focus only while its window is the
    // active one.
    void showHost()
    {
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
    }

    // The focus is given to the box but expected in its inner line edit, so this also relies on
    // the box passing it on. The check retries because the focus may arrive only after some events
    // have run.
    void showHostWithFocusInTheBox()
    {
        showHost();
        host->box->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(host->edit()->hasFocus());
    }

private slots:
    void init()
    {
        // The separator is shared by the whole program, so it is set to a known value before the
        // box exists. Tests that need another one set it themselves.
        kvadrik::setDecimalSeparator(",");
        host = std::make_unique<Host>();
    }

    void cleanup()
    {
        // The Host goes first, so no box is alive when the separator is put back to the point.
        host.reset();
        kvadrik::setDecimalSeparator(".");
    }

    void value_reads_the_text_as_an_integer_or_gives_the_minimum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");

        QTest::newRow("a digit") << "7" << 7;
        // Reading does not clamp: with a top limit of 18 the text 25 still reads as 25. Only
        // writing a value and leaving the box bring it into range.
        QTest::newRow("out of range above is kept") << "25" << 25;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << -5;
        QTest::newRow("plus sign") << "+12" << 12;
        QTest::newRow("minus zero") << "-0" << 0;
        QTest::newRow("leading zero") << "05" << 5;
        QTest::newRow("leading blanks") << "   7" << 7;
        QTest::newRow("blanks before the sign") << "  -7" << -7;
        QTest::newRow("largest 32-bit") << "2147483647" << 2147483647;
        // 2147483648 does not fit an int, so the literal is made 64 bits wide before the minus is
        // applied. The cast back matters too, as a row's values must have exactly the type of
        // their column.
        QTest::newRow("smallest 32-bit") << "-2147483648" << int(-2147483648LL);
        // A decimal number outside 32 bits is treated as unreadable, not clamped to the nearest
        // end: one more than the largest int gives the minimum, 2, and not 18 or 2147483647.
        QTest::newRow("one above the 32-bit range") << "2147483648" << 2;
        QTest::newRow("one below the 32-bit range") << "-2147483649" << 2;
        QTest::newRow("eleven nines") << "99999999999" << 2;
        // Length alone does not make a number too large. Leading zeros are skipped, and what
        // remains is 42.
        QTest::newRow("many leading zeros") << "0000000000000000000042" << 42;
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("blanks only") << "   " << 2;
        QTest::newRow("a sign alone") << "-" << 2;
        QTest::newRow("two signs") << "+-3" << 2;
        QTest::newRow("blank after the sign") << "- 3" << 2;
        QTest::newRow("trailing blank") << "7 " << 2;
        // Only the blank may come before the number; a tab makes the text unreadable.
        QTest::newRow("tab before") << "\t7" << 2;
        QTest::newRow("decimal comma") << "1,5" << 2;
        QTest::newRow("decimal point") << "1.5" << 2;
        QTest::newRow("exponent") << "1e3" << 2;
        QTest::newRow("letters") << "abc" << 2;
        QTest::newRow("digits then letters") << "12abc" << 2;
        // Unicode classes this character and the next row's as decimal digits, so a reader built
        // on QChar::isDigit would let them through. Only 0 to 9 count here.
        QTest::newRow("Arabic-Indic digit") << QString(QChar(0x0663)) << 2;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF17)) << 2;
        QTest::newRow("hex with $") << "$FF" << 255;
        QTest::newRow("hex with x, lower case") << "x1a" << 26;
        QTest::newRow("hex with X") << "X1A" << 26;
        QTest::newRow("hex with 0x") << "0x10" << 16;
        QTest::newRow("hex with 0X") << "0X10" << 16;
        // The sign stands before the prefix and applies to the finished number: 1f is 16 + 15 =
        // 31, so the result is -31.
        QTest::newRow("hex with sign and blanks") << "  -0x1f" << -31;
        QTest::newRow("hex with plus") << "+$10" << 16;
        // Hex digits give a 32-bit pattern, which is then taken as a signed number. With all 32
        // bits set that is -1, whereas the decimal text 4294967295 would be out of range.
        QTest::newRow("eight F digits are -1") << "$FFFFFFFF" << -1;
        QTest::newRow("hex top bit") << "$80000000" << int(-2147483648LL);
        QTest::newRow("hex largest") << "$7FFFFFFF" << 2147483647;
        // The pattern is turned into -1 first and negated afterwards, which gives 1.
        QTest::newRow("negated eight F digits") << "-$FFFFFFFF" << 1;
        // The pattern alone is -2147483648. Its negation, 2147483648, has no 32-bit form and wraps
        // round to the same number, so the sign changes nothing.
        QTest::newRow("negated hex top bit") << "-$80000000" << int(-2147483648LL);
        QTest::newRow("leading hex zeros are not significant") << "$000000001" << 1;
        // Leading zeros aside, eight hex digits fill 32 bits. A ninth does not fit, and the text
        // counts as unreadable instead of losing its top digit.
        QTest::newRow("nine significant hex digits") << "$100000000" << 2;
        QTest::newRow("hex prefix alone") << "$" << 2;
        QTest::newRow("0x alone") << "0x" << 2;
        QTest::newRow("not a hex digit") << "$G" << 2;
        QTest::newRow("hex then blank") << "$F " << 2;
        // The zero of 0x must be the first digit, so a further zero before it leaves an x among
        // decimal digits.
        QTest::newRow("prefix after a leading zero") << "00x1" << 2;
        QTest::newRow("two prefixes") << "$0x1" << 2;
    }

    void value_reads_the_text_as_an_integer_or_gives_the_minimum()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        host->box->setText(text);
        // Setting the text may itself have run onChange. Clearing here means the last check sees
        // only what reading did, and reading must neither rewrite the text nor report a change.
        host->changes.clear();
        QCOMPARE(host->box->value(), value);
        QCOMPARE(host->box->text(), text);
        QVERIFY(host->changes.isEmpty());
    }

    void reading_a_megabyte_of_text_answers_in_one_pass()
    {
        // The reader is called directly because the line edit would cut the text at its maximum
        // length. One that rescanned the text for each character would need about 2^40 steps for
        // 2^20 characters, so the run would visibly hang. Unreadable text gives nullopt here,
        // where the box gives its minimum.
        const qsizetype megabyte = 1 << 20;
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'9')), std::nullopt);
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u' ') + u'5'), std::optional<int>(5));
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'0') + u'5'), std::optional<int>(5));
        QCOMPARE(kvadrik::ui::readInteger(QStringLiteral("$") + QString(megabyte, u'0') + u'F'),
                 std::optional<int>(15));
        QCOMPARE(kvadrik::ui::readInteger(QString(megabyte, u'a')), std::nullopt);
    }

    void a_pasted_megabyte_is_kept_up_to_the_edit_limit_and_reads_as_the_minimum()
    {
        host->box->setText(QString(1 << 20, u'9'));
        QVERIFY(!host->box->text().isEmpty());
        QVERIFY(host->box->text().size() <= host->edit()->maxLength());
        // What is left after the cut is still a run of nines far beyond 32 bits, so the box falls
        // back to its minimum.
        QCOMPARE(host->box->value(), 2);
    }

    void set_value_writes_the_clamped_decimal_form_only_when_it_differs_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<qint64>("written");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");

        QTest::newRow("same value") << "3" << qint64(3) << "3" << 0;
        QTest::newRow("new value") << "3" << qint64(4) << "4" << 1;
        // The value is clamped before the comparison: 1 becomes 2, which is already the text, so
        // nothing is written and onChange does not run.
        QTest::newRow("below the bottom limit") << "2" << qint64(1) << "2" << 0;
        QTest::newRow("above the top limit") << "18" << qint64(19) << "18" << 0;
        // The texts are compared, not the values. "05" already reads as 5, but it differs from the
        // plain form "5", so it is rewritten and counts as one change.
        QTest::newRow("leading zero replaced") << "05" << qint64(5) << "5" << 1;
        QTest::newRow("blank replaced") << " 3" << qint64(3) << "3" << 1;
        QTest::newRow("word replaced by the minimum") << "abc" << qint64(2) << "2" << 1;
        QTest::newRow("too large clamped") << "25" << qint64(25) << "18" << 1;
        QTest::newRow("negative clamped") << "3" << qint64(-5) << "2" << 1;
        // setValue must take more than 32 bits for this row. Squeezed into an int, 2147483648
        // would wrap to -2147483648 and be clamped to 2 instead of 18. The next row is the same
        // case at the other end.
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
        if (changes > 0) QCOMPARE(host->changes.last(), after);
    }

    void an_error_in_on_change_reaches_the_writer()
    {
        host->box->onChange = [] { throw std::runtime_error("from the handler"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, host->box->setValue(5));
        // The text is written before the handler runs, and the exception does not roll it back.
        QCOMPARE(host->box->text(), QStringLiteral("5"));
    }

    void on_change_follows_every_change_of_the_text_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QTestEventList>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("changes");

        QTestEventList digit;
        // End puts the caret in a known place first, so the digit is appended and 3 becomes 35.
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

        QTestEventList paste;
        // Everything is selected first, so the paste replaces the 3. Removing the old text and
        // inserting the new one must be reported as a single change.
        paste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
        paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
        QTest::newRow("paste") << "3" << paste << "1x" << 1;

        QTestEventList undo;
        undo.addKeyClick(Qt::Key_End);
        undo.addKeyClick('7');
        // Two changes are expected although the text ends as it began: 3 to 37 for the digit, then
        // 37 back to 3 for the undo.
        undo.addKeyClick(Qt::Key_Z, Qt::ControlModifier);
        QTest::newRow("typed then undone") << "3" << undo << "3" << 2;

        QTestEventList up;
        up.addKeyClick(Qt::Key_Up);
        QTest::newRow("Up") << "3" << up << "4" << 1;

        QTestEventList down;
        down.addKeyClick(Qt::Key_Down);
        QTest::newRow("Down") << "3" << down << "2" << 1;

        // At a limit the step is clamped to the value already shown, so the text stays as it is
        // and no change is reported.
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
        // Only the paste row reads the clipboard, but it is filled for every row, so the result
        // does not depend on what was copied before.
        QApplication::clipboard()->setText(QStringLiteral("1x"));
        showHostWithFocusInTheBox();
        host->box->setText(before);
        host->changes.clear();

        input.simulate(host->edit());

        QCOMPARE(host->box->text(), after);
        QCOMPARE(host->changes.size(), changes);
        if (changes > 0) QCOMPARE(host->changes.last(), after);
    }

    void only_characters_of_a_number_can_be_typed_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");

        for (const char* digit : {"0", "5", "9"}) QTest::newRow(digit) << "," << digit << true;
        QTest::newRow("plus") << "," << "+" << true;
        QTest::newRow("minus") << "," << "-" << true;
        // The separator may be typed although a text such as 1,5 does not read as an integer. The
        // filter looks at single characters, not at whether the text makes a number.
        QTest::newRow("the decimal comma in force") << "," << "," << true;
        QTest::newRow("a point when the comma is in force") << "," << "." << false;
        QTest::newRow("the decimal point in force") << "." << "." << true;
        QTest::newRow("a comma when the point is in force") << "." << "," << false;
        QTest::newRow("Latin letter") << "," << "a" << false;
        // A hex text can be read but not typed; its prefix gets in only by pasting or by setting
        // the text.
        QTest::newRow("hex prefix") << "," << "$" << false;
        QTest::newRow("Cyrillic letter") << "," << QString(QChar(0x0436)) << false;
        QTest::newRow("blank") << "," << " " << false;
        QTest::newRow("fullwidth digit") << "," << QString(QChar(0xFF17)) << false;
    }

    void only_characters_of_a_number_can_be_typed()
    {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // The box was already built by init, with the comma in force. The rows with the point
        // therefore also show that the filter follows the current separator and not the one from
        // the time of construction.
        kvadrik::setDecimalSeparator(separator.toStdString());
        showHostWithFocusInTheBox();
        host->box->setText(QStringLiteral("1"));
        // With the caret after the 1, an accepted character is appended, which is what the
        // expected text below assumes.
        host->edit()->end(false);

        typeText(host->edit(), typed);

        QCOMPARE(host->box->text(), accepted ? QStringLiteral("1") + typed : QStringLiteral("1"));
        QCOMPARE(host->beeps, accepted ? 0 : 1);
    }

    void pasted_text_is_taken_unfiltered_and_without_a_beep_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The text starts like a hex number, but the blank and letters after it make it
        // unreadable, so the value is the minimum.
        QTest::newRow("characters that cannot be typed") << " $1F слово" << " $1F слово" << 2;
        // A cell copied from a spreadsheet ends with its row's line break.
        QTest::newRow("one final LF is dropped") << "5\n" << "5" << 5;
        QTest::newRow("one final CRLF is dropped") << "5\r\n" << "5" << 5;
        QTest::newRow("one final CR is dropped") << "5\r" << "5" << 5;
        // The second line feed stays in the text, and as a trailing character that is not a digit
        // it makes the value fall back to 2.
        QTest::newRow("only one final line break is dropped") << "5\n\n" << "5\n" << 2;
        QTest::newRow("a leading line break stays") << "\n5" << "\n5" << 2;
    }
    void pasted_text_is_taken_unfiltered_and_without_a_beep()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, text);
        QFETCH(int, value);
        showHostWithFocusInTheBox();
        QApplication::clipboard()->setText(pasted);
        host->edit()->selectAll();
        QTest::keyClick(host->edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(host->box->text(), text);
        QCOMPARE(host->beeps, 0);
        QCOMPARE(host->box->value(), value);
    }

    void enter_goes_on_to_the_window_and_the_box_keeps_its_other_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("reachesWindow");
        QTest::addColumn<int>("beeps");

        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                      << true << 0;
        // With Shift, Enter counts as a typed character. The filter refuses it, hence the one
        // beep, and the window never sees the key.
        QTest::newRow("Shift+Enter types a refused Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << 1;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                    << false << 0;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << false << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << false << 0;
        // The caret cannot move any further, yet the key must not pass to the window.
        QTest::newRow("Left at the start") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << false << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << false << 0;
    }

    void enter_goes_on_to_the_window_and_the_box_keeps_its_other_keys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, reachesWindow);
        QFETCH(int, beeps);
        showHostWithFocusInTheBox();
        // Puts the caret at the start, which the Left row needs.
        host->edit()->home(false);

        QTest::keyClick(host->edit(), Qt::Key(key), modifiers);

        QCOMPARE(host->keysReceived.contains(key), reachesWindow);
        QCOMPARE(host->beeps, beeps);
        QVERIFY(host->edit()->hasFocus());
    }

    void up_and_down_step_from_the_value_the_text_denotes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");

        // A word reads as the minimum, so Up goes from 2 to 3. In the next row Down goes from 2 to
        // 1 and is clamped back to 2.
        QTest::newRow("Up on a word") << "abc" << int(Qt::Key_Up) << "3";
        QTest::newRow("Down on a word") << "abc" << int(Qt::Key_Down) << "2";
        QTest::newRow("Up on a leading zero") << "05" << int(Qt::Key_Up) << "6";
        QTest::newRow("Down on a leading zero") << "05" << int(Qt::Key_Down) << "4";
        // The step is taken first and clamped afterwards: 25 - 1 = 24, which becomes 18. Clamping
        // first would end at 17.
        QTest::newRow("Down from above the range") << "25" << int(Qt::Key_Down) << "18";
        QTest::newRow("Up from below the range") << "-5" << int(Qt::Key_Up) << "2";
        // The sum 2147483648 needs more than 32 bits. If it wrapped to the negative end, the clamp
        // would give 2 instead of 18.
        QTest::newRow("Up at the 32-bit top does not wrap") << "2147483647" << int(Qt::Key_Up) << "18";
        QTest::newRow("Down at the 32-bit bottom does not wrap") << "-2147483648" << int(Qt::Key_Down) << "2";
        // Unlike the 32-bit maximum above, this text is unreadable, so the step starts from the
        // minimum: 2 + 1 = 3.
        QTest::newRow("Up on eleven nines") << "99999999999" << int(Qt::Key_Up) << "3";
    }

    void up_and_down_step_from_the_value_the_text_denotes()
    {
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(QString, after);
        showHostWithFocusInTheBox();
        host->box->setText(before);
        QTest::keyClick(host->edit(), Qt::Key(key));
        QCOMPARE(host->box->text(), after);
    }

    void leaving_the_box_brings_a_number_into_range_and_leaves_other_texts_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("above the range") << "25" << "18";
        QTest::newRow("zero") << "0" << "2";
        QTest::newRow("negative") << "-5" << "2";
        QTest::newRow("largest 32-bit") << "2147483647" << "18";
        QTest::newRow("in range") << "7" << "7";
        // Leaving corrects only the range and not the form, so the leading zero stays. setValue(5)
        // on the same text would write 5.
        QTest::newRow("in range with a leading zero") << "05" << "05";
        QTest::newRow("a word") << "abc" << "abc";
        // Too large for 32 bits means not a number here, so the text is left alone like a word and
        // not brought down to 18.
        QTest::newRow("eleven nines") << "99999999999" << "99999999999";
        QTest::newRow("empty") << "" << "";
    }

    void leaving_the_box_brings_a_number_into_range_and_leaves_other_texts()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        showHostWithFocusInTheBox();
        host->box->setText(before);
        host->changes.clear();

        QTest::keyClick(host->edit(), Qt::Key_Tab);

        QVERIFY(host->after->hasFocus());
        QCOMPARE(host->box->text(), after);
        // Bringing the number into range is a change of the text like any other and is reported
        // once. A text left alone is not reported.
        QCOMPARE(host->changes.size(), before == after ? 0 : 1);
    }

    void a_step_after_leaving_with_a_leading_zero_writes_plain_digits()
    {
        showHostWithFocusInTheBox();
        host->box->setText(QStringLiteral("05"));
        host->after->setFocus(Qt::MouseFocusReason);
        QCOMPARE(host->box->text(), QStringLiteral("05"));
        QCOMPARE(host->box->value(), 5);
        // This is how a caller would step the box from outside: it reads 5 from "05" and writes 6
        // in plain form.
        host->box->setValue(host->box->value() + 1);
        QCOMPARE(host->box->text(), QStringLiteral("6"));
    }

    void the_window_losing_activation_does_not_leave_the_box()
    {
        showHostWithFocusInTheBox();
        // 25 is out of range on purpose: if losing activation counted as leaving the box, the text
        // would turn into 18 and show it.
        host->box->setText(QStringLiteral("25"));
        host->changes.clear();

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(host->box->text(), QStringLiteral("25"));

        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // When the window is active again, Qt returns the focus to the widget that had it. That
        // return must not touch the text either.
        QTRY_VERIFY(host->edit()->hasFocus());
        QCOMPARE(host->box->text(), QStringLiteral("25"));
        QVERIFY(host->changes.isEmpty());
    }

    void entering_with_tab_selects_the_whole_text_and_a_click_does_not()
    {
        host->show();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        host->box->setText(QStringLiteral("12"));

        host->before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(host->before, Qt::Key_Tab);
        QVERIFY(host->edit()->hasFocus());
        QCOMPARE(host->edit()->selectedText(), QStringLiteral("12"));

        QTest::keyClick(host->edit(), Qt::Key_Tab);
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier. The box must select its
        // text when entered from this side as well.
        QTest::keyClick(host->after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(host->edit()->hasFocus());
        QCOMPARE(host->edit()->selectedText(), QStringLiteral("12"));

        // The focus is moved away first, so that it is the click that brings it back. Clicking a
        // box that already had the focus would not test entering.
        host->before->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(host->edit(), Qt::LeftButton, {}, QPoint(3, host->edit()->height() / 2));
        QVERIFY(host->edit()->hasFocus());
        QVERIFY(!host->edit()->hasSelectedText());
    }

    // The arrow buttons.

    void the_arrows_sit_inside_the_right_end_of_the_box()
    {
        showHost();
        const QRect up = host->box->upButtonRect();
        const QRect down = host->box->downButtonRect();
        QVERIFY(!up.isEmpty());
        QVERIFY(!down.isEmpty());
        // Only the lower edges are compared, so the two areas may touch or share a line.
        QVERIFY(up.bottom() < down.bottom());
        QVERIFY(host->box->rect().contains(up) && host->box->rect().contains(down));
        QVERIFY(up.left() > host->box->width() / 2);
        // The line edit must not cover the arrow, or it would receive the clicks meant for the
        // box.
        QVERIFY(!host->edit()->geometry().intersects(up));
        // The default timing in milliseconds. The tests below replace it with setRepeatTiming
        // where they need to provoke or rule out a repeat.
        QCOMPARE(host->box->repeatDelay(), 400);
        QCOMPARE(host->box->repeatInterval(), 100);
    }

    void a_click_on_an_arrow_focuses_the_box_and_steps_once_on_release_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("after");
        QTest::newRow("upper arrow") << true << "4";
        QTest::newRow("lower arrow") << false << "2";
    }

    void a_click_on_an_arrow_focuses_the_box_and_steps_once_on_release()
    {
        QFETCH(bool, upper);
        QFETCH(QString, after);
        showHost();
        host->after->setFocus(Qt::OtherFocusReason);
        const QPoint arrow = (upper ? host->box->upButtonRect() : host->box->downButtonRect()).center();

        QTest::mousePress(host->box, Qt::LeftButton, {}, arrow);
        QVERIFY(host->edit()->hasFocus());
        // The press alone only moves the focus; the step waits for the release.
        QCOMPARE(host->box->text(), QStringLiteral("3"));

        QTest::mouseRelease(host->box, Qt::LeftButton, {}, arrow);
        QCOMPARE(host->box->text(), after);
        // Comparing the whole list shows that there was exactly one step, which a check of the
        // final text would not.
        QCOMPARE(host->changes, QStringList{after});
    }

    void releasing_off_the_pressed_arrow_makes_no_step_data()
    {
        QTest::addColumn<bool>("onTheOtherArrow");
        QTest::newRow("off both arrows") << false;
        QTest::newRow("on the other arrow") << true;
    }

    void releasing_off_the_pressed_arrow_makes_no_step()
    {
        QFETCH(bool, onTheOtherArrow);
        showHost();
        const QPoint release = onTheOtherArrow ? host->box->downButtonRect().center() : kOffTheArrows;
        QTest::mousePress(host->box, Qt::LeftButton, {}, host->box->upButtonRect().center());
        dragTo(host->box, release);
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, release);
        QCOMPARE(host->box->text(), QStringLiteral("3"));
    }

    void a_held_arrow_makes_no_repeat_step_before_the_delay()
    {
        showHost();
        // The delay of a minute cannot run out during the test. The interval of 1 ms would make
        // many steps visible during the wait below if the delay were ignored.
        host->box->setRepeatTiming(60 * 1000, 1);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        QTest::qWait(50);
        QCOMPARE(host->box->text(), QStringLiteral("3"));
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(host->box->text(), QStringLiteral("4"));
    }

    void a_held_arrow_steps_once_after_the_delay_then_once_per_interval()
    {
        showHost();
        // A short delay against a long interval: exactly one repeat step.
        host->box->setRepeatTiming(5, 60 * 1000);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        QTRY_COMPARE(host->box->text(), QStringLiteral("4"));
        QTest::qWait(50);
        QCOMPARE(host->box->text(), QStringLiteral("4"));
        // The release adds its own step even after a repeat: 3 to 4 by the repeat, then 4 to 5
        // here.
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(host->box->text(), QStringLiteral("5"));

        // A short interval too: the steps keep coming while it is held.
        host->box->setRepeatTiming(5, 5);
        const QPoint down = host->box->downButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, down);
        // From 5 the repeat passes 4 and 3 and then stays at the limit. The final step on release
        // is clamped as well, so the text is still 2.
        QTRY_COMPARE(host->box->text(), QStringLiteral("2"));
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, down);
        QCOMPARE(host->box->text(), QStringLiteral("2"));
    }

    void moving_off_a_held_arrow_pauses_the_repeat_and_moving_back_resumes_it()
    {
        showHost();
        host->box->setRepeatTiming(5, 5);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        // Reaching 5 from 3 takes two steps, so the repeat is known to be running before the
        // pointer leaves the arrow.
        QTRY_VERIFY(host->box->value() >= 5);

        dragTo(host->box, kOffTheArrows);
        // The number of steps made so far depends on timing, so the text is read after the move
        // and not assumed. The wait of 60 ms would hold about twelve intervals of 5 ms.
        const QString paused = host->box->text();
        QTest::qWait(60);
        QCOMPARE(host->box->text(), paused);

        dragTo(host->box, up);
        QTRY_VERIFY(host->box->value() > paused.toInt());

        dragTo(host->box, kOffTheArrows);
        const QString released = host->box->text();
        // Released off the arrow, the press ends without the usual final step, and the wait below
        // shows that no repeat outlives it.
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, kOffTheArrows);
        QTest::qWait(30);
        QCOMPARE(host->box->text(), released);
    }

    void an_error_during_the_repeat_ends_the_press()
    {
        showHost();
        int calls = 0;
        // Replaces the recording handler with one that counts its calls and then fails. With the
        // button held, the first call comes from the repeat and not from code that could catch the
        // error.
        host->box->onChange = [&] {
            ++calls;
            throw std::runtime_error("from the handler");
        };
        host->box->setRepeatTiming(5, 5);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        QTRY_COMPARE(calls, 1);
        QTest::qWait(50);
        // The wait spans about ten intervals, so a repeat that went on after the error would have
        // raised the count.
        QCOMPARE(calls, 1);
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        // The press is already over, so letting go makes no step. A step here would call the
        // handler a second time.
        QCOMPARE(calls, 1);
    }
};

// Supplies main, which creates the QApplication that widgets and the clipboard need, and then runs
// the test class.
QTEST_MAIN(SpinEditTest)
#include "spinedit_test.moc"
