// The order box's arrow buttons: where they sit, a step on release over the
// pressed arrow, and the repeat while one is held, on a timer the tests
// drive themselves.
#include <stdexcept>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include "tests/ui/spineditfixture.h"

namespace {

// The pointer moving with the left button held: the box keeps receiving the
// moves while it holds the press, wherever the pointer goes.
void dragTo(QWidget* widget, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

const QPoint kOffTheArrows(5, 5);

} // namespace

class SpinEditArrowsTest : public kvadrik::testing::SpinEditFixture {
    Q_OBJECT

    // The repeat runs on the box's own timer, which the tests drive: set far
    // longer than any test takes, it never fires by itself, and a tick comes
    // exactly when a test sends one, however busy the machine is.
    static constexpr int kDelay = 50 * 1000;
    static constexpr int kInterval = 70 * 1000;

    QTimer* timer() const { return host->box->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly); }

    // The timer's next timeout, now: a delay or an interval that is up.
    void tick()
    {
        QVERIFY(timer()->isActive());
        QTimerEvent event(timer()->timerId());
        QCoreApplication::sendEvent(timer(), &event);
    }

private slots:
    void init() { makeHost(); }
    void cleanup() { dropHost(); }

    void the_arrows_sit_inside_the_right_end_of_the_box()
    {
        showHost();
        const QRect up = host->box->upButtonRect();
        const QRect down = host->box->downButtonRect();
        QVERIFY(!up.isEmpty());
        QVERIFY(!down.isEmpty());
        QVERIFY(up.bottom() < down.bottom());
        QVERIFY(host->box->rect().contains(up) && host->box->rect().contains(down));
        QVERIFY(up.left() > host->box->width() / 2);
        QVERIFY(!host->edit()->geometry().intersects(up));
        QCOMPARE(host->box->repeatDelay(), 400);
        QCOMPARE(host->box->repeatInterval(), 100);
    }

    void a_click_on_an_arrow_focuses_the_box_and_steps_once_on_release_data()
    {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("after");
        QTest::newRow("upper arrow") << true << "4";
        QTest::newRow("lower arrow") << false << "2";
    }

    void a_click_on_an_arrow_focuses_the_box_and_steps_once_on_release()
    {
        QFETCH(bool, upper);
        QFETCH(QString, after);
        showHost();
        host->after->setFocus(Qt::OtherFocusReason);
        const QPoint arrow = (upper ? host->box->upButtonRect() : host->box->downButtonRect()).center();

        QTest::mousePress(host->box, Qt::LeftButton, {}, arrow);
        QVERIFY(host->edit()->hasFocus());
        QCOMPARE(host->box->text(), QStringLiteral("3"));

        QTest::mouseRelease(host->box, Qt::LeftButton, {}, arrow);
        QCOMPARE(host->box->text(), after);
        QCOMPARE(host->changes, QStringList{after});
    }

    void releasing_off_the_pressed_arrow_makes_no_step_data()
    {
        QTest::addColumn<bool>("onTheOtherArrow");
        QTest::newRow("off both arrows") << false;
        QTest::newRow("on the other arrow") << true;
    }

    void releasing_off_the_pressed_arrow_makes_no_step()
    {
        QFETCH(bool, onTheOtherArrow);
        showHost();
        const QPoint release = onTheOtherArrow ? host->box->downButtonRect().center() : kOffTheArrows;
        QTest::mousePress(host->box, Qt::LeftButton, {}, host->box->upButtonRect().center());
        dragTo(host->box, release);
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, release);
        QCOMPARE(host->box->text(), QStringLiteral("3"));
    }

    void a_held_arrow_makes_no_repeat_step_before_the_delay()
    {
        showHost();
        host->box->setRepeatTiming(60 * 1000, 1);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), 60 * 1000);
        QCoreApplication::processEvents();
        QCOMPARE(host->box->text(), QStringLiteral("3"));
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(host->box->text(), QStringLiteral("4"));
        QVERIFY(!timer()->isActive());
    }

    void a_held_arrow_steps_once_after_the_delay_then_once_per_interval()
    {
        showHost();
        host->box->setRepeatTiming(kDelay, kInterval);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(timer()->interval(), kDelay);
        QCOMPARE(host->box->text(), QStringLiteral("3"));
        // The delay is up: exactly one repeat step, and the interval next.
        tick();
        QCOMPARE(host->box->text(), QStringLiteral("4"));
        QVERIFY(timer()->isActive());
        QCOMPARE(timer()->interval(), kInterval);
        QCoreApplication::processEvents();
        QCOMPARE(host->box->text(), QStringLiteral("4"));
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(host->box->text(), QStringLiteral("5"));
        QVERIFY(!timer()->isActive());

        // The steps keep coming, one per interval, while it is held; down to
        // the least value and no further.
        const QPoint down = host->box->downButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, down);
        for (const char* after : {"4", "3", "2", "2"}) {
            tick();
            QCOMPARE(host->box->text(), QString::fromLatin1(after));
            QCOMPARE(timer()->interval(), kInterval);
        }
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, down);
        QCOMPARE(host->box->text(), QStringLiteral("2"));
    }

    void moving_off_a_held_arrow_pauses_the_repeat_and_moving_back_resumes_it()
    {
        showHost();
        host->box->setRepeatTiming(kDelay, kInterval);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        tick();
        tick();
        QCOMPARE(host->box->value(), 5);

        dragTo(host->box, kOffTheArrows);
        const QString paused = host->box->text();
        tick();
        tick();
        QCOMPARE(host->box->text(), paused);

        dragTo(host->box, up);
        tick();
        QCOMPARE(host->box->value(), paused.toInt() + 1);

        dragTo(host->box, kOffTheArrows);
        const QString released = host->box->text();
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, kOffTheArrows);
        QVERIFY(!timer()->isActive());
        QCOMPARE(host->box->text(), released);
    }

    void an_error_during_the_repeat_ends_the_press()
    {
        showHost();
        int calls = 0;
        host->box->onChange = [&] {
            ++calls;
            throw std::runtime_error("from the handler");
        };
        host->box->setRepeatTiming(kDelay, kInterval);
        const QPoint up = host->box->upButtonRect().center();
        QTest::mousePress(host->box, Qt::LeftButton, {}, up);
        tick();
        QCOMPARE(calls, 1);
        QVERIFY(!timer()->isActive());
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
        QTest::mouseRelease(host->box, Qt::LeftButton, {}, up);
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(SpinEditArrowsTest)
#include "spinedit_arrows_test.moc"
