// Pastes into the window: whatever the clipboard or a drag holds, the cell
// editor and the order box take only its plain text, and an empty, formatless
// or vanished clipboard is an empty paste; a paste never makes a cell longer
// than 64 KiB.
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include "boxrecorder.h"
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
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup()
    {
        Form1 = nullptr;
        form.reset();
    }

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

    void a_paste_takes_the_plain_text_of_rich_data_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("route");
        for (const char* target : {"cell", "order box"}) {
            for (const char* route : {"ctrl+v", "drop"})
                QTest::addRow("%s, %s", target, route) << target << route;
        }
    }
    void a_paste_takes_the_plain_text_of_rich_data()
    {
        QFETCH(QString, target);
        QFETCH(QString, route);
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b>99</b>"));
        data->setText(QStringLiteral("7"));
        QWidget* widget = target == u"cell" ? static_cast<QWidget*>(editor()) : orderEdit();
        if (target != u"cell")
            orderEdit()->selectAll();

        pasteInto(widget, route, data);

        if (target == u"cell")
            QCOMPARE(grid()->cell(0, 0), QStringLiteral("7"));
        else
            QCOMPARE(form->spnOrder->text(), QStringLiteral("7"));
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
};

KVADRIK_UI_TEST_MAIN(TForm1PasteTest)
#include "tform1_paste_test.moc"
