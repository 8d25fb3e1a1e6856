// Taking a block paste back: Ctrl+Z or the grid's menu until something
// else changes the sheet, one level only, and nothing to take back before a
// block paste or after an ordinary one.
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/pastefixture.h"
#include "tests/ui/uitestmain.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;
using kvadrik::testing::typeText;

// Drives the form through the clipboard, keys and grid menu to check when a block paste can be
// taken back. Each data row pastes a block into a prepared 3 × 3 square, performs one follow-up
// action, then tries the undo. Rows that expect success compare the whole sheet, the order and the
// editor with the state before the paste. The other rows check that the menu no longer offers the
// command and that Ctrl+Z leaves the order and a neighbouring cell alone.
class TForm1PasteUndoTest : public kvadrik::testing::PasteFixture {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    // Qt Test runs this before every data row too, so no undo state carries over from one row to
    // the next.
    void init() { QVERIFY(kvadrik::testing::showNewForm(form)); }
    void cleanup() { kvadrik::testing::closeForm(form); }

    // --- Taking a block paste back ----------------------------------------------------

    void a_block_paste_is_taken_back_until_something_else_changes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("undone");
        // Rows of 2 and 4 fields: pasted at column 1, the longer one ends in column 4, beyond the
        // square's columns 0 to 2.
        const QString raising = QStringLiteral("1\t2\n3\t4\t5\t6\n");
        // 21 + 1 = 22 fields, which from column 1 reach column 22 and so cross column 20, filled
        // beforehand in the test.
        const QString wide = QStringLiteral("1\t").repeated(21) + QStringLiteral("1\n2\t3\n");
        QTest::newRow("right after it") << raising << "nothing" << true;
        QTest::newRow("one raising the order and reaching past the box's maximum") << wide << "nothing" << true;
        QTest::newRow("from the grid's menu") << raising << "menu" << true;
        QTest::newRow("after a move that changes no cell") << raising << "tab" << true;
        QTest::newRow("not after typing") << raising << "type" << false;
        QTest::newRow("not after a calculation") << raising << "calculate" << false;
        QTest::newRow("not after another paste") << raising << "paste" << false;
        QTest::newRow("not after a refused paste") << raising << "refused paste" << false;
        QTest::newRow("not after Esc") << raising << "esc" << false;
        QTest::newRow("not after a change of the order") << raising << "order" << false;
        QTest::newRow("not after a check emptied a pasted cell") << QStringLiteral("1\tx\n3\t4\n") << "tab" << false;
    }
    void a_block_paste_is_taken_back_until_something_else_changes()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, then);
        QFETCH(bool, undone);
        kvadrik::testing::fillSquare(*form, 3, {"9", "8", "7", "6", "5", "4", "3", "2", "1"});
        // Lies outside the 3 × 3 square, so the comparison also covers cells beyond the order; the
        // wide paste writes over it.
        grid()->setCell(20, 1, QStringLiteral("far"));
        grid()->setCurrentCell(1, 1);
        const QString before = sheetRows(25, 25);
        BoxRecorder boxes;

        paste(pasted);
        // After a box the window is active again once its activation comes through.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Without a visible change by the paste, the later comparison with the old sheet would
        // prove nothing.
        QVERIFY(sheetRows(25, 25) != before);
        if (then == u"menu") {
            QVERIFY(gridMenuCommands().contains(QStringLiteral("Отменить вставку")));
            triggerGridMenuCommand(QStringLiteral("Отменить вставку"));
        } else {
            // "nothing" matches no branch here and goes straight on to Ctrl+Z.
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
            // Asked before Ctrl+Z, which would use up the one level of undo.
            QCOMPARE(gridMenuCommands().contains(QStringLiteral("Отменить вставку")), undone);
            // pressKey sends to whichever widget has the focus, so the editor must have it.
            editor()->setFocus(Qt::OtherFocusReason);
            // Read after the follow-up action, since that action may itself change the order or
            // the cell.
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
        // The editor must show the restored text of the current cell, not the pasted one.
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
        // The ordinary paste is still undone, as text in the editor.
        QCOMPARE(grid()->cell(0, 0), QString());
    }
};

KVADRIK_UI_TEST_MAIN(TForm1PasteUndoTest)
#include "tform1_pasteundo_test.moc"
