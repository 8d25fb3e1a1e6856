// The main window as laid out at start: frame, controls with their places,
// texts and fonts, colours, tab order and the window's own keys.
#include <memory>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;

namespace {

// The label test compares this with Label2 character for character, and the wrap test measures it,
// so a change to the window's help wording has to be repeated here.
const QString kHelpText =
    QStringLiteral("Переходить к следующей ячейке можно с помощью клавиши Tab (как в MS Excel), в также "
                   "нажатием на пробел. Для расчета определителя нажмите на Enter. Прокручивание колесика "
                   "мышки увеличивает или уменьшает порядок определителя. Здесь можно посчитать определитель "
                   "от 2-го до 18-го порядка. Нажатие Esc очищает ячейки.");

// The control, or the grid's cell editor, that has the focus belongs to w.
bool hasFocusWithin(QWidget* w)
{
    // No widget may have the focus, hence the null check before any use. isAncestorOf is false for
    // the widget itself, so equality is tested separately; the ancestor part accepts an editor
    // inside the grid or the order box.
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so a test starts
// from a newly built window and may change it freely. A _data function runs before init, when
// there is no form yet, so the tables carry control names and control() turns them into pointers
// once the row runs. Tests that send keys first call showForm, then settle the focus, then press;
// tests that only read properties work on the hidden window.
class TForm1LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    QWidget* control(const QString& name) const
    {
        if (name == "lblAnswer")
            return form->lblAnswer;
        if (name == "Label1")
            return form->Label1;
        if (name == "Label2")
            return form->Label2;
        if (name == "grid")
            return form->grid;
        if (name == "spnOrder")
            return form->spnOrder;
        if (name == "Button1")
            return form->Button1;
        // Callers use the result without a null check, so a control named in a new data row needs
        // its branch above first.
        return nullptr;
    }

    void showForm()
    {
        // Qt gives the keyboard focus only within an active window, so the tests of focus and keys
        // wait here until activation has really happened.
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The receiver is looked up anew for each key, so a second Tab goes to the control that
        // the first one reached. Some widget must already have the focus when this is called.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }

private slots:
    void init() { form = std::make_unique<TForm1>(); }
    void cleanup() { form.reset(); }

    void the_window_has_its_caption_size_place_and_a_fixed_dialog_frame()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Определитель матрицы"));
        QCOMPARE(form->size(), QSize(498, 572));
        QCOMPARE(form->minimumSize(), QSize(498, 572));
        // Minimum and maximum equal to the size leave no room for resizing.
        QCOMPARE(form->maximumSize(), QSize(498, 572));
        QCOMPARE(form->pos(), QPoint(192, 107));

        const Qt::WindowFlags flags = form->windowFlags();
        // The mask strips the hint bits and leaves the window type. The comparison is exact
        // because Qt::Dialog also contains the Qt::Window bit, which a plain bit test would
        // accept.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);
        // The three hints are tested as one mask, so a single one of them being set fails the
        // check.
        QVERIFY(
            !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint)));
    }

    void each_control_has_its_place_text_and_font_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");

        const QString verdana = QStringLiteral("Verdana");
        const QString courier = QStringLiteral("Courier New");
        QTest::newRow("lblAnswer") << "lblAnswer" << QRect(128, 0, 257, 22) << QStringLiteral("Результат:") << verdana
                                   << 11 << true;
        QTest::newRow("Label1") << "Label1" << QRect(8, 0, 57, 22) << QStringLiteral("Порядок:") << verdana << 11
                                << false;
        // The rows stack without overlap: the grid covers 24 + 497 = 521 pixels from the top, this
        // label starts one pixel lower at 522 and ends at 522 + 49 = 571, within the window height
        // of 572.
        QTest::newRow("Label2") << "Label2" << QRect(0, 522, 497, 49) << kHelpText << verdana << 9 << false;
        QTest::newRow("grid") << "grid" << QRect(0, 24, 497, 497) << QString() << courier << 13 << true;
        QTest::newRow("spnOrder") << "spnOrder" << QRect(72, 0, 49, 22) << QStringLiteral("3") << verdana << 11
                                  << false;
        QTest::newRow("Button1") << "Button1" << QRect(408, 0, 89, 22) << QStringLiteral("Щитать") << verdana << 11
                                 << false;
    }

    void each_control_has_its_place_text_and_font()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);

        QWidget* w = control(name);
        QCOMPARE(w->geometry(), geometry);
        // The chain has no branch for the grid, so the empty text in its row is a filler and is
        // not compared.
        if (auto* label = qobject_cast<QLabel*>(w))
            QCOMPARE(label->text(), text);
        else if (auto* button = qobject_cast<QPushButton*>(w))
            QCOMPARE(button->text(), text);
        else if (auto* spin = qobject_cast<kvadrik::ui::SpinEdit*>(w))
            QCOMPARE(spin->text(), text);

        // This is the font asked for, which must name the laid-out family on any machine;
        // QFontInfo below tells which family was actually found. value(0) gives an empty string
        // for an empty list, so a missing family fails the comparison instead of reading past the
        // end.
        const QFont font = w->font();
        QCOMPARE(font.families().value(0), family);
        // QFont reports -1 here when its size was set in points, so a match also shows that the
        // size is given in pixels.
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        // Where the family is missing a metric substitute stands in.
        const QString shown = QFontInfo(font).family();
        if (family == "Verdana")
            QVERIFY2(shown == "Verdana" || shown == "DejaVu Sans", qPrintable(shown));
        else
            QVERIFY2(shown == "Courier New" || shown == "Liberation Mono", qPrintable(shown));
    }

    void the_labels_align_wrap_and_fill_as_laid_out()
    {
        QCOMPARE(form->lblAnswer->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!form->lblAnswer->wordWrap());
        QVERIFY(form->lblAnswer->autoFillBackground());
        QCOMPARE(form->Label1->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(form->Label1->autoFillBackground());
        QCOMPARE(form->Label2->alignment(), Qt::AlignLeft | Qt::AlignTop);
        QVERIFY(form->Label2->wordWrap());
        QVERIFY(!form->Label2->autoFillBackground());
        // The help text is wrapped within the label and needs all its lines.
        const QRect wrapped =
            QFontMetrics(form->Label2->font()).boundingRect(QRect(0, 0, 497, 1000), Qt::TextWordWrap, kHelpText);
        // Both heights come from the label's own font, so the limit scales with whichever family
        // is present. Text left on a single line would measure about one height and fail.
        QVERIFY(wrapped.height() > 2 * QFontMetrics(form->Label2->font()).height());
    }

    void the_order_box_and_the_grid_start_at_order_three()
    {
        QCOMPARE(form->spnOrder->minValue(), 2);
        // The limits 2 and 18 are the ones the help text promises the user.
        QCOMPARE(form->spnOrder->maxValue(), 18);
        QCOMPARE(form->spnOrder->increment(), 1);
        QCOMPARE(form->spnOrder->value(), 3);
        QCOMPARE(form->grid->colCount(), 3);
        QCOMPARE(form->grid->rowCount(), 3);
        QCOMPARE(form->grid->col(), 0);
        QCOMPARE(form->grid->row(), 0);
        QVERIFY(form->Button1->isDefault());
    }

    void the_grid_cells_are_26_pixels_with_1_pixel_lines()
    {
        showForm();
        QCOMPARE(form->grid->cellRect(0, 0).size(), QSize(26, 26));
        // Two cells further on is two steps of 26 + 1 pixels, 2 * 27 = 54, in both directions.
        QCOMPARE(form->grid->cellRect(2, 2).topLeft() - form->grid->cellRect(0, 0).topLeft(), QPoint(54, 54));
    }

    void the_colours_come_from_the_desktop_palette()
    {
        // Expected colours are read at run time, so the test holds under any desktop theme. The
        // roles do not map one to one: the form's Window takes the desktop's Button, and the
        // grid's Base takes its ToolTipBase.
        const QPalette desktop = QApplication::palette();
        QCOMPARE(form->palette().color(QPalette::Window), desktop.color(QPalette::Button));
        QCOMPARE(form->lblAnswer->palette().color(QPalette::Window), desktop.color(QPalette::Button));
        QCOMPARE(form->palette().color(QPalette::WindowText), desktop.color(QPalette::WindowText));
        QCOMPARE(form->grid->palette().color(QPalette::Base), desktop.color(QPalette::ToolTipBase));
        QCOMPARE(form->grid->palette().color(QPalette::Text), desktop.color(QPalette::WindowText));
    }

    void the_colours_follow_a_change_of_the_desktop_palette()
    {
        // The application palette is global and outlives the form, so the old one is kept to be
        // put back for the tests that follow.
        const QPalette before = QApplication::palette();
        QPalette changed = before;
        changed.setColor(QPalette::Button, QColor(200, 180, 160));
        changed.setColor(QPalette::ToolTipBase, QColor(250, 250, 200));
        QApplication::setPalette(changed);
        // QTRY_COMPARE turns the event loop while it waits, so a change delivered by events has
        // time to arrive.
        QTRY_COMPARE(form->palette().color(QPalette::Window), QColor(200, 180, 160));
        QCOMPARE(form->grid->palette().color(QPalette::Base), QColor(250, 250, 200));
        QApplication::setPalette(before);
        QTRY_COMPARE(form->palette().color(QPalette::Window), before.color(QPalette::Button));
    }

    void closing_the_window_ends_the_message_loop()
    {
        showForm();
        // A zero timer fires only once the loop started by exec below is running, so the close
        // happens inside that loop.
        QTimer::singleShot(0, form.get(), [this] { form->close(); });
        // A loop still running after the close would be ended by the timer.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        // The exit code tells the two endings apart: 0 when the close ended the loop, 1 when the
        // timer had to.
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void the_grid_has_the_focus_when_the_window_first_becomes_active()
    {
        showForm();
        QTRY_VERIFY(hasFocusWithin(form->grid));
    }

    void tab_and_shift_tab_go_round_grid_order_box_button()
    {
        showForm();
        // Forward from the order box, the keys reach the button and then the grid; backward from
        // the button, the order box and then the grid. Both runs stop at the grid, where the help
        // text gives Tab another use, moving between cells.
        form->spnOrder->setFocus();
        QTRY_VERIFY(hasFocusWithin(form->spnOrder));
        press(Qt::Key_Tab);
        QVERIFY(hasFocusWithin(form->Button1));
        press(Qt::Key_Tab);
        QVERIFY(hasFocusWithin(form->grid));

        form->Button1->setFocus();
        // Shift+Tab reaches Qt widgets as Key_Backtab with Shift held, so both are sent.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(hasFocusWithin(form->spnOrder));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(hasFocusWithin(form->grid));
    }

    void arrow_keys_on_the_button_move_the_focus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("target");
        // Right and Down go forward, like Tab from the button; Left and Up go back, like
        // Shift+Tab. A target of Button1 means that the focus must not move.
        QTest::newRow("Right to the grid") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << "grid";
        QTest::newRow("Down to the grid") << int(Qt::Key_Down) << Qt::KeyboardModifiers() << "grid";
        QTest::newRow("Left to the order box") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << "spnOrder";
        QTest::newRow("Up to the order box") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << "spnOrder";
        QTest::newRow("Alt+Right stays") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << "Button1";
        QTest::newRow("Esc stays") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << "Button1";
    }

    void arrow_keys_on_the_button_move_the_focus()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, target);
        showForm();
        form->Button1->setFocus();
        QTRY_VERIFY(hasFocusWithin(form->Button1));
        // The spy shows that these keys only move the focus, or do nothing, and never press the
        // button.
        QSignalSpy clicks(form->Button1, &QPushButton::clicked);
        press(key, modifiers);
        QVERIFY(hasFocusWithin(control(target)));
        QCOMPARE(clicks.size(), 0);
    }

    void enter_clicks_the_default_button_but_not_with_modifiers_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        // The column type is the flags type, and Qt Test checks it strictly; a bare Qt::NoModifier
        // is a plain enum value and would not match.
        const Qt::KeyboardModifiers none;
        QTest::newRow("Enter on the button") << "Button1" << int(Qt::Key_Return) << none << 1;
        // Keypad Enter carries KeypadModifier by itself, so this modifier must not block the click
        // as Shift and Ctrl do.
        QTest::newRow("keypad Enter on the button")
            << "Button1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Shift+Enter on the button")
            << "Button1" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("Enter in the order box") << "spnOrder" << int(Qt::Key_Return) << none << 1;
        QTest::newRow("Ctrl+Enter in the order box")
            << "spnOrder" << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Esc in the order box") << "spnOrder" << int(Qt::Key_Escape) << none << 0;
    }

    void enter_clicks_the_default_button_but_not_with_modifiers()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        showForm();
        control(from)->setFocus();
        QTRY_VERIFY(hasFocusWithin(control(from)));
        QSignalSpy spy(form->Button1, &QPushButton::clicked);
        // The recorder has to exist before the key is sent, since a box may open while the key
        // press is still being handled.
        BoxRecorder boxes; // the empty sheet makes each click show its box
        press(key, modifiers);
        QCOMPARE(spy.size(), clicks);
        QCOMPARE(boxes.boxes().size(), clicks);
        // A box takes the activation away from the window, and it may come back only after further
        // events, so the return of the focus to the starting control is waited for.
        QTRY_VERIFY(hasFocusWithin(control(from)));
    }
};

KVADRIK_UI_TEST_MAIN(TForm1LayoutTest)
#include "tform1_layout_test.moc"
