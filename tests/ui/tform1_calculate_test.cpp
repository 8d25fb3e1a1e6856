// The calculate button on the window: a result, the incomplete-sheet box,
// and an overflow or a lack of memory reported in the error box with the
// window going on.
#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/layerbuffer.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;

// Works on a real TForm1 as a user would: texts go into the grid, a click or Enter starts the
// calculation, and the answer line and the recorded boxes show the outcome. Each test gets a new
// form, with the global Form1 pointing at it while the test runs. A test makes its BoxRecorder
// before the first calculation and the count covers the whole test, so a count that stays at 1
// after another click means that click raised no new box.
class TForm1CalculateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Order 2 with the top row a, b and the bottom row c, d.
    void fill(const QString& a, const QString& b, const QString& c, const QString& d)
    {
        form->spnOrder->setValue(2);
        // setCell takes the column first, so b goes to (1,0) and c to (0,1); the determinant is
        // a*d - b*c.
        form->grid->setCell(0, 0, a);
        form->grid->setCell(1, 0, b);
        form->grid->setCell(0, 1, c);
        form->grid->setCell(1, 1, d);
    }

    void clickButton() { QTest::mouseClick(form->Button1, Qt::LeftButton); }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup()
    {
        // Cleared before the form is destroyed, so the global does not point at a dead window.
        Form1 = nullptr;
        form.reset();
    }

    void the_button_shows_the_determinant_of_the_example()
    {
        BoxRecorder boxes;
        fill("3", "4", "8", "6");
        clickButton();
        QCOMPARE(boxes.boxes().size(), 0);
        // 3*6 - 4*8 = 18 - 32 = -14.
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
    }

    void an_incomplete_sheet_shows_its_box_modal_to_the_window_without_icon()
    {
        BoxRecorder boxes;
        fill("3", "4", "abc", "");
        clickButton();

        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Заполнены не все ячейки!"));
        QCOMPARE(box.caption, QStringLiteral("Ошибка!"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(form.get()));
        // Window modality blocks the owner's window and not the whole application, so it means
        // little without the right owner, checked above.
        QCOMPARE(box.modality, Qt::WindowModal);
        QVERIFY(box.wasModal);
        // The check has emptied the cell before the box, and nothing is computed.
        QCOMPARE(form->grid->cell(0, 1), QString());
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат:"));
    }

    void an_overflow_shows_the_error_box_and_the_window_goes_on()
    {
        BoxRecorder boxes;
        fill("3", "4", "8", "6");
        clickButton();
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));

        // Far above the largest double, about 1.8E308. The -14 computed first is there to show
        // that a failed calculation leaves the earlier answer standing.
        form->grid->setCell(0, 0, "1E400");
        clickButton();
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(box.caption, QStringLiteral("Kvadrik"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QCOMPARE(form->grid->cell(0, 0), QStringLiteral("1E400"));

        form->grid->setCell(0, 0, "5");
        clickButton();
        QCOMPARE(boxes.boxes().size(), 1);
        // 5*6 - 4*8 = -2, computed after the failure and without a second box.
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -2"));
    }

    // At order 18 the engine shares the work among threads; the memory for
    // its layers is refused once, as when memory has run out.
    void running_out_of_memory_shows_the_error_box_and_the_window_goes_on()
    {
        BoxRecorder boxes;
        form->spnOrder->setValue(18);
        // A diagonal of eighteen twos, so the determinant is 2 to the 18th, 262144.
        for (int c = 0; c < 18; ++c)
            for (int r = 0; r < 18; ++r)
                form->grid->setCell(c, r, c == r ? "2" : "0");
        clickButton();
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: 262144"));

        // Changes the expected answer to 3 * 2^17 = 393216, so an answer still at 262144 shows
        // that the refused calculation wrote nothing.
        form->grid->setCell(0, 0, "3");
        kvadrik::failNextLayerBuffers(1);
        clickButton();
        // Ends the refusals whether or not the click used one up, so the last click can get its
        // memory.
        kvadrik::failNextLayerBuffers(0);
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Out of memory."));
        QCOMPARE(box.caption, QStringLiteral("Kvadrik"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: 262144"));

        clickButton();
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: 393216"));
    }

    void enter_in_the_order_box_calculates_with_the_order_as_typed()
    {
        BoxRecorder boxes;
        fill("3", "4", "8", "6");
        form->spnOrder->setFocus();
        // Sent to the widget that has the focus, which need not be spnOrder itself; no button is
        // clicked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
    }
};

KVADRIK_UI_TEST_MAIN(TForm1CalculateTest)
#include "tform1_calculate_test.moc"
