// The order box's keys and focus: the keys it keeps and the ones it lets
// through, its steps by Up and Down, leaving it, and entering it.
#include <QTest>
#include <QWidget>

#include "tests/ui/spineditfixture.h"

// Drives the order box through its inner edit with key events and focus moves, then compares the
// box's text and what the host recorded: keys that reached the window, beeps and changes.
// Functions ending in _data supply rows to the test of the same name, which fetches its columns
// before acting. Expected values rest on a range of 2 to 18. A text that reads as no integer
// counts as 2 for a step, but is left alone when focus leaves.
class SpinEditKeysTest : public kvadrik::testing::SpinEditFixture {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every data row, not only around every function, so
    // recorded keys and beeps never carry over from one row to the next.
    void init() { makeHost(); }
    void cleanup() { dropHost(); }

    void enter_goes_on_to_the_window_and_the_box_keeps_its_other_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("reachesWindow");
        QTest::addColumn<int>("beeps");

        QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << 0;
        // With Shift the key counts as a typed character, which the box refuses with one beep;
        // with Ctrl, in the next row, it is swallowed silently. Neither may reach the window as a
        // plain Enter does.
        QTest::newRow("Shift+Enter types a refused Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << false << 1;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << 0;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << false << 0;
        QTest::newRow("Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << false << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << false << 0;
        // At the left edge the caret cannot move, yet the key must still stop at the box instead
        // of passing on to the window.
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
        // Puts the caret at the start without selecting, which the row for Left depends on.
        host->edit()->home(false);

        QTest::keyClick(host->edit(), Qt::Key(key), modifiers);

        // Comparing for equality checks both directions: Enter must arrive at the window, and the
        // other keys must not.
        QCOMPARE(host->keysReceived.contains(key), reachesWindow);
        QCOMPARE(host->beeps, beeps);
        QVERIFY(host->edit()->hasFocus());
    }

    void up_and_down_step_from_the_value_the_text_denotes_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("after");

        // A word counts as the minimum, 2, so Up gives 3. In the next row Down would give 1, which
        // is clamped back to 2.
        QTest::newRow("Up on a word") << "abc" << int(Qt::Key_Up) << "3";
        QTest::newRow("Down on a word") << "abc" << int(Qt::Key_Down) << "2";
        QTest::newRow("Up on a leading zero") << "05" << int(Qt::Key_Up) << "6";
        QTest::newRow("Down on a leading zero") << "05" << int(Qt::Key_Down) << "4";
        // The step is taken first and clamped after: 25 - 1 = 24, which becomes 18. Likewise -5 +
        // 1 = -4 becomes 2 in the next row.
        QTest::newRow("Down from above the range") << "25" << int(Qt::Key_Down) << "18";
        QTest::newRow("Up from below the range") << "-5" << int(Qt::Key_Up) << "2";
        // The sum needs more than 32 bits. If it wrapped it would turn negative and clamp to 2
        // instead of 18; the next row is the mirror case, where a wrap would show as 18.
        QTest::newRow("Up at the 32-bit top does not wrap") << "2147483647" << int(Qt::Key_Up) << "18";
        QTest::newRow("Down at the 32-bit bottom does not wrap") << "-2147483648" << int(Qt::Key_Down) << "2";
        // Unlike the 32-bit top, this number does not fit at all, so it reads as the minimum and
        // steps from 2 to 3.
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

        QTest::newRow("above the range") << "25"
                                         << "18";
        QTest::newRow("zero") << "0"
                              << "2";
        QTest::newRow("negative") << "-5"
                                  << "2";
        QTest::newRow("largest 32-bit") << "2147483647"
                                        << "18";
        QTest::newRow("in range") << "7"
                                  << "7";
        // The value 5 is in range, so the text stays as typed: leaving corrects the value, not the
        // way it is written.
        QTest::newRow("in range with a leading zero") << "05"
                                                      << "05";
        QTest::newRow("a word") << "abc"
                                << "abc";
        // Too large for 32 bits, so it is treated like a word and kept, whereas 2147483647 still
        // reads as a number and becomes 18.
        QTest::newRow("eleven nines") << "99999999999"
                                      << "99999999999";
        QTest::newRow("empty") << ""
                               << "";
    }

    void leaving_the_box_brings_a_number_into_range_and_leaves_other_texts()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        showHostWithFocusInTheBox();
        host->box->setText(before);
        // Drops whatever setText recorded, so that the count below covers only the leaving.
        host->changes.clear();

        QTest::keyClick(host->edit(), Qt::Key_Tab);

        QVERIFY(host->after->hasFocus());
        QCOMPARE(host->box->text(), after);
        // One change is expected only where the text was rewritten; leaving with an acceptable
        // text must not run onChange.
        QCOMPARE(host->changes.size(), before == after ? 0 : 1);
    }

    void a_step_after_leaving_with_a_leading_zero_writes_plain_digits()
    {
        showHostWithFocusInTheBox();
        host->box->setText(QStringLiteral("05"));
        // Leaves with the mouse reason instead of Tab, and "05" must survive this way out too.
        host->after->setFocus(Qt::MouseFocusReason);
        QCOMPARE(host->box->text(), QStringLiteral("05"));
        QCOMPARE(host->box->value(), 5);
        host->box->setValue(host->box->value() + 1);
        QCOMPARE(host->box->text(), QStringLiteral("6"));
    }

    void the_window_losing_activation_does_not_leave_the_box()
    {
        showHostWithFocusInTheBox();
        // An out-of-range text makes a wrong leave visible: if losing activation counted as
        // leaving, 25 would turn into 18.
        host->box->setText(QStringLiteral("25"));
        host->changes.clear();

        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(host->box->text(), QStringLiteral("25"));

        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.get()));
        // Focus may return a moment after the window becomes active, hence the retrying check.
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

        // Goes out forwards and comes back with Shift+Tab, since entering from either side has to
        // select. The text 12 is in range, so leaving does not alter it.
        QTest::keyClick(host->edit(), Qt::Key_Tab);
        QTest::keyClick(host->after, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(host->edit()->hasFocus());
        QCOMPARE(host->edit()->selectedText(), QStringLiteral("12"));

        // Focus is moved away first so that the click really enters the box and the earlier
        // selection cannot be mistaken for its effect.
        host->before->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(host->edit(), Qt::LeftButton, {}, QPoint(3, host->edit()->height() / 2));
        QVERIFY(host->edit()->hasFocus());
        QVERIFY(!host->edit()->hasSelectedText());
    }
};

QTEST_MAIN(SpinEditKeysTest)
#include "spinedit_keys_test.moc"
