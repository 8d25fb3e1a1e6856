// The order on the window: the box, its handler and the mouse wheel over the
// grid, with the grid following every change of the order.
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;

// Drives a real, shown window with synthetic wheel, key, mouse and clipboard events, then compares
// the text of the order box, the size and current cell of the grid, and the cells for which the
// grid raised its selection handler. A new window is built for each test and data row, and the
// handler is wrapped so that calls are logged before they are passed on. Tests clear that log
// after their own setup clicks. Table rows hold either a small script of input or a list of wheel
// deltas. Scripted keys go to whichever widget has the focus, so the focus set beforehand decides
// the outcome.
class TForm1OrderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The cells the grid's cell selection was raised for, in order.
    QStringList selections;

    // Focus, selected text and typed keys are checked on this inner editor, not on the spin box
    // around it.
    QLineEdit* orderEdit() const { return form->spnOrder->lineEdit(); }

    // Column first, then row, as in the selection log: "(0,1)" is the first column of the second
    // row.
    QString currentCell() const { return QStringLiteral("(%1,%2)").arg(form->grid->col()).arg(form->grid->row()); }

    // One wheel message, delivered where the platform would: to the widget
    // under the pointer.
    void turnWheel(int delta, QWidget* over)
    {
        // Going through window coordinates lets childAt find the child that really lies under that
        // point, which may be a widget inside the one passed in, such as a viewport.
        const QPoint inWindow = over->mapTo(form.get(), over->rect().center());
        QWidget* target = form->childAt(inWindow);
        // A failure here returns from this helper only; the calling test is marked as failed but
        // goes on.
        QVERIFY(target);
        const QPoint local = target->mapFrom(form.get(), inWindow);
        // The delta goes in as the vertical angle delta, where 120 is one notch of an ordinary
        // wheel and a negative value turns down. The pixel delta stays null, so only the angle can
        // cause a step.
        QWheelEvent wheel(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent returns after the event has been handled, so callers can compare the result at
        // once. A child that ignores the wheel lets Qt pass it on to its parents.
        QApplication::sendEvent(target, &wheel);
    }

    void turnWheelOverGrid(int delta) { turnWheel(delta, form->grid); }

    // Besides choosing the cell, the click puts the focus in the grid, which the wheel over the
    // grid depends on. The cell must exist at the present order.
    void clickCell(int col, int row)
    {
        QTest::mouseClick(form->grid->viewport(), Qt::LeftButton, {}, form->grid->cellRect(col, row).center());
    }

    // With the Tab reason the line edit selects its whole text, so the next typed character
    // replaces it: over "3", typing "25" gives "25" and not "325".
    void tabIntoTheBox() { form->spnOrder->setFocus(Qt::TabFocusReason); }

    void paste(const QString& text)
    {
        // The clipboard must be filled before the key is sent, because Ctrl+V reads it at that
        // moment.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }

    // Runs a small script of user input: "wheel:-120", "type:12", "key:tab",
    // "paste:text", "click:col,row".
    void perform(const QString& script)
    {
        // Steps are split at blanks, so an argument cannot contain one.
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString what = step.section(u':', 0, 0);
            // Everything after the first colon is the argument, so it may contain further colons.
            const QString arg = step.section(u':', 1);
            if (what == u"wheel") {
                turnWheelOverGrid(arg.toInt());
            } else if (what == u"type") {
                // The focus widget is looked up at each step, so keys follow the focus when an
                // earlier step has moved it.
                QTest::keyClicks(QApplication::focusWidget(), arg);
            } else if (what == u"key" && arg == u"tab") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else if (what == u"paste") {
                paste(arg);
            } else if (what == u"click") {
                clickCell(arg.section(u',', 0, 0).toInt(), arg.section(u',', 1, 1).toInt());
            } else {
                // Failing on an unknown step keeps a misspelt script from passing as one that does
                // nothing.
                QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        }
    }

private slots:
    // QtTest runs this before each test function and again before each row of its data, so no
    // order, cell or focus carries over.
    void init()
    {
        form = std::make_unique<TForm1>();
        // The global pointer has to name the window under test while events are handled; cleanup
        // clears it again.
        Form1 = form.get();
        form->show();
        // Focus checks need an active window: in an inactive one hasFocus stays false.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // The focus may arrive only after further events, so this polls instead of checking once.
        QTRY_VERIFY(form->grid->isFocusedControl());
        selections.clear();
        // The handler already installed is kept and called from the wrapper, so logging does not
        // replace the window's own reaction to a selection.
        auto select = form->grid->onSelectCell;
        form->grid->onSelectCell = [this, select](int col, int row, bool& canSelect) {
            // Logged before the handler sets canSelect, so a refused selection would appear in the
            // log too.
            selections << QStringLiteral("(%1,%2)").arg(col).arg(row);
            select(col, row, canSelect);
        };
    }

    void cleanup()
    {
        // Cleared before the window is destroyed, so that Form1 does not point to a dead window,
        // even during destruction.
        Form1 = nullptr;
        form.reset();
    }

    // Tests that set no order of their own start from these values, so a changed default shows
    // here first.
    void the_window_starts_with_order_3_and_a_3_by_3_grid()
    {
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(form->grid->rowCount(), 3);
        QCOMPARE(form->grid->colCount(), 3);
    }

    // Rows must stream their values in the order in which the columns are added. The last column
    // lists the expected selections separated by blanks; empty means that the handler must not
    // run.
    void the_worked_sequences_data()
    {
        QTest::addColumn<QString>("startText");
        QTest::addColumn<bool>("boxHasFocus");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<QString>("endCell");
        QTest::addColumn<int>("gridSize");
        QTest::addColumn<QString>("selected");

        // The order drops from 3 to 2 first. Cell (0,0) still exists then, so the only selection
        // comes from the row moving from 0 to 1.
        QTest::newRow("a notch down lowers the order, then the row moves down")
            << "3" << false << 0 << 0 << "wheel:-120"
            << "2"
            << "(0,1)" << 2 << "(0,1)";
        // Order 2 is the lowest a step can reach, and row 1 is its last row, so neither part of
        // the notch has an effect.
        QTest::newRow("a notch down at order 2 moves nothing on the last row") << "2" << false << 0 << 1 << "wheel:-120"
                                                                               << "2"
                                                                               << "(0,1)" << 2 << "";
        QTest::newRow("a notch up raises the order, then the row moves up") << "2" << false << 0 << 1 << "wheel:120"
                                                                            << "3"
                                                                            << "(0,0)" << 3 << "(0,0)";
        // The two halves of a notch are independent: the order is held at 18 while the row still
        // goes from 7 to 6.
        QTest::newRow("a notch up at order 18 still moves the row up") << "18" << false << 5 << 7 << "wheel:120"
                                                                       << "18"
                                                                       << "(5,6)" << 18 << "(5,6)";
        // Going from 5 to 4 removes row 4 and column 4. The rows shrink first, giving (4,3), then
        // the columns, giving (3,3). Row 3 is now the last, so the downward move adds no third
        // selection.
        QTest::newRow("a notch down from the last cell moves diagonally in two selections")
            << "5" << false << 4 << 4 << "wheel:-120"
            << "4"
            << "(3,3)" << 4 << "(4,3) (3,3)";
        // The "1" replaces the selected "3". Shrinking to one row moves (2,1) to (2,0), shrinking
        // to one column moves it to (0,0). The "2" makes "12", and growing raises no selection.
        QTest::newRow("typing 1 then 2 shrinks to 1 by 1 and grows to 12") << "3" << true << 2 << 1 << "type:1 type:2"
                                                                           << "12"
                                                                           << "(0,0)" << 12 << "(2,0) (0,0)";
        // The value is limited only when the box is left. Cell (0,0) exists at 25 and at 18, so
        // nothing is selected anew.
        QTest::newRow("typing 25 then Tab writes back 18") << "3" << true << 0 << 0 << "type:25 key:tab"
                                                           << "18"
                                                           << "(0,0)" << 18 << "";
        // A text that is no number counts as 2 but, unlike 25, is not rewritten when the focus
        // leaves the box.
        QTest::newRow("a pasted word is order 2 and stays when a cell is clicked")
            << "3" << true << 0 << 0 << "paste:слово click:1,1"
            << "слово"
            << "(1,1)" << 2 << "(1,1)";
        // The step starts from the 2 that the word counts as: 2 + 1 = 3, and the row goes from 1
        // to 0.
        QTest::newRow("a notch up over a word writes 3") << "слово" << false << 0 << 1 << "wheel:120"
                                                         << "3"
                                                         << "(0,0)" << 3 << "(0,0)";
    }

    void the_worked_sequences()
    {
        QFETCH(QString, startText);
        QFETCH(bool, boxHasFocus);
        QFETCH(int, startCol);
        QFETCH(int, startRow);
        QFETCH(QString, input);
        QFETCH(QString, endText);
        QFETCH(QString, endCell);
        QFETCH(int, gridSize);
        QFETCH(QString, selected);

        // The order comes before the click, because the start cell may exist only at that order:
        // (4,4) needs order 5.
        form->spnOrder->setText(startText);
        clickCell(startCol, startRow);
        // Makes sure the click landed, so that a wrong end cell can be blamed on the input.
        QCOMPARE(currentCell(), QStringLiteral("(%1,%2)").arg(startCol).arg(startRow));
        if (boxHasFocus) {
            tabIntoTheBox();
            QVERIFY(orderEdit()->hasFocus());
            QCOMPARE(orderEdit()->selectedText(), startText);
        }
        // The click on the start cell may itself have been logged.
        selections.clear();

        perform(input);

        QCOMPARE(form->spnOrder->text(), endText);
        QCOMPARE(currentCell(), endCell);
        QCOMPARE(form->grid->rowCount(), gridSize);
        QCOMPARE(form->grid->colCount(), gridSize);
        QCOMPARE(selections.join(u' '), selected);
    }

    // The three lists run in parallel: entry i of orders and rows is the state expected after
    // message i, so they need the same length as deltas.
    void a_fine_wheel_steps_once_its_messages_add_up_to_a_notch_data()
    {
        QTest::addColumn<QList<int>>("deltas");
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<QStringList>("rows");

        // Three messages of -40 make -120, one notch: order 5 to 4, row 0 to 1. The sixth message
        // completes the second notch: order 3, row 2.
        QTest::newRow("40 per message down")
            << QList<int>{-40, -40, -40, -40, -40, -40} << QStringList{"5", "5", "4", "4", "4", "3"}
            << QStringList{"0", "0", "1", "1", "1", "2"};
        // The row stays 0 because the current cell is already in the first row; only the order
        // shows the two steps.
        QTest::newRow("40 per message up")
            << QList<int>{40, 40, 40, 40, 40, 40} << QStringList{"5", "5", "6", "6", "6", "7"}
            << QStringList{"0", "0", "0", "0", "0", "0"};
        // The sum runs -80, -40, 0, 40, 80, 120, so the first step comes with the sixth message.
        QTest::newRow("turning back uses up what was gathered first")
            << QList<int>{-80, 40, 40, 40, 40, 40} << QStringList{"5", "5", "5", "5", "5", "6"}
            << QStringList{"0", "0", "0", "0", "0", "0"};
        // -360 is three notches in one message: 5 to 4 to 3 to 2. The row cannot pass 1, the last
        // row at order 2.
        QTest::newRow("a fast turn makes a step per notch") << QList<int>{-360} << QStringList{"2"} << QStringList{"1"};
    }

    void a_fine_wheel_steps_once_its_messages_add_up_to_a_notch()
    {
        QFETCH(QList<int>, deltas);
        QFETCH(QStringList, orders);
        QFETCH(QStringList, rows);
        form->spnOrder->setValue(5);
        for (qsizetype i = 0; i < deltas.size(); ++i) {
            turnWheelOverGrid(deltas[i]);
            // Compared after each message and not just at the end, so that a step taken too early
            // or too late is caught.
            QCOMPARE(form->spnOrder->text(), orders[i]);
            QCOMPARE(QString::number(form->grid->row()), rows[i]);
        }
    }

    void the_wheel_over_the_grid_does_nothing_unless_the_grid_has_the_focus_data()
    {
        QTest::addColumn<bool>("inTheBox");
        QTest::newRow("focus in the order box") << true;
        QTest::newRow("focus on the button") << false;
    }

    void the_wheel_over_the_grid_does_nothing_unless_the_grid_has_the_focus()
    {
        QFETCH(bool, inTheBox);
        // Row 1 of three has a neighbour above and below, so a move in either direction would
        // show.
        clickCell(0, 1);
        if (inTheBox)
            tabIntoTheBox();
        else
            form->Button1->setFocus(Qt::TabFocusReason);
        selections.clear();

        // Three whole notches are followed by two messages of -40, which add up to less than one
        // notch, so both complete and partial turns are tried.
        for (int i = 0; i < 3; ++i)
            turnWheelOverGrid(-120);
        for (int i = 0; i < 2; ++i)
            turnWheelOverGrid(-40);

        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(form->grid->rowCount(), 3);
        QCOMPARE(currentCell(), QStringLiteral("(0,1)"));
        QVERIFY(selections.isEmpty());

        // Nothing was gathered meanwhile: back in the grid, a notch is one step.
        clickCell(0, 1);
        turnWheelOverGrid(-120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
    }

    // Over the box the pointer decides, not the focus: init has left the focus in the grid, and
    // the order still steps.
    void the_wheel_over_the_box_steps_the_order_while_the_grid_has_the_focus()
    {
        turnWheel(-120, form->spnOrder);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(form->grid->rowCount(), 2);
    }

    void typing_25_shows_a_25_by_25_grid_with_scroll_bars_until_the_box_is_left()
    {
        tabIntoTheBox();
        QTest::keyClicks(orderEdit(), "25");
        QCOMPARE(form->grid->rowCount(), 25);
        QCOMPARE(form->grid->colCount(), 25);
        // The scroll bars may appear only after a later layout pass, hence the polling; the counts
        // above are right at once.
        QTRY_VERIFY(form->grid->verticalScrollBar()->isVisible());
        QTRY_VERIFY(form->grid->horizontalScrollBar()->isVisible());

        // Leaving the box limits 25 to 18, and the grid follows, small enough again to need no
        // vertical bar.
        QTest::keyClick(orderEdit(), Qt::Key_Tab);
        QVERIFY(form->Button1->hasFocus());
        QCOMPARE(form->spnOrder->text(), QStringLiteral("18"));
        QCOMPARE(form->grid->rowCount(), 18);
        QTRY_VERIFY(!form->grid->verticalScrollBar()->isVisible());
    }

    // The grid size is the value held within 1 to 25, so 0 and -5 give 1 and 26 gives 25. A text
    // that is no 32-bit whole number counts as 2.
    void any_typed_order_is_answered_at_once_and_the_grid_stays_within_25_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("gridSize");

        QTest::newRow("1") << "1" << false << 1 << 1;
        QTest::newRow("0") << "0" << false << 0 << 1;
        QTest::newRow("-5") << "-5" << false << -5 << 1;
        QTest::newRow("25") << "25" << false << 25 << 25;
        QTest::newRow("26") << "26" << false << 26 << 25;
        QTest::newRow("2147483647") << "2147483647" << false << 2147483647 << 25;
        QTest::newRow("eleven nines") << "99999999999" << false << 2 << 2;
        // Built with the separator in force, so the text is a real decimal number there; the order
        // takes only whole numbers.
        const QString separator = QString::fromStdString(kvadrik::decimalSeparator());
        QTest::newRow("a decimal number") << "7" + separator + "5" << false << 2 << 2;
        QTest::newRow("a pasted word") << "слово" << true << 2 << 2;
        // A leading "$" marks hexadecimal: $7FFFFFFF is 2147483647, the largest 32-bit value.
        QTest::newRow("the largest value in hexadecimal") << "$7FFFFFFF" << true << 2147483647 << 25;
        // 2147483648 does not fit in an int, so the literal is formed as long long and cast after
        // the minus sign.
        QTest::newRow("the smallest 32-bit value") << "-2147483648" << true << int(-2147483648LL) << 1;
    }

    void any_typed_order_is_answered_at_once_and_the_grid_stays_within_25()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(int, value);
        QFETCH(int, gridSize);
        tabIntoTheBox();

        if (pasted)
            paste(typed);
        else
            QTest::keyClicks(orderEdit(), typed);

        // The text must stay exactly as entered while the focus is in the box, even when the grid
        // is limited.
        QCOMPARE(form->spnOrder->text(), typed);
        QCOMPARE(form->spnOrder->value(), value);
        QCOMPARE(form->grid->rowCount(), gridSize);
        QCOMPARE(form->grid->colCount(), gridSize);
    }

    void a_pasted_megabyte_is_answered_at_once()
    {
        tabIntoTheBox();
        // 1 << 20 is 1048576 digits, far beyond 32 bits, so the text counts as 2 like a word does.
        paste(QString(1 << 20, u'9'));
        QVERIFY(form->spnOrder->text().startsWith(QStringLiteral("999")));
        QCOMPARE(form->spnOrder->value(), 2);
        QCOMPARE(form->grid->rowCount(), 2);
        // Stepping from it works as from any other text that is no number.
        QTest::keyClick(orderEdit(), Qt::Key_Up);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
    }

    void enter_with_an_order_beyond_the_grid_reports_the_incomplete_sheet()
    {
        // The recorder is created before the key press so that it is there when Enter raises the
        // box.
        BoxRecorder boxes;
        tabIntoTheBox();
        QTest::keyClicks(orderEdit(), "2147483647");
        QTest::keyClick(orderEdit(), Qt::Key_Return);

        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Заполнены не все ячейки!"));
        // Enter does not leave the box, so the order is not limited to 18, and the answer label
        // keeps its bare heading.
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2147483647"));
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат:"));
    }

    // The cells hold the rows 7 0 and 0 3. At order 1 the determinant is 7; at order 2 it is 7 * 3
    // - 0 * 0 = 21, which also shows that the hidden cells were kept.
    void enter_in_the_box_calculates_with_the_order_as_typed_and_a_click_with_it_clamped()
    {
        BoxRecorder boxes;
        form->spnOrder->setValue(2);
        form->grid->setCell(0, 0, QStringLiteral("7"));
        form->grid->setCell(1, 0, QStringLiteral("0"));
        form->grid->setCell(0, 1, QStringLiteral("0"));
        form->grid->setCell(1, 1, QStringLiteral("3"));
        tabIntoTheBox();
        QTest::keyClicks(orderEdit(), "1");

        // Order 1 as typed: only the single cell counts.
        QTest::keyClick(orderEdit(), Qt::Key_Return);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: 7"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("1"));
        QVERIFY(orderEdit()->hasFocus());

        // A click on the button leaves the box first: order 2.
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: 21"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // Tried with a number and with a text that is no number, since neither may be cleared or
    // changed from the box.
    void esc_in_the_box_leaves_the_cells_alone()
    {
        form->grid->setCell(0, 0, QStringLiteral("5"));
        form->grid->setCell(2, 2, QStringLiteral("abc"));
        tabIntoTheBox();
        QTest::keyClick(orderEdit(), Qt::Key_Escape);
        QCOMPARE(form->grid->cell(0, 0), QStringLiteral("5"));
        QCOMPARE(form->grid->cell(2, 2), QStringLiteral("abc"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QVERIFY(orderEdit()->hasFocus());
    }

    void up_and_down_in_the_box_step_the_order_and_keep_the_focus()
    {
        tabIntoTheBox();
        QTest::keyClick(orderEdit(), Qt::Key_Up);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("4"));
        QCOMPARE(form->grid->rowCount(), 4);
        QTest::keyClick(orderEdit(), Qt::Key_Down);
        QTest::keyClick(orderEdit(), Qt::Key_Down);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(form->grid->colCount(), 2);
        QVERIFY(orderEdit()->hasFocus());
    }

    void cells_outside_a_lowered_order_show_again_when_it_is_raised()
    {
        form->spnOrder->setValue(5);
        // Column 4, row 4 exists from order 5 on. Two notches take the order to 3 and hide it, two
        // more bring it back; the text has to survive in between.
        form->grid->setCell(4, 4, QStringLiteral("1.5"));
        turnWheelOverGrid(-120);
        turnWheelOverGrid(-120);
        QCOMPARE(form->grid->rowCount(), 3);
        turnWheelOverGrid(120);
        turnWheelOverGrid(120);
        QCOMPARE(form->grid->rowCount(), 5);
        QCOMPARE(form->grid->cell(4, 4), QStringLiteral("1.5"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
KVADRIK_UI_TEST_MAIN(TForm1OrderTest)
#include "tform1_order_test.moc"
