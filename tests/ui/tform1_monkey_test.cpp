// The window under a stream of random user input: keys, typed characters,
// clicks, drags, wheel steps, order-box texts and pastes, drawn from a seeded
// generator, with every message box closed as it opens. After each batch of
// events the window must still be whole: the grid's size follows the order,
// the current cell lies inside it with the editor over it, the editor shows
// its cell, no box is left open, the result line holds a result text, and
// nothing but a calculation's own errors reached the event boundary.
//
// The seed is printed; MONKEY_SEED=<seed> replays a run exactly, and
// MONKEY_EVENTS=<count> makes it longer than the default few thousand.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include "core/calculate.h"
#include "core/decimalseparator.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "core/sheetops.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"
#include "ui/boundary/eventguard.h"
#include "ui/controls/application.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::turnWheel;
using kvadrik::ui::StringGrid;

namespace {

constexpr int kDefaultEvents = 3000;
constexpr int kBatch = 25;
constexpr int kLogLength = 40;

std::uint64_t seedFromEnvironment()
{
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : (std::uint64_t(std::random_device{}()) << 32) | std::random_device{}();
}

int eventsFromEnvironment()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("MONKEY_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// A text as the failure message shows it: on one line, cut short.
QString shown(const QString& text)
{
    QString line = text.left(60);
    line.replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r"));
    line.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + line + (text.size() > 60 ? QStringLiteral("\"…") : QStringLiteral("\""));
}

QString withModifiers(Qt::KeyboardModifiers modifiers)
{
    QStringList names;
    if (modifiers & Qt::ShiftModifier)
        names << QStringLiteral("Shift");
    if (modifiers & Qt::ControlModifier)
        names << QStringLiteral("Ctrl");
    if (modifiers & Qt::AltModifier)
        names << QStringLiteral("Alt");
    if (modifiers & Qt::KeypadModifier)
        names << QStringLiteral("keypad");
    return names.isEmpty() ? QString() : QStringLiteral(" with ") + names.join(u'+');
}

QString filtered(const QString& text)
{
    std::string value = text.toStdString();
    kvadrik::FilterEditText(value);
    return QString::fromStdString(value);
}

// A text that the result line may show after its prefix: the text of a
// finite double as a calculation formats it.
bool isResultText(const QString& text)
{
    kvadrik::Extended value;
    const std::string utf8 = text.toStdString();
    if (!kvadrik::ParseNumberText(utf8, value))
        return false;
    // Fifteen digits round the largest doubles up past the largest double
    // ("1,79769313486232E308"), so a text that reads back as an infinity is
    // compared with the largest double of its sign.
    double stored = static_cast<double>(value);
    if (std::isinf(stored))
        stored = std::copysign(std::numeric_limits<double>::max(), stored);
    return kvadrik::NumberToText(stored) == utf8;
}

} // namespace

class TForm1MonkeyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::mt19937_64 random;
    QStringList recent; // the last actions, for the failure message
    QStringList unexpectedErrors;
    int calculationErrors = 0;

    StringGrid* grid() const { return form->grid; }
    QPlainTextEdit* editor() const { return form->grid->cellEditor(); }

    int below(int bound) { return int(random() % std::uint64_t(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(int(N))]; }

    QPoint pointIn(const QWidget* widget) { return {below(widget->width()), below(widget->height())}; }

    void note(const QString& action)
    {
        recent << action;
        if (recent.size() > kLogLength)
            recent.removeFirst();
    }

    // Events go in where the platform's go in, at the window: Qt routes a
    // key to the focused control and a click to the control under the
    // pointer (the one that then holds the mouse until the release), turns
    // two quick presses into a double click, and the event loop turns before
    // the next event, so that what one posted (the window's activation once
    // a box has gone, a repaint) is done when the next arrives.
    QWindow* keyWindow() const
    {
        QWindow* focus = QGuiApplication::focusWindow();
        return focus ? focus : form->windowHandle();
    }
    void keyStroke(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
    {
        QTest::sendKeyEvent(QTest::Click, keyWindow(), key, text, modifiers);
    }
    void keyStroke(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(keyWindow(), key, modifiers); }
    void mouse(QTest::MouseAction action, QWidget* over, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint at)
    {
        QTest::mouseEvent(action, form->windowHandle(), button, modifiers, over->mapTo(form.get(), at));
    }
    static void settle() { QCoreApplication::processEvents(); }

    // --- Actions ----------------------------------------------------------------

    Qt::KeyboardModifiers someModifiers()
    {
        static const Qt::KeyboardModifiers kModifiers[] = {
            Qt::NoModifier,      Qt::NoModifier,  Qt::NoModifier,
            Qt::NoModifier,      Qt::NoModifier,  Qt::ShiftModifier,
            Qt::ControlModifier, Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier,
            Qt::KeypadModifier};
        return pick(kModifiers);
    }

    void typeCharacter()
    {
        static const char16_t kCharacters[] = u"0123456789012345678900,,..--++eEE xzб\u066B\u0661\u00A0";
        const QString text{QChar(kCharacters[below(int(std::size(kCharacters)) - 1)])};
        note(QStringLiteral("type %1").arg(shown(text)));
        // The key code a keyboard gives for the character: its capital.
        keyStroke(Qt::Key(text.at(0).toUpper().unicode()), text, Qt::NoModifier);
    }

    void pressKey()
    {
        static const Qt::Key kKeys[] = {
            Qt::Key_Tab,    Qt::Key_Tab,    Qt::Key_Tab,      Qt::Key_Backtab,   Qt::Key_Return, Qt::Key_Enter,
            Qt::Key_Escape, Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,        Qt::Key_Down,   Qt::Key_Home,
            Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space,
            Qt::Key_Space,  Qt::Key_Insert, Qt::Key_F2,       Qt::Key_A,         Qt::Key_C,      Qt::Key_X,
            Qt::Key_Z,      Qt::Key_Y};
        const Qt::Key key = pick(kKeys);
        Qt::KeyboardModifiers modifiers = someModifiers();
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            modifiers |= Qt::ControlModifier; // the editing shortcuts, not typing
        if (key == Qt::Key_Backtab)
            modifiers |= Qt::ShiftModifier;
        note(QStringLiteral("key %1").arg(QKeySequence(QKeyCombination(modifiers, key)).toString()));
        keyStroke(key, modifiers);
    }

    QString somePasteText()
    {
        static const char* const kPieces[] = {"1",
                                              "2",
                                              "-3",
                                              "0",
                                              "-0",
                                              "2,5",
                                              "2.5",
                                              "1E3",
                                              "1E400",
                                              "-1e-400",
                                              "4,94065645841247E-324",
                                              "abc",
                                              " 7",
                                              "\u0661\u066B\u0665",
                                              "1,2,3",
                                              ".",
                                              "E",
                                              "+",
                                              "\u00A0",
                                              "1.7976931348623157E308"};
        static const char* const kJoins[] = {"", "", "\t", "\t", "\n", "\r\n", " ", "\t\t", "\n\n"};
        if (chance(5))
            return QString(1 + below(6000), QChar(u'7')); // a long line, well under any limit
        QString text;
        const int pieces = 1 + below(8);
        for (int i = 0; i < pieces; ++i) {
            if (i > 0)
                text += QString::fromUtf8(pick(kJoins));
            text += QString::fromUtf8(pick(kPieces));
        }
        return text;
    }

    void paste()
    {
        QClipboard* clipboard = QApplication::clipboard();
        const int kind = below(10);
        if (kind == 0) {
            clipboard->clear();
            note(QStringLiteral("paste from an empty clipboard"));
        } else if (kind == 1) {
            // Something on the clipboard, but no text at all.
            auto* data = new QMimeData;
            data->setData(QStringLiteral("application/x-kvadrik-monkey"), QByteArray("\x01\x02", 2));
            clipboard->setMimeData(data);
            note(QStringLiteral("paste of data without text"));
        } else {
            const QString text = somePasteText();
            clipboard->setText(text);
            note(QStringLiteral("paste of %1 characters: %2").arg(text.size()).arg(shown(text)));
        }
        keyStroke(Qt::Key_V, Qt::ControlModifier);
    }

    void click()
    {
        const std::pair<QWidget*, const char*> targets[] = {
            {grid()->viewport(), "the grid"},  {grid()->viewport(), "the grid"},
            {grid()->viewport(), "the grid"},  {editor()->viewport(), "the cell editor"},
            {form->spnOrder, "the order box"}, {form->spnOrder->lineEdit(), "the order text"},
            {form->Button1, "the button"},     {form.get(), "the window"}};
        const auto [target, name] = pick(targets);
        QPoint at = pointIn(target);
        if (target == form->spnOrder && chance(70))
            at = chance(50) ? form->spnOrder->upButtonRect().center() : form->spnOrder->downButtonRect().center();
        const Qt::MouseButton button = chance(90) ? Qt::LeftButton : Qt::MiddleButton;
        const Qt::KeyboardModifiers modifiers = chance(80) ? Qt::NoModifier : someModifiers();
        const bool twice = chance(10);
        note(QStringLiteral("%1%2 click on %3 at (%4, %5)%6")
                 .arg(twice ? "double " : "", button == Qt::LeftButton ? "left" : "middle", name)
                 .arg(at.x())
                 .arg(at.y())
                 .arg(withModifiers(modifiers)));
        mouse(QTest::MousePress, target, button, modifiers, at);
        mouse(QTest::MouseRelease, target, button, modifiers, at);
        if (twice) {
            // The second press follows at once, so the platform makes it a
            // double click. (Qt Test moves its clock on after every release
            // so that separate clicks never become one; and its own double
            // click sends all four events before the loop turns.)
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
            mouse(QTest::MousePress, target, button, modifiers, at);
            mouse(QTest::MouseRelease, target, button, modifiers, at);
        }
    }

    void drag()
    {
        QWidget* viewport = grid()->viewport();
        const QPoint from = pointIn(viewport);
        const QPoint to = pointIn(viewport);
        note(QStringLiteral("drag on the grid from (%1, %2) to (%3, %4)")
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x())
                 .arg(to.y()));
        mouse(QTest::MousePress, viewport, Qt::LeftButton, {}, from);
        mouse(QTest::MouseMove, viewport, Qt::LeftButton, {}, (from + to) / 2);
        mouse(QTest::MouseMove, viewport, Qt::LeftButton, {}, to);
        mouse(QTest::MouseRelease, viewport, Qt::LeftButton, {}, to);
    }

    void wheel()
    {
        static const int kDeltas[] = {120, -120, 120, -120, 40, -40, 240, -360};
        const std::pair<QWidget*, const char*> targets[] = {{grid()->viewport(), "the grid"},
                                                            {editor()->viewport(), "the cell editor"},
                                                            {form->spnOrder, "the order box"},
                                                            {form.get(), "the window"}};
        const auto [target, name] = pick(targets);
        const int delta = pick(kDeltas);
        const Qt::KeyboardModifiers modifiers = chance(80) ? Qt::NoModifier : someModifiers();
        note(QStringLiteral("wheel %1 over %2%3").arg(delta).arg(name).arg(withModifiers(modifiers)));
        turnWheel(target, delta, modifiers);
        settle();
    }

    void setOrderText()
    {
        static const char* const kTexts[] = {"2",   "2",  "3",           "3",          "4",           "5",  "1",
                                             "0",   "",   "7",           "18",         "19",          "25", "26",
                                             "100", "-1", "-2147483648", "2147483647", "99999999999", "x",  " 5",
                                             "3a",  "+2", "\u0663",      "$A",         "0x3"};
        const QString text = QString::fromUtf8(pick(kTexts));
        note(QStringLiteral("order text %1").arg(shown(text)));
        form->spnOrder->setText(text);
        settle();
    }

    void act()
    {
        const int kind = below(100);
        if (kind < 35)
            typeCharacter();
        else if (kind < 60)
            pressKey();
        else if (kind < 72)
            click();
        else if (kind < 76)
            drag();
        else if (kind < 84)
            wheel();
        else if (kind < 92)
            setOrderText();
        else
            paste();
    }

    // --- The window after a batch -------------------------------------------------

    QString brokenPromise() const
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return QStringLiteral("a box is still open: %1").arg(modal->metaObject()->className());
        if (!unexpectedErrors.isEmpty())
            return QStringLiteral("an error escaped a handler: ") + unexpectedErrors.join("; ");

        const int n = form->spnOrder->value();
        const int size = std::clamp(n, 1, grid()->maxCount());
        if (grid()->colCount() != size || grid()->rowCount() != size)
            return QStringLiteral("order %1 but the grid has %2 columns and %3 rows")
                .arg(n)
                .arg(grid()->colCount())
                .arg(grid()->rowCount());

        const int col = grid()->col();
        const int row = grid()->row();
        if (col < 0 || row < 0 || col >= size || row >= size)
            return QStringLiteral("the current cell (%1, %2) lies outside the grid").arg(col).arg(row);
        if (!editor()->isVisible())
            return QStringLiteral("the cell editor is hidden");
        if (editor()->geometry() != grid()->cellRect(col, row))
            return QStringLiteral("the cell editor is not over the current cell (%1, %2)").arg(col).arg(row);
        const QString inEditor = editor()->toPlainText();
        const QString stored = grid()->cell(col, row);
        if (inEditor != stored && inEditor != filtered(stored))
            return QStringLiteral("the editor shows %1 for the cell holding %2").arg(shown(inEditor), shown(stored));

        const QString answer = form->lblAnswer->text();
        const QString prefix = QString::fromUtf8(kvadrik::kResultPrefix);
        if (answer != QStringLiteral("Результат:")
            && !(answer.startsWith(prefix) && isResultText(answer.mid(prefix.size()))))
            return QStringLiteral("the result line reads %1").arg(shown(answer));

        const QWidget* focus = QApplication::focusWidget();
        if (!focus || focus->window() != form.get())
            return QStringLiteral("no control of the window has the focus (focus: %1, active window: %2)")
                .arg(focus ? focus->metaObject()->className() : "none")
                .arg(QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
        return {};
    }

private slots:
    void initTestCase()
    {
        // A calculation's own errors (an overflow, a negative order) are the
        // program's answers and go to the error box as ever; anything else
        // reaching the boundary is a fault.
        kvadrik::ui::setErrorReporter([this](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const kvadrik::EMathError&) {
                ++calculationErrors;
            } catch (const kvadrik::ERangeError&) {
                ++calculationErrors;
            } catch (const std::exception& e) {
                unexpectedErrors << QString::fromUtf8(e.what());
            } catch (...) {
                unexpectedErrors << QStringLiteral("(not a std::exception)");
            }
            kvadrik::ui::Application::showErrorBox(error);
        });
    }
    void cleanup()
    {
        Form1 = nullptr;
        form.reset();
    }
    void cleanupTestCase() { kvadrik::ui::setErrorReporter(&kvadrik::ui::Application::showErrorBox); }

    void random_input_leaves_the_window_whole()
    {
        const std::uint64_t seed = seedFromEnvironment();
        const int events = eventsFromEnvironment();
        qInfo("seed %llu, %d events (MONKEY_SEED=%llu replays this run)", static_cast<unsigned long long>(seed), events,
              static_cast<unsigned long long>(seed));
        random.seed(seed);
        kvadrik::setDecimalSeparator(chance(50) ? "," : ".");

        BoxRecorder boxes;
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        for (int done = 0; done < events;) {
            for (int i = 0; i < kBatch && done < events; ++i, ++done)
                act();
            const QString broken = brokenPromise();
            if (!broken.isEmpty()) {
                const QString message =
                    QStringLiteral("%1\nafter event %2 of the run with MONKEY_SEED=%3; the last actions:\n  %4")
                        .arg(broken)
                        .arg(done)
                        .arg(seed)
                        .arg(recent.join(QStringLiteral("\n  ")));
                QFAIL(message.toUtf8().constData());
            }
        }
        qInfo("%lld boxes closed, %d of them a calculation's error; result line \"%s\"",
              static_cast<long long>(boxes.boxes().size()), calculationErrors, qPrintable(form->lblAnswer->text()));
    }
};

KVADRIK_UI_TEST_MAIN(TForm1MonkeyTest)
#include "tform1_monkey_test.moc"
