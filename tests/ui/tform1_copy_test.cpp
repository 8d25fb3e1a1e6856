// Getting the matrix and the result out of the window, and the context menus
// that hold these commands: the grid's, the cell editor's and the result
// line's.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/formfixture.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;

// Fills the square of a new form, triggers the copy, paste and clear commands or opens a context
// menu, and compares the clipboard, the cells or the menu's texts. The clipboard outlives a form,
// so init empties it along with opening the window; otherwise a test could read what the one
// before it copied. Menu checks go through contextMenuOf, which opens a menu, lists it and closes
// it within one call.
class TForm1CopyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }

    // The texts run down each column in turn: for order 2, {"3", "8", "4", "6"} gives the rows 3 4
    // and 8 6.
    void fill(int n, const QStringList& columnMajor) { kvadrik::testing::fillSquare(*form, n, columnMajor); }

    // Opens a widget's context menu as the platform would and returns the
    // texts of its actions (separators as "-"), closing it again.
    QStringList contextMenuOf(QWidget* widget, QContextMenuEvent::Reason reason, QPoint at)
    {
        QStringList texts;
        // Must be armed before the event is sent: the open menu holds sendEvent in its own event
        // loop, and the timer fires there. The list is captured by reference, which is sound
        // because it is filled before this method returns.
        QTimer::singleShot(0, this, [&texts] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // With no menu open the list stays empty, so the caller's comparison fails instead of
            // the test hanging or crashing.
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
            // Ends the menu's event loop, which lets the sendEvent call below return.
            menu->close();
        });
        QContextMenuEvent event(reason, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        return texts;
    }

private slots:
    // A comma for the whole suite, while the cells and the clipboard below use "1.5": the dot has
    // to come through copying and pasting unchanged.
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init()
    {
        QVERIFY(kvadrik::testing::showNewForm(form));
        QApplication::clipboard()->clear();
    }
    void cleanup() { kvadrik::testing::closeForm(form); }

    void copy_matrix_puts_the_square_as_tab_separated_rows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("columnMajor");
        QTest::addColumn<QString>("copied");
        QTest::newRow("rows of the grid, each ended by a line break")
            << 2 << QStringList{"3", "8", "4", "6"} << "3\t4\n8\t6\n";
        QTest::newRow("texts as they stand, empty cells kept")
            << 2 << QStringList{"1.5", "", "abc", " 2"} << "1.5\tabc\n\t 2\n";
        // Tabs and line breaks divide the cells and rows of the copied text, so one inside a cell
        // would shift its neighbours. Here "1\n2" becomes "1 2" and "4\t" becomes "4 " with a
        // trailing blank.
        QTest::newRow("a separator inside a cell goes out as a blank")
            << 2 << QStringList{"1\n2", "3", "4\t", "5"} << "1 2\t4 \n3\t5\n";
    }
    void copy_matrix_puts_the_square_as_tab_separated_rows()
    {
        QFETCH(int, order);
        QFETCH(QStringList, columnMajor);
        QFETCH(QString, copied);
        fill(order, columnMajor);
        // Lies outside the order 2 square, so its text must not turn up in the copy.
        grid()->setCell(3, 3, QStringLiteral("outside"));

        form->actCopyMatrix->trigger();

        QCOMPARE(QApplication::clipboard()->text(), copied);
        // Copying changes no cell.
        QCOMPARE(grid()->cell(0, 0), columnMajor.first());
    }

    void the_grid_menu_clears_the_square_as_esc_and_pastes_as_ctrl_v()
    {
        fill(2, {"3", "8", "4", "6"});
        // Outside the order 2 square, to show that clearing stops at the square's edge.
        grid()->setCell(3, 3, QStringLiteral("5"));
        form->actClear->trigger();
        // i / 2 is the column and i % 2 the row, so i from 0 to 3 visits (0,0), (0,1), (1,0) and
        // (1,1).
        for (int i = 0; i < 4; ++i)
            QCOMPARE(grid()->cell(i / 2, i % 2), QString());
        QCOMPARE(grid()->cell(3, 3), QStringLiteral("5"));

        QApplication::clipboard()->setText(QStringLiteral("1.5"));
        form->actPaste->trigger();
        QCOMPARE(grid()->cell(0, 0), QStringLiteral("1.5"));
    }

    void copy_result_puts_the_value_alone()
    {
        // A new form has no result and the action is disabled, so triggering it does nothing and
        // the clipboard stays as init left it.
        form->actCopyResult->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString());

        fill(2, {"3", "8", "4", "6"});
        form->Button1->click();
        form->actCopyResult->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-14"));
    }

    void the_result_line_is_selected_with_the_mouse_and_copied_with_ctrl_c()
    {
        fill(2, {"3", "8", "4", "6"});
        form->Button1->click();
        QLabel* line = form->lblAnswer;
        // A drag over the value, from its end to the end of the line.
        const int y = line->height() / 2;
        // The drag runs leftwards, from two pixels inside the right edge to x = 1, so the caption
        // is selected together with the number.
        QTest::mousePress(line, Qt::LeftButton, {}, QPoint(line->width() - 2, y));
        QTest::mouseMove(line, QPoint(1, y));
        QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(1, y));
        QCOMPARE(line->selectedText(), QStringLiteral("Результат: -14"));
        // The press must have brought the focus to the line, since Ctrl+C below is meant for the
        // widget that has it.
        QCOMPARE(QApplication::focusWidget(), line);

        pressKey(Qt::Key_C, Qt::ControlModifier);

        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Результат: -14"));
        // It is not a stop of the Tab order.
        QCOMPARE(line->focusPolicy(), Qt::ClickFocus);
    }

    void the_context_menus_hold_their_commands()
    {
        const QStringList gridCommands{"Копировать матрицу", "Вставить", "Очистить", "-", "Решение…"};
        const QPoint onCell = grid()->cellRect(1, 1).center();
        QCOMPARE(contextMenuOf(grid()->viewport(), QContextMenuEvent::Mouse, onCell), gridCommands);
        // The editor reloads once the menu has gone.
        QVERIFY(editor()->isVisible());

        // A press of the right button on the editor, and the Menu key, which
        // the platform turns into a keyboard context menu for the focused
        // editor: its edit commands, then the grid's.
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            // In a QPlainTextEdit the mouse acts on the viewport, a child widget, while the
            // keyboard focus belongs to the editor itself.
            QWidget* target = reason == QContextMenuEvent::Mouse ? editor()->viewport() : editor();
            const QStringList editorMenu = contextMenuOf(target, reason, QPoint(3, 5));
            // Five grid entries and the separator before them make six; more than six means at
            // least one edit command comes first. It also keeps the start index of mid below
            // positive.
            QVERIFY(editorMenu.size() > gridCommands.size() + 1);
            QCOMPARE(editorMenu.mid(editorMenu.size() - gridCommands.size() - 1), QStringList{"-"} + gridCommands);
        }

        QCOMPARE(contextMenuOf(form->lblAnswer, QContextMenuEvent::Mouse, QPoint(3, 5)),
                 (QStringList{"Копировать результат", "-", "Решение…"}));
    }

    void copy_result_is_enabled_only_while_there_is_a_result()
    {
        BoxRecorder boxes;
        QVERIFY(!form->actCopyResult->isEnabled());
        fill(2, {"3", "8", "4", ""});
        form->Button1->click();
        // The incomplete sheet raised its box and gave no result, so the action must still be
        // disabled.
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(!form->actCopyResult->isEnabled());
        fill(2, {"3", "8", "4", "6"});
        form->Button1->click();
        QVERIFY(form->actCopyResult->isEnabled());
    }

    void the_menu_of_a_cell_being_edited_shows_one_paste()
    {
        for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            QWidget* target = reason == QContextMenuEvent::Mouse ? editor()->viewport() : editor();
            int pastes = 0;
            // Taken by value because remove changes it. The mnemonic mark and anything after a
            // tab, such as a shortcut, are dropped, so "&Вставить\tCtrl+V" would count as
            // "Вставить".
            for (QString text : contextMenuOf(target, reason, QPoint(3, 5)))
                if (text.remove(u'&').section(u'\t', 0, 0) == QStringLiteral("Вставить"))
                    ++pastes;
            QCOMPARE(pastes, 1);
        }
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it, as the
// next line does.
KVADRIK_UI_TEST_MAIN(TForm1CopyTest)
#include "tform1_copy_test.moc"
