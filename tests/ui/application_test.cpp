// The application object: what it reports about itself, Qt's Russian texts,
// the error box for an error that escapes a handler, and the locale hook.
#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/errors.h"
#include "core/version.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "ui/boundary/eventguard.h"
#include "ui/controls/application.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::ui::guardEvent;

// Drives the one running application object through qApp and checks what the user would see.
// Errors are thrown inside guardEvent or inside the locale hook, and a BoxRecorder set up before
// the throw records the resulting message box and closes it, so the checks run on the copy after
// the box has gone. The recorder has to exist first, because an open box would otherwise wait for
// a click. The onLocaleChange hook belongs to the shared application object, so what one case
// leaves in it reaches the next.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void reports_its_name_version_and_desktop_id()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kvadrik"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(KVADRIK_VERSION));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.kvadrik.kvadrik"));
    }

    void qt_own_texts_are_russian_whatever_the_locale()
    {
        // The cast gives null for any other application class, so the case depends on the test
        // main having created a kvadrik Application.
        auto* app = qobject_cast<kvadrik::ui::Application*>(qApp);
        QVERIFY(app->qtTranslationsLoaded());
        // translate hands back the source text when no loaded translation matches, so without the
        // Russian texts this would compare "&Copy".
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Копировать"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void an_escaped_error_shows_the_error_box_with_a_full_stop_caption_kvadrik_and_one_ok()
    {
        BoxRecorder boxes;
        // guardEvent returns false when the handler threw, and the exception itself does not reach
        // this test.
        QVERIFY(!guardEvent([] { throw kvadrik::EOverflow(); }));

        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("Floating point overflow."));
        QCOMPARE(box.caption, QStringLiteral("Kvadrik"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons.size(), 1);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QVERIFY(box.wasModal);
    }

    // Qt Test runs the_full_stop_rule once for each row here. The last character decides: "why?"
    // becomes "why?.", while "Stop!" is left as it is.
    void the_full_stop_rule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a letter gets a stop") << "Range check error"
                                              << "Range check error.";
        QTest::newRow("a digit gets a stop") << "code 7"
                                             << "code 7.";
        QTest::newRow("a colon gets a stop") << "value:"
                                             << "value:.";
        QTest::newRow("a question mark gets a stop") << "why?"
                                                     << "why?.";
        QTest::newRow("a Cyrillic letter gets a stop") << "ошибка"
                                                       << "ошибка.";
        QTest::newRow("a stop stays single") << "Done."
                                             << "Done.";
        QTest::newRow("an exclamation mark stays") << "Stop!"
                                                   << "Stop!";
        QTest::newRow("a parenthesis stays") << "(see above)"
                                             << "(see above)";
        QTest::newRow("a comma stays") << "one,"
                                       << "one,";
        QTest::newRow("a hyphen stays") << "one-"
                                        << "one-";
        QTest::newRow("a trailing blank stays") << "one "
                                                << "one ";
        // There is no last character to look at, so nothing is added, but the box must still open:
        // the check on the count expects one.
        QTest::newRow("an empty message gives an empty box") << ""
                                                             << "";
    }

    void the_full_stop_rule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        BoxRecorder boxes;
        // toStdString encodes as UTF-8, so the Cyrillic row passes only if the error's text is
        // decoded as UTF-8 on its way to the box.
        guardEvent([&] { throw std::runtime_error(message.toStdString()); });
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, shown);
        QCOMPARE(boxes.boxes().first().caption, QStringLiteral("Kvadrik"));
    }

    void an_error_that_is_no_exception_still_gets_a_box()
    {
        BoxRecorder boxes;
        // An int does not derive from std::exception and has no what(), so the box shows a fixed
        // text instead.
        guardEvent([] { throw 42; });
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Unknown error."));
    }

    void the_error_box_ends_a_mouse_drag_and_gives_the_focus_back()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), second);
        // The grab puts the program in the state of a mouse drag. The check below makes sure it
        // took hold, or its later absence would prove nothing.
        second->grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), second);

        BoxRecorder boxes;
        // Starts as second, not null, so that the null expected below can only come from whileOpen
        // having run and found no grabber.
        QWidget* grabberWhileOpen = second;
        boxes.whileOpen = [&](QMessageBox&) {
            grabberWhileOpen = QWidget::mouseGrabber();
            first->setFocus(); // as a box that takes the focus would
        };
        guardEvent([] { throw kvadrik::EOverflow(); });

        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(grabberWhileOpen, nullptr);
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        // Setting the focus inside whileOpen moved it to first, so finding second again shows that
        // it was given back. The check polls, since focus changes can need the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), second);
    }

    void a_locale_change_runs_the_hook()
    {
        auto* app = qobject_cast<kvadrik::ui::Application*>(qApp);
        int runs = 0;
        app->onLocaleChange = [&] { ++runs; };
        // Assigning the hook must not call it.
        QCOMPARE(runs, 0);
        QEvent change(QEvent::LocaleChange);
        // sendEvent delivers at once and returns after the handling, so the count can be read
        // without running the event loop.
        QCoreApplication::sendEvent(app, &change);
        QCOMPARE(runs, 1);
        app->onLocaleChange = {};
    }

    void an_error_in_the_locale_hook_goes_to_the_error_box()
    {
        auto* app = qobject_cast<kvadrik::ui::Application*>(qApp);
        app->onLocaleChange = [] { throw kvadrik::ERangeError(); };
        BoxRecorder boxes;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(app, &change);
        // The hook is emptied before the checks because a failed QCOMPARE returns from the
        // function, and a hook left behind would throw again at the next locale change.
        app->onLocaleChange = {};
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().text, QStringLiteral("Range check error."));
    }
};

KVADRIK_UI_TEST_MAIN(ApplicationTest)
#include "application_test.moc"
