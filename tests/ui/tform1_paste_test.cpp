// Pastes into a cell or the order box: whatever the clipboard or a drag
// holds, the cell editor and the order box take only its plain text, and an
// empty, formatless or vanished clipboard is an empty paste; a paste never
// makes a cell longer than 64 KiB; bytes that are no UTF-8 are refused.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QUrl>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/pastefixture.h"
#include "tests/ui/uitestmain.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::clipboardData;
using kvadrik::testing::drop;
using kvadrik::testing::pressKey;
using kvadrik::testing::typeText;

// Feeds the cell editor and the order box with clipboard and drag data that is empty, rich, too
// large or wrongly encoded, and checks the cells, the order and the message boxes afterwards.
// Several tests build the data, name a route such as "ctrl+v", "grid menu" or "drop", and let
// pasteInto deliver it that way. Where both are compared, the stored cell and the open editor must
// agree. Each test gets its own window, while the decimal separator is set once for them all.
class TForm1PasteTest : public kvadrik::testing::PasteFixture {
    Q_OBJECT

private slots:
    // Runs once, before the first init, so each window is built with the comma already in force.
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    // When this check fails, QtTest does not run the test function, so no test works on a window
    // that is not ready.
    void init() { QVERIFY(kvadrik::testing::showNewForm(form)); }
    void cleanup() { kvadrik::testing::closeForm(form); }

    // --- Only plain text gets in --------------------------------------------------

    void a_paste_without_text_changes_nothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("data");
        // Two targets, three routes and two kinds of data give 12 rows. The grid menu belongs to
        // cells only, so its two rows are added separately.
        for (const char* target : {"cell", "order box"}) {
            for (const char* route : {"ctrl+v", "shift+insert", "drop"}) {
                for (const char* data : {"no formats", "owner gone"})
                    QTest::addRow("%s, %s, %s", target, route, data) << target << route << data;
            }
        }
        for (const char* data : {"no formats", "owner gone"})
            QTest::addRow("cell, grid menu, %s", data) << "cell"
                                                       << "grid menu" << data;
    }
    void a_paste_without_text_changes_nothing()
    {
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(QString, data);
        grid()->setCell(0, 0, QStringLiteral("12"));
        BoxRecorder boxes;

        // The cast gives both branches a common type; the two editor classes do not convert to
        // each other.
        pasteInto(target == u"cell" ? static_cast<QWidget*>(editor()) : orderEdit(), route, clipboardData(data));

        QCOMPARE(grid()->cell(0, 0), QStringLiteral("12"));
        // The editor is compared as well as the grid, since a paste could change the one without
        // the other.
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
        // The HTML says 99 and the plain text 7, so a 99 in the result would show that the rich
        // format was used.
        data->setHtml(QStringLiteral("<b>99</b>"));
        data->setText(text);
        QWidget* widget = target == u"cell" ? static_cast<QWidget*>(editor()) : orderEdit();
        // The selection makes Ctrl+V replace the "3". A drop goes by its position instead and
        // keeps it.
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
        // The clipboard takes ownership of the data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        // The comparisons directly follow sendEvent, so this callback has to run while the menu is
        // still open inside that call. It must therefore be queued before the event is sent.
        QTimer::singleShot(0, this, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // Without a menu nothing is pasted, and the comparison with "7" below fails.
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                // The label may carry an "&" for its access key and a shortcut after the word, so
                // the "&" is removed and only the beginning is compared.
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
        // The drop on the cell goes to the editor's viewport, the widget that receives drags in a
        // scrolling text editor.
        for (QWidget* widget : {static_cast<QWidget*>(editor()->viewport()), static_cast<QWidget*>(orderEdit())}) {
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/matrix.txt"))});
            // The path is offered as plain text too, so the drop has to be refused because of the
            // URLs and not for lack of text.
            data->setText(QStringLiteral("/tmp/matrix.txt"));
            drop(widget, data);
            // drop leaves the data with its caller, so it is freed here.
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
        // The limit counts UTF-8 bytes, not characters: 64 * 1024 = 65536.
        const int kib64 = 64 * 1024;
        QTest::newRow("exactly 64 KiB") << "" << 0 << QString(kib64, u'1') << true;
        QTest::newRow("one byte more") << "" << 0 << QString(kib64 + 1, u'1') << false;
        // Nothing is selected, so the two old characters count: 2 + 65535 = 65537, one too many.
        QTest::newRow("what the cell keeps counts") << "12" << 2 << QString(kib64 - 1, u'1') << false;
        // Selecting from 0 covers the whole "12", which the paste replaces, so 65536 just fits.
        QTest::newRow("a replaced selection does not count") << "12" << 0 << QString(kib64, u'1') << true;
        // 32769 letters of two bytes each make 65538 bytes, although the number of characters is
        // far below the limit.
        QTest::newRow("two-byte letters count twice") << "" << 0 << QString(kib64 / 2 + 1, u'ж') << false;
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
        // The anchor goes to selectFrom and the selection reaches to the end. With selectFrom at
        // the length of the text it is empty, a plain caret at the end.
        cursor.setPosition(selectFrom);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
        BoxRecorder boxes;

        QApplication::clipboard()->setText(pasted);
        pressKey(Qt::Key_V, Qt::ControlModifier);

        // A refused paste must also leave the selected text in place, hence the whole of before.
        const QString expected = taken ? before.left(selectFrom) + pasted : before;
        QCOMPARE(grid()->cell(0, 0), expected);
        QCOMPARE(editor()->toPlainText(), expected);
        QCOMPARE(boxes.boxes().size(), taken ? 0 : 1);
        if (!taken) {
            QCOMPARE(boxes.boxes().first().caption, QStringLiteral("Ошибка!"));
            QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("64 КБ")));
        }
    }

    // The limit applies to pastes alone: a cell filled to 65536 characters still takes two typed
    // ones.
    void typing_into_a_full_cell_is_not_limited()
    {
        QApplication::clipboard()->setText(QString(64 * 1024, u'1'));
        pressKey(Qt::Key_V, Qt::ControlModifier);
        typeText(QStringLiteral("23"));
        QCOMPARE(grid()->cell(0, 0).size(), 64 * 1024 + 2);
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
        // The raw bytes go in through setData, because setText takes a QString and could not carry
        // a broken encoding.
        data->setData(QStringLiteral("text/plain"), bytes);
        BoxRecorder boxes;

        pasteInto(editor(), route, data);

        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text,
                 QStringLiteral("Текст не вставлен: он не в кодировке UTF-8 ") + box + u'.');
        QCOMPARE(boxes.boxes().first().caption, QStringLiteral("Ошибка!"));
        // Cells are separated by commas and rows by bars. The valid first line of the block must
        // not be written either: the refusal covers the whole paste.
        QCOMPARE(sheetRows(3, 3), QStringLiteral("42,,|,,|,,"));
        QCOMPARE(editor()->toPlainText(), QStringLiteral("42"));
    }
};

KVADRIK_UI_TEST_MAIN(TForm1PasteTest)
#include "tform1_paste_test.moc"
