// Pastes into the window: whatever the clipboard or a drag holds, the cell
// editor and the order box take only its plain text, and an empty, formatless
// or vanished clipboard is an empty paste; a paste never makes a cell longer
// than 64 KiB; a block (a text with a tab or a line break) fills the cells
// from the current one, raising the order as far as the box allows.
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "boxrecorder.h"
#include "formfixture.h"
#include "controls/spinedit.h"
#include "controls/stringgrid.h"
#include "core/decimalseparator.h"
#include "tform1.h"
#include "uitestmain.h"
#include "userinput.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;
using kvadrik::testing::typeText;

namespace {

// Clipboard data whose owner went away after first saying what it offers:
// the formats are there once, then gone, and the text never arrives.
class VanishedOwnerData : public QMimeData {
public:
    QStringList formats() const override
    {
        if (asked_++ == 0)
            return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
        return {};
    }

protected:
    QVariant retrieveData(const QString&, QMetaType) const override { return {}; }

private:
    mutable int asked_ = 0;
};

QMimeData* clipboardData(const QString& kind)
{
    if (kind == u"no formats")
        return new QMimeData;
    if (kind == u"owner gone")
        return new VanishedOwnerData;
    auto* data = new QMimeData;
    data->setText(kind);
    return data;
}

void drop(QWidget* on, QMimeData* data)
{
    const QPointF at(3, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &enter);
    QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(on, &dropped);
}

} // namespace

class TForm1PasteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    kvadrik::ui::StringGrid* grid() const { return form->grid; }
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }
    QLineEdit* orderEdit() const { return form->spnOrder->lineEdit(); }

    QString sheetRows(int cols, int rows) const { return kvadrik::testing::sheetRows(*grid(), cols, rows); }

    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        pressKey(Qt::Key_V, Qt::ControlModifier);
    }

    // The grid's context menu as it opens over a cell, its command texts.
    QStringList gridMenuCommands() { return runGridMenu({}); }
    void triggerGridMenuCommand(const QString& text) { runGridMenu(text); }
    QStringList runGridMenu(const QString& trigger)
    {
        QStringList texts;
        QTimer::singleShot(0, this, [&texts, trigger] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                if (action->text() == trigger)
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at = grid()->cellRect(2, 2).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid()->viewport(), &event);
        // The offscreen platform does not give the window back its activation.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the window did not become active again");
        return texts;
    }

    void pasteInto(QWidget* target, const QString& route, QMimeData* data)
    {
        target->setFocus(Qt::OtherFocusReason);
        if (route == u"drop") {
            QWidget* area = target == editor() ? editor()->viewport() : target;
            drop(area, data);
            delete data;
            return;
        }
        QApplication::clipboard()->setMimeData(data);
        if (route == u"ctrl+v")
            pressKey(Qt::Key_V, Qt::ControlModifier);
        else if (route == u"shift+insert")
            pressKey(Qt::Key_Insert, Qt::ShiftModifier);
        else if (route == u"grid menu")
            form->actPaste->trigger();
    }

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init()
    {
        QVERIFY(kvadrik::testing::showNewForm(form));
    }
    void cleanup() { kvadrik::testing::closeForm(form); }

    // --- Only plain text gets in --------------------------------------------------

    void a_paste_without_text_changes_nothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("data");
        for (const char* target : {"cell", "order box"}) {
            for (const char* route : {"ctrl+v", "shift+insert", "drop"}) {
                for (const char* data : {"no formats", "owner gone"})
                    QTest::addRow("%s, %s, %s", target, route, data) << target << route << data;
            }
        }
        for (const char* data : {"no formats", "owner gone"})
            QTest::addRow("cell, grid menu, %s", data) << "cell" << "grid menu" << data;
    }
    void a_paste_without_text_changes_nothing()
    {
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(QString, data);
        grid()->setCell(0, 0, QStringLiteral("12"));
        BoxRecorder boxes;

        pasteInto(target == u"cell" ? static_cast<QWidget*>(editor()) : orderEdit(), route,
                  clipboardData(data));

        QCOMPARE(grid()->cell(0, 0), QStringLiteral("12"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("12"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    void a_paste_of_rich_data_takes_its_plain_text_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        for (const char* target : {"cell", "order box"}) {
            for (const char* route : {"ctrl+v", "drop"}) {
                QTest::addRow("%s, %s", target, route) << target << route << "7";
                // As a spreadsheet offers one copied or dragged cell.
                QTest::addRow("%s, %s, a final line break", target, route) << target << route << "7\n";
            }
        }
    }
    void a_paste_of_rich_data_takes_its_plain_text()
    {
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(QString, text);
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>99</b>"));
        data->setText(text);
        QWidget* widget = target == u"cell" ? static_cast<QWidget*>(editor()) : orderEdit();
        if (target != u"cell")
            orderEdit()->selectAll();

        pasteInto(widget, route, data);

        if (target == u"cell")
            QCOMPARE(grid()->cell(0, 0), QStringLiteral("7"));
        else if (route == u"drop") // lands where it is dropped, before the "3"
            QCOMPARE(form->spnOrder->text(), QStringLiteral("73"));
        else
            QCOMPARE(form->spnOrder->text(), QStringLiteral("7"));
    }

    void the_order_box_menu_pastes_the_plain_text()
    {
        orderEdit()->setFocus(Qt::OtherFocusReason);
        orderEdit()->selectAll();
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>99</b>"));
        data->setText(QStringLiteral("7"));
        QApplication::clipboard()->setMimeData(data);
        QTimer::singleShot(0, this, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                if (action->text().remove(u'&').startsWith(QStringLiteral("Вставить")))
                    action->trigger();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), orderEdit()->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(orderEdit(), &event);
        QCOMPARE(form->spnOrder->text(), QStringLiteral("7"));
        QCOMPARE(grid()->rowCount(), 7);
    }

    void a_dragged_file_is_not_typed_into_a_cell_or_the_order_box()
    {
        for (QWidget* widget : {static_cast<QWidget*>(editor()->viewport()),
                                static_cast<QWidget*>(orderEdit())}) {
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/matrix.txt"))});
            data->setText(QStringLiteral("/tmp/matrix.txt"));
            drop(widget, data);
            delete data;
        }
        QCOMPARE(grid()->cell(0, 0), QString());
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
    }

    // --- A bounded cell -----------------------------------------------------------

    void a_paste_is_refused_when_the_cell_would_pass_64_kib_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectFrom");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("taken");
        const int kib64 = 64 * 1024;
        QTest::newRow("exactly 64 KiB") << "" << 0 << QString(kib64, u'1') << true;
        QTest::newRow("one byte more") << "" << 0 << QString(kib64 + 1, u'1') << false;
        QTest::newRow("what the cell keeps counts")
            << "12" << 2 << QString(kib64 - 1, u'1') << false;
        QTest::newRow("a replaced selection does not count")
            << "12" << 0 << QString(kib64, u'1') << true;
        QTest::newRow("two-byte letters count twice")
            << "" << 0 << QString(kib64 / 2 + 1, u'ж') << false;
        QTest::newRow("a megabyte") << "5" << 1 << QString(1 << 20, u'9') << false;
    }
    void a_paste_is_refused_when_the_cell_would_pass_64_kib()
    {
        QFETCH(QString, before);
        QFETCH(int, selectFrom);
        QFETCH(QString, pasted);
        QFETCH(bool, taken);
        grid()->setCell(0, 0, before);
        QTextCursor cursor = editor()->textCursor();
        cursor.setPosition(selectFrom);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
        BoxRecorder boxes;

        QApplication::clipboard()->setText(pasted);
        pressKey(Qt::Key_V, Qt::ControlModifier);

        const QString expected = taken ? before.left(selectFrom) + pasted : before;
        QCOMPARE(grid()->cell(0, 0), expected);
        QCOMPARE(editor()->toPlainText(), expected);
        QCOMPARE(boxes.boxes().size(), taken ? 0 : 1);
        if (!taken) {
            QCOMPARE(boxes.boxes().first().caption, QStringLiteral("Ошибка!"));
            QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("64 КБ")));
        }
    }

    void typing_into_a_full_cell_is_not_limited()
    {
        QApplication::clipboard()->setText(QString(64 * 1024, u'1'));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        typeText(QStringLiteral("23"));
        QCOMPARE(grid()->cell(0, 0).size(), 64 * 1024 + 2);
    }

    // --- Blocks ---------------------------------------------------------------------

    void a_pasted_block_fills_the_cells_from_the_current_one_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("orderAfter");
        QTest::addColumn<QString>("cells"); // the first orderAfter columns and rows
        QTest::addColumn<QString>("box");   // part of the box's text, or empty for none
        QTest::newRow("one cell copied from a spreadsheet replaces the cell")
            << 3 << QPoint(0, 0) << "5\n" << 3 << "5,,|,,|,," << "";
        QTest::newRow("a 3 x 3 block from a spreadsheet with CRLF")
            << 3 << QPoint(0, 0) << "1\t2\t3\r\n4\t5.5\t6\r\n7\t8\t9\r\n" << 3
            << "1,2,3|4,5.5,6|7,8,9" << "";
        QTest::newRow("rows of semicolons, the last without a line break")
            << 3 << QPoint(0, 0) << "1;2\n3;4" << 3 << "1,2,|3,4,|,," << "";
        QTest::newRow("a block from the middle of the grid")
            << 3 << QPoint(1, 1) << "7\t8\n9\t1\n" << 3 << ",,|,7,8|,9,1" << "";
        QTest::newRow("an empty cell of a copied column keeps the cells below in place")
            << 3 << QPoint(0, 0) << "1\n\n3\n" << 3 << "1,,|,,|3,," << "";
        QTest::newRow("a short row leaves its missing cells empty")
            << 2 << QPoint(0, 0) << "1\t2\n3\n" << 2 << "1,2|3," << "";
        QTest::newRow("a block beyond the square raises the order")
            << 3 << QPoint(2, 2) << "1\t2\n3\t4\n" << 4 << ",,,|,,,|,,1,2|,,3,4" << "";
        QTest::newRow("empty cells a spreadsheet pads rows with raise nothing")
            << 2 << QPoint(0, 0) << "1;2;;\n3;4;;\n" << 2 << "1,2|3,4" << "";
        QTest::newRow("a block beyond the box's maximum is kept outside the square")
            << 18 << QPoint(16, 0) << "1\t2\t3\t4\n" << 18 << "" << "столбцов — 2";
        QTest::newRow("a block beyond the largest grid loses only what lies past it")
            << 3 << QPoint(0, 0) << QStringLiteral("1\t").repeated(29) + QStringLiteral("1\n") << 18 << ""
            << "Дальше 25-й строки";
        QTest::newRow("text without a tab or a line break is typed at the caret")
            << 2 << QPoint(0, 0) << "1 2 3" << 2 << "1 2 3," << "";
    }
    void a_pasted_block_fills_the_cells_from_the_current_one()
    {
        QFETCH(int, order);
        QFETCH(QPoint, at);
        QFETCH(QString, pasted);
        QFETCH(int, orderAfter);
        QFETCH(QString, cells);
        QFETCH(QString, box);
        form->spnOrder->setValue(order);
        grid()->setCell(at.x(), at.y(), QStringLiteral("42"));
        grid()->setCurrentCell(at.x(), at.y());
        editor()->textCursor().removeSelectedText();
        BoxRecorder boxes;

        paste(pasted);

        QCOMPARE(form->spnOrder->text(), QString::number(orderAfter));
        QCOMPARE(grid()->rowCount(), orderAfter);
        QCOMPARE(grid()->colCount(), orderAfter);
        if (!cells.isEmpty())
            QCOMPARE(sheetRows(orderAfter, static_cast<int>(cells.count(u'|')) + 1), cells);
        QCOMPARE(QPoint(grid()->col(), grid()->row()), at);
        QCOMPARE(editor()->toPlainText(), grid()->cell(at.x(), at.y()).replace(u'.', u','));
        QCOMPARE(boxes.boxes().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(boxes.boxes().first().text.contains(box), qPrintable(boxes.boxes().first().text));
    }

    void what_lies_beyond_the_square_shows_when_the_order_is_raised()
    {
        grid()->setCurrentCell(0, 0);
        QStringList rows;
        for (int r = 0; r < 20; ++r)
            rows << QStringLiteral("%1\t").repeated(19).arg(r) + QString::number(r);
        BoxRecorder boxes;
        paste(rows.join(u'\n'));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("18"));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("строк — 2, столбцов — 2")));
        form->spnOrder->setText(QStringLiteral("20"));
        QCOMPARE(grid()->cell(19, 19), QStringLiteral("19"));
        QCOMPARE(grid()->cell(0, 19), QStringLiteral("19"));
    }

    void a_block_that_is_no_text_or_too_long_changes_nothing_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("box");
        QTest::newRow("a NUL character") << QStringLiteral("1\t2\n3\t") + QChar(0) + QStringLiteral("\n")
                                         << "это не текст";
        QTest::newRow("a cell past 64 KiB") << QString(64 * 1024 + 1, u'1') + QStringLiteral("\t2\n") << "64 КБ";
        QTest::newRow("more than 16 MiB") << QStringLiteral("1\t2\n").repeated(4 * 1024 * 1024 + 1)
                                          << "16 МБ";
    }
    void a_block_that_is_no_text_or_too_long_changes_nothing()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, box);
        grid()->setCell(0, 0, QStringLiteral("42"));
        BoxRecorder boxes;
        paste(pasted);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.boxes().first().text.contains(box), qPrintable(boxes.boxes().first().text));
        QCOMPARE(sheetRows(3, 3), QStringLiteral("42,,|,,|,,"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
    }

    void a_megabyte_block_is_answered_in_one_step()
    {
        // 10 MB of rows: read once, the corner the grid can hold kept.
        const QString row = QStringLiteral("1\t").repeated(999) + QStringLiteral("1\n");
        BoxRecorder boxes;
        paste(row.repeated(5000));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("18"));
        QCOMPARE(grid()->cell(24, 24), QStringLiteral("1"));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void a_copied_matrix_pastes_back_as_the_same_matrix()
    {
        form->spnOrder->setValue(3);
        const QStringList texts{"2", "1,5", "-3", "0", "4", "1E2", "7", "8", " 9"};
        for (int i = 0; i < texts.size(); ++i)
            grid()->setCell(i / 3, i % 3, texts[i]);
        form->Button1->click();
        const QString result = form->lblAnswer->text();
        form->actCopyMatrix->trigger();

        pressKey(Qt::Key_Escape);
        form->spnOrder->setValue(2);
        form->actPaste->trigger();

        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(grid()->cell(i / 3, i % 3), texts[i]);
        form->lblAnswer->clear();
        form->Button1->click();
        QCOMPARE(form->lblAnswer->text(), result);
    }

    // --- Blank lines at the end -----------------------------------------------------

    void blank_lines_at_the_end_of_a_block_make_no_rows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("orderAfter");
        QTest::addColumn<QString>("cells"); // the square afterwards
        QTest::newRow("an empty line after the last row")
            << 3 << "1\t2\n3\t4\n\n" << 3 << "1,2,9|3,4,9|9,9,9";
        QTest::newRow("at order 2 it does not raise the order")
            << 2 << "1\t2\n3\t4\n\n" << 2 << "1,2|3,4";
        QTest::newRow("many empty lines after one cell")
            << 3 << "7\n\n\n\n\n" << 3 << "7,9,9|9,9,9|9,9,9";
        QTest::newRow("lines of blanks and CRLF at the end")
            << 3 << "1\t2\r\n  \r\n \r\n\r\n" << 3 << "1,2,9|9,9,9|9,9,9";
        QTest::newRow("a blank line inside the block is still an empty row")
            << 3 << "1\n\n3\n\n\n" << 3 << "1,9,9|,9,9|3,9,9";
        QTest::newRow("blanks ending the last row stay in its cell")
            << 2 << "1\t2\n3\t4  \n\n" << 2 << "1,2|3,4  ";
    }
    void blank_lines_at_the_end_of_a_block_make_no_rows()
    {
        QFETCH(int, order);
        QFETCH(QString, pasted);
        QFETCH(int, orderAfter);
        QFETCH(QString, cells);
        kvadrik::testing::fillSquare(*form, order, QStringList(order * order, QStringLiteral("9")));
        grid()->setCurrentCell(0, 0);
        BoxRecorder boxes;

        paste(pasted);

        QCOMPARE(form->spnOrder->text(), QString::number(orderAfter));
        QCOMPARE(sheetRows(orderAfter, orderAfter), cells);
        QVERIFY(boxes.boxes().isEmpty());
    }

    void a_block_with_blank_lines_at_its_end_calculates_at_once()
    {
        kvadrik::testing::fillSquare(*form, 2, {"9", "9", "9", "9"});
        BoxRecorder boxes;
        paste(QStringLiteral("3\t4\n8\t6\n\n"));
        pressKey(Qt::Key_Return);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    void numbers_copied_from_a_spreadsheet_calculate_as_they_read()
    {
        form->spnOrder->setValue(2);
        BoxRecorder boxes;
        paste(QStringLiteral("1\u00A0234,5\t0\n0\t\u22122\n"));
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Return);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -2469"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // --- Taking a block paste back ----------------------------------------------------

    void a_block_paste_is_taken_back_until_something_else_changes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("undone");
        const QString raising = QStringLiteral("1\t2\n3\t4\t5\t6\n");
        const QString wide = QStringLiteral("1\t").repeated(21) + QStringLiteral("1\n2\t3\n");
        QTest::newRow("right after it") << raising << "nothing" << true;
        QTest::newRow("one raising the order and reaching past the box's maximum")
            << wide << "nothing" << true;
        QTest::newRow("from the grid's menu") << raising << "menu" << true;
        QTest::newRow("after a move that changes no cell") << raising << "tab" << true;
        QTest::newRow("not after typing") << raising << "type" << false;
        QTest::newRow("not after a calculation") << raising << "calculate" << false;
        QTest::newRow("not after another paste") << raising << "paste" << false;
        QTest::newRow("not after a refused paste") << raising << "refused paste" << false;
        QTest::newRow("not after Esc") << raising << "esc" << false;
        QTest::newRow("not after a change of the order") << raising << "order" << false;
        QTest::newRow("not after a check emptied a pasted cell")
            << QStringLiteral("1\tx\n3\t4\n") << "tab" << false;
    }
    void a_block_paste_is_taken_back_until_something_else_changes()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, then);
        QFETCH(bool, undone);
        kvadrik::testing::fillSquare(*form, 3, {"9", "8", "7", "6", "5", "4", "3", "2", "1"});
        grid()->setCell(20, 1, QStringLiteral("far"));
        grid()->setCurrentCell(1, 1);
        const QString before = sheetRows(25, 25);
        BoxRecorder boxes;

        paste(pasted);
        // After a box the window is active again once its activation comes through.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(sheetRows(25, 25) != before);
        if (then == u"menu") {
            QVERIFY(gridMenuCommands().contains(QStringLiteral("Отменить вставку")));
            triggerGridMenuCommand(QStringLiteral("Отменить вставку"));
        } else {
            if (then == u"tab")
                pressKey(Qt::Key_Tab);
            else if (then == u"type")
                typeText(QStringLiteral("5"));
            else if (then == u"calculate")
                form->Button1->click();
            else if (then == u"paste")
                paste(QStringLiteral("7"));
            else if (then == u"refused paste")
                paste(QString(64 * 1024 + 1, u'1'));
            else if (then == u"esc")
                pressKey(Qt::Key_Escape);
            else if (then == u"order")
                form->spnOrder->setValue(form->spnOrder->value() + 1);
            QCOMPARE(gridMenuCommands().contains(QStringLiteral("Отменить вставку")), undone);
            editor()->setFocus(Qt::OtherFocusReason);
            const QString order = form->spnOrder->text();
            const QString away = grid()->cell(2, 1);
            pressKey(Qt::Key_Z, Qt::ControlModifier);
            if (!undone) {
                // Ctrl+Z is the editor's own then: no other cell and not the order.
                QCOMPARE(form->spnOrder->text(), order);
                QCOMPARE(grid()->cell(2, 1), away);
                return;
            }
        }

        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        QCOMPARE(grid()->rowCount(), 3);
        QCOMPARE(sheetRows(25, 25), before);
        QCOMPARE(editor()->toPlainText(), grid()->cell(grid()->col(), grid()->row()));
        // One level: a second Ctrl+Z takes back nothing more.
        QCOMPARE(QApplication::focusWidget(), editor());
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(sheetRows(25, 25), before);
        QVERIFY(!gridMenuCommands().contains(QStringLiteral("Отменить вставку")));
    }

    void the_grid_menu_offers_no_undo_before_a_block_paste_or_after_an_ordinary_one()
    {
        QVERIFY(!gridMenuCommands().contains(QStringLiteral("Отменить вставку")));
        paste(QStringLiteral("12"));
        QVERIFY(!gridMenuCommands().contains(QStringLiteral("Отменить вставку")));
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid()->cell(0, 0), QString());
    }

    // --- Cells that are no number --------------------------------------------------------

    void a_block_paste_names_the_cells_that_are_no_number_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("named"); // the box's lines after its first, in order
        QTest::newRow("numbers as typed, with a point or a blank, give no box")
            << 3 << QPoint(0, 0) << "1.5\t 2\n-3\t4E2\n" << QStringList();
        QTest::newRow("numbers grouped as a spreadsheet copies them give no box")
            << 3 << QPoint(0, 0) << QStringLiteral("1\u00A0234,5\t\u22123\n2\u202F000\t1\u2009000\n")
            << QStringList();
        QTest::newRow("a word and a spreadsheet's error value")
            << 3 << QPoint(0, 0) << "1\tabc\n#N/A\t4\n"
            << QStringList{"строка 1, столбец 2: «abc»", "строка 2, столбец 1: «#N/A»"};
        QTest::newRow("places count from the current cell, from 1")
            << 3 << QPoint(1, 2) << "x\t2\n" << QStringList{"строка 3, столбец 2: «x»"};
        QTest::newRow("ten by place, then how many more")
            << 4 << QPoint(0, 0) << QStringLiteral("a\ta\ta\n").repeated(4)
            << (QStringList(10, QString()) << "и ещё 2");
        QTest::newRow("a long text is cut and a control character written out")
            << 2 << QPoint(0, 0) << QStringLiteral("1\t") + QString(30, u'w') + QStringLiteral("\n\x1b[2J\t4\n")
            << QStringList{"строка 1, столбец 2: «" + QString(24, u'w') + "…»",
                           "строка 2, столбец 1: «\\x1B[2J»"};
        QTest::newRow("cells kept outside the square are not named")
            << 18 << QPoint(17, 0) << "a\tb\n" << QStringList{"строка 1, столбец 18: «a»"};
    }
    void a_block_paste_names_the_cells_that_are_no_number()
    {
        QFETCH(int, order);
        QFETCH(QPoint, at);
        QFETCH(QString, pasted);
        QFETCH(QStringList, named);
        form->spnOrder->setValue(order);
        grid()->setCurrentCell(at.x(), at.y());
        BoxRecorder boxes;
        QString whileShown;
        boxes.whileOpen = [&](QMessageBox&) { whileShown = grid()->cell(at.x(), at.y()); };

        paste(pasted);

        QString box;
        for (const auto& shown : boxes.boxes())
            if (shown.text.contains(QStringLiteral("не числа")))
                box = shown.text;
        QCOMPARE(box.isEmpty(), named.isEmpty());
        if (named.isEmpty())
            return;
        QCOMPARE(boxes.boxes().last().caption, QStringLiteral("Kvadrik"));
        const QStringList lines = box.mid(box.indexOf(QStringLiteral("не числа"))).split(u'\n').mid(1);
        QCOMPARE(lines.size(), named.size());
        for (int i = 0; i < named.size(); ++i)
            if (!named[i].isEmpty())
                QCOMPARE(lines[i], named[i]);
        // Named before any check, and still there once the box is closed.
        const QString first = pasted.section(u'\t', 0, 0).section(u'\n', 0, 0);
        QCOMPARE(whileShown, first);
        QCOMPARE(grid()->cell(at.x(), at.y()), first);
    }

    // --- How much did not fit -----------------------------------------------------------

    void the_box_says_how_much_lies_outside_and_how_much_is_lost_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("box");
        QTest::newRow("a row of 30 at order 3: 12 beyond, 7 kept, 5 lost")
            << 3 << QStringLiteral("1\t").repeated(29) + QStringLiteral("1\n")
            << "Не поместилось в матрицу 18 × 18: столбцов — 12. За её пределами хранятся: "
               "столбцов — 7. Дальше 25-й строки и 25-го столбца не сохранены: столбцов — 5.";
        QTest::newRow("20 rows of 20: all kept")
            << 3 << QStringLiteral("1\t").repeated(19).append(u'1').append(u'\n').repeated(20)
            << "Не поместилось в матрицу 18 × 18: строк — 2, столбцов — 2. Они хранятся за её "
               "пределами.";
        QTest::newRow("30 rows of 1: rows alone")
            << 3 << QStringLiteral("1\n").repeated(30)
            << "Не поместилось в матрицу 18 × 18: строк — 12. За её пределами хранятся: строк — 7. "
               "Дальше 25-й строки и 25-го столбца не сохранены: строк — 5.";
    }
    void the_box_says_how_much_lies_outside_and_how_much_is_lost()
    {
        QFETCH(int, order);
        QFETCH(QString, pasted);
        QFETCH(QString, box);
        form->spnOrder->setValue(order);
        BoxRecorder boxes;
        paste(pasted);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, box);
    }

    // --- Text that came as no UTF-8 ----------------------------------------------------

    void clipboard_bytes_that_are_no_utf8_are_refused_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");
        // "аб" in Windows-1251.
        const QByteArray block("1\t2\r\n3\t\xe0\xe1\r\n");
        for (const char* route : {"ctrl+v", "grid menu", "drop"}) {
            QTest::addRow("a block, %s", route) << route << block << "(строка 2)";
            QTest::addRow("one cell, %s", route) << route << QByteArray("\xe0\xe1") << "(строка 1)";
        }
    }
    void clipboard_bytes_that_are_no_utf8_are_refused()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        grid()->setCell(0, 0, QStringLiteral("42"));
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), bytes);
        BoxRecorder boxes;

        pasteInto(editor(), route, data);

        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text,
                 QStringLiteral("Текст не вставлен: он не в кодировке UTF-8 ") + box + u'.');
        QCOMPARE(boxes.boxes().first().caption, QStringLiteral("Ошибка!"));
        QCOMPARE(sheetRows(3, 3), QStringLiteral("42,,|,,|,,"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("42"));
    }
};

KVADRIK_UI_TEST_MAIN(TForm1PasteTest)
#include "tform1_paste_test.moc"
