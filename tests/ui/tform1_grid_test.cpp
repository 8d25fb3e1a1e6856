// The grid inside the window, where its handlers matter: the space bar, Enter
// and Esc, the check before every move, the mouse, and the wheel changing the
// order only while the grid has the focus.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QWheelEvent>

#include "boxrecorder.h"
#include "controls/spinedit.h"
#include "controls/stringgrid.h"
#include "core/decimalseparator.h"
#include "tform1.h"
#include "uitestmain.h"

using kvadrik::testing::BoxRecorder;

class TForm1GridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }
    QPoint current() const { return {grid()->col(), grid()->row()}; }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }
    void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    void fill(int n, const QStringList& columnMajor)
    {
        form->spnOrder->setValue(n);
        for (int i = 0; i < columnMajor.size(); ++i)
            grid()->setCell(i / n, i % n, columnMajor[i]);
    }

    bool caretAtEndUnselected() const
    {
        const QTextCursor cursor = editor()->textCursor();
        return !cursor.hasSelection() && cursor.position() == editor()->toPlainText().size();
    }

    void wheel(QWidget* over, int delta)
    {
        const QPointF pos(5, 5);
        QWheelEvent event(pos, over->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    }

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init()
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), editor());
    }
    void cleanup()
    {
        Form1 = nullptr;
        form.reset();
    }

    // --- The space bar ------------------------------------------------------------

    void typing_7_space_8_space_9_leaves_7_8_and_9()
    {
        type(QStringLiteral("7 8 9"));
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("7"));
        QCOMPARE(grid()->cell(1, 0), QStringLiteral("8"));
        QCOMPARE(grid()->cell(2, 0), QStringLiteral("9"));
        QCOMPARE(current(), QPoint(2, 0));
    }

    void the_space_bar_moves_as_tab_and_types_no_blank_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("space goes to the next cell") << int(Qt::NoModifier) << QPoint(2, 1);
        QTest::newRow("shift space goes back") << int(Qt::ShiftModifier) << QPoint(0, 1);
        QTest::newRow("ctrl space does not move") << int(Qt::ControlModifier) << QPoint(1, 1);
    }
    void the_space_bar_moves_as_tab_and_types_no_blank()
    {
        QFETCH(int, modifiers);
        QFETCH(QPoint, to);
        fill(3, {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        grid()->setCurrentCell(1, 1);

        key(Qt::Key_Space, Qt::KeyboardModifiers(modifiers));

        QCOMPARE(current(), to);
        QCOMPARE(grid()->cell(to.x(), to.y()), QString::number(to.x() * 3 + to.y() + 1));
        QCOMPARE(grid()->cell(1, 1), QStringLiteral("5"));
    }

    void walking_a_filled_square_with_the_space_bar_keeps_every_text()
    {
        const QStringList texts{"1", "2", "3", "4"};
        fill(2, texts);
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Space);
        QCOMPARE(current(), QPoint(0, 0));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->cell(i / 2, i % 2), texts[i]);
    }

    // --- Enter and Esc ------------------------------------------------------------

    void enter_calculates_once_and_types_no_line_break_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("enter") << int(Qt::NoModifier);
        QTest::newRow("shift enter") << int(Qt::ShiftModifier);
        QTest::newRow("ctrl enter") << int(Qt::ControlModifier);
        QTest::newRow("keypad enter") << int(Qt::KeypadModifier);
    }
    void enter_calculates_once_and_types_no_line_break()
    {
        QFETCH(int, modifiers);
        const Qt::Key enter = modifiers == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        {
            BoxRecorder boxes;
            type(QStringLiteral("3"));
            key(enter, Qt::KeyboardModifiers(modifiers));
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes().first().text, QStringLiteral("Заполнены не все ячейки!"));
        }
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("3"));
        QVERIFY(caretAtEndUnselected());
        // The window takes the focus back once the box has gone.
        QTRY_COMPARE(QApplication::focusWidget(), editor());

        form->spnOrder->setValue(2);
        BoxRecorder boxes;
        type(QStringLiteral("\t4\t8\t6"));
        key(enter, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QCOMPARE(grid()->cell(1, 1), QStringLiteral("6"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("6"));
        QVERIFY(caretAtEndUnselected());
    }

    void an_overflow_on_enter_is_reported_once_and_the_label_keeps_its_text()
    {
        fill(2, {"1E400", "1", "1", "1"});
        BoxRecorder boxes;
        key(Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Floating point overflow."));
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат:"));
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("1E400"));
        QVERIFY(caretAtEndUnselected());
    }

    void esc_empties_the_square_only_and_leaves_the_result_line()
    {
        fill(2, {"3", "8", "4", "6"});
        key(Qt::Key_Return);
        grid()->setCell(3, 3, QStringLiteral("5"));
        type(QStringLiteral("7"));

        key(Qt::Key_Escape);

        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->cell(i / 2, i % 2), QString());
        QCOMPARE(grid()->cell(3, 3), QStringLiteral("5"));
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QCOMPARE(editor()->toPlainText(), QString());
    }

    // --- The check before every move ----------------------------------------------

    void a_move_by_key_checks_the_sheet_before_the_editor_arrives_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("checked");
        QTest::newRow("a point becomes a comma before tab") << "1.5" << int(Qt::Key_Tab) << "1,5";
        QTest::newRow("letters are emptied before down") << "abc" << int(Qt::Key_Down) << "";
        QTest::newRow("a lone blank is emptied before right") << " " << int(Qt::Key_Right) << "";
    }
    void a_move_by_key_checks_the_sheet_before_the_editor_arrives()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, checked);
        grid()->setCell(1, 0, QStringLiteral("2.5"));
        grid()->setCell(0, 1, QStringLiteral("2.5"));
        // A blank cannot be typed: the space bar moves on.
        if (typed == " ")
            editor()->insertPlainText(typed);
        else
            type(typed);

        this->key(Qt::Key(key));

        QCOMPARE(grid()->cell(0, 0), checked);
        // The check ran before the move, so the cell reached shows its checked text.
        QCOMPARE(editor()->toPlainText(), QStringLiteral("2,5"));
        QCOMPARE(grid()->cell(current().x(), current().y()), QStringLiteral("2,5"));
    }

    void a_press_checks_only_when_it_moves_to_another_cell()
    {
        grid()->setCell(2, 2, QStringLiteral("1.5"));
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(3, 10));
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1.5"));

        const QRect below = grid()->cellRect(0, 3);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, below.center());
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1.5"));
        QCOMPARE(current(), QPoint(0, 0));
        QCOMPARE(QApplication::focusWidget(), editor());

        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(1, 1).center());
        QCOMPARE(grid()->cell(2, 2), QStringLiteral("1,5"));
        QCOMPARE(current(), QPoint(1, 1));
    }

    // --- The wheel ------------------------------------------------------------------

    void a_notch_towards_the_user_lowers_the_order_then_moves_a_row_down()
    {
        wheel(grid()->viewport(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("2"));
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(current(), QPoint(0, 1));
    }

    void lowering_the_order_from_the_last_cell_moves_it_diagonally()
    {
        form->spnOrder->setValue(5);
        grid()->setCurrentCell(4, 4);
        wheel(grid()->viewport(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("4"));
        QCOMPARE(current(), QPoint(3, 3));
        QCOMPARE(editor()->geometry(), grid()->cellRect(3, 3));
    }

    void a_fine_wheel_changes_the_order_on_every_third_message()
    {
        QStringList orders;
        for (int i = 0; i < 6; ++i) {
            wheel(grid()->viewport(), 40);
            orders.append(form->spnOrder->text());
        }
        QCOMPARE(orders, (QStringList{"3", "3", "4", "4", "4", "5"}));
    }

    void the_wheel_changes_nothing_while_the_order_box_has_the_focus()
    {
        form->spnOrder->setFocus(Qt::TabFocusReason);
        wheel(grid()->viewport(), -120);
        wheel(form->spnOrder->lineEdit(), -120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(current(), QPoint(0, 0));
    }

    void the_wheel_over_the_window_reaches_the_focused_grid()
    {
        wheel(form->Label2, 120);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("4"));
        QCOMPARE(grid()->rowCount(), 4);
    }
};

KVADRIK_UI_TEST_MAIN(TForm1GridTest)
#include "tform1_grid_test.moc"
