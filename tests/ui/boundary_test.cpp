// The room below the window and the widgets: the error boundary (guardEvent
// and the reporter it hands errors to) and the message boxes with their
// observer, on their own, apart from the application object that joins them.
#include <stdexcept>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "tests/ui/boxrecorder.h"
#include "tests/ui/uitestmain.h"
#include "ui/boundary/eventguard.h"
#include "ui/boundary/messageboxes.h"
#include "ui/controls/application.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::ui::guardEvent;
using kvadrik::ui::MessageBoxRequest;
using kvadrik::ui::setErrorReporter;
using kvadrik::ui::setMessageBoxObserver;
using kvadrik::ui::showMessageBox;

// Follows an error from guardEvent to the installed reporter, and a message box from
// showMessageBox to its observer. The two paths meet when an observer throws, since that error
// goes to the reporter as well. Reporter and observer are both global settings, so they outlast
// the call that installs them: Qt Test runs cleanup after each case to put the application's
// reporter back, while the observer is emptied by the case itself or by BoxRecorder's destructor.
// The lambdas capture locals by reference and must not be called once their case has ended.
class BoundaryTest : public QObject {
    Q_OBJECT

private slots:
    // Each test sets the reporter it needs; the application's comes back after.
    void cleanup() { setErrorReporter(&kvadrik::ui::Application::showErrorBox); }

    void a_guarded_handler_that_ends_well_runs_once_and_reports_nothing()
    {
        int errors = 0;
        setErrorReporter([&](std::exception_ptr) { ++errors; });
        int runs = 0;
        // True means the handler came to its end without throwing.
        QVERIFY(guardEvent([&] { ++runs; }));
        QCOMPARE(runs, 1);
        QCOMPARE(errors, 0);
    }

    void an_escaped_error_reaches_the_reporter_once_and_goes_no_further()
    {
        QString reported;
        int errors = 0;
        // The reporter gets an exception_ptr, which tells nothing about the type, so the lambda
        // rethrows it to reach the text. The exception is caught again inside the lambda and does
        // not leave the reporter.
        setErrorReporter([&](std::exception_ptr error) {
            ++errors;
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                // The text is copied into a QString here because the pointer from what() is valid
                // only as long as the exception lives.
                reported = QString::fromUtf8(e.what());
            }
        });
        bool after = false;
        QVERIFY(!guardEvent([&] {
            throw std::runtime_error("broken");
            after = true;
        }));
        QCOMPARE(errors, 1);
        QCOMPARE(reported, QStringLiteral("broken"));
        QVERIFY(!after);
    }

    void without_a_reporter_an_error_is_only_logged()
    {
        // An empty function means that no reporter is installed.
        setErrorReporter({});
        // The expected warning has to be announced before the call that logs it. Qt Test also
        // fails the case if the message never comes, so this line is a check as well as a filter.
        QTest::ignoreMessage(QtWarningMsg, "Unhandled error: broken");
        QVERIFY(!guardEvent([] { throw std::runtime_error("broken"); }));
        // A thrown int carries no text, so the warning ends without the colon and message.
        QTest::ignoreMessage(QtWarningMsg, "Unhandled error");
        QVERIFY(!guardEvent([] { throw 42; }));
    }

    // guardEvent is noexcept: a reporter that fails must not end the program.
    void a_reporter_that_fails_itself_is_only_logged()
    {
        setErrorReporter([](std::exception_ptr) { throw std::runtime_error("the reporter broke"); });
        // The warning names the reporter's own error, not the "broken" one it was handed.
        QTest::ignoreMessage(QtWarningMsg, "Unhandled error: the reporter broke");
        QVERIFY(!guardEvent([] { throw std::runtime_error("broken"); }));
    }

    void a_box_shows_its_text_as_plain_text_with_the_asked_caption_icon_and_modality()
    {
        BoxRecorder boxes;
        // Starts as RichText so that the PlainText expected below must have been read from the
        // box.
        Qt::TextFormat format = Qt::RichText;
        // BoxRecorder does not record the text format, so the hook reads it while the box exists.
        boxes.whileOpen = [&](QMessageBox& box) { format = box.textFormat(); };
        showMessageBox({nullptr, QStringLiteral("<b>1</b> & 2"), QStringLiteral("Ошибка!"), QMessageBox::Warning,
                        Qt::ApplicationModal});
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().first();
        QCOMPARE(box.text, QStringLiteral("<b>1</b> & 2"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(box.caption, QStringLiteral("Ошибка!"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.modality, Qt::ApplicationModal);
        QCOMPARE(box.buttons.size(), 1);
        QVERIFY(box.wasModal);
    }

    void a_box_the_observer_leaves_open_is_closed_when_it_returns()
    {
        int seen = 0;
        // This observer clicks no button, so the box is still open when it returns and
        // showMessageBox has to close it. Otherwise the call would wait here.
        setMessageBoxObserver([&](QMessageBox&) { ++seen; });
        showMessageBox({nullptr, QStringLiteral("text"), QStringLiteral("caption")});
        setMessageBoxObserver({});
        QCOMPARE(seen, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void an_error_in_the_observer_is_reported_and_the_box_still_closes()
    {
        int errors = 0;
        setErrorReporter([&](std::exception_ptr) { ++errors; });
        setMessageBoxObserver([](QMessageBox&) { throw std::runtime_error("broken"); });
        showMessageBox({nullptr, QStringLiteral("text"), QStringLiteral("caption")});
        setMessageBoxObserver({});
        // The error is reported once, and the call above returned normally instead of passing it
        // on.
        QCOMPARE(errors, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void the_focus_goes_back_to_the_control_that_had_it()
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

        BoxRecorder boxes;
        // Moves the focus away while the box is open. Without this, second might simply have kept
        // it and the last check would show nothing.
        boxes.whileOpen = [&](QMessageBox&) { first->setFocus(); };
        showMessageBox({&window, QStringLiteral("text"), QStringLiteral("caption")});

        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().first().owner, &window);
        QTRY_COMPARE(QApplication::focusWidget(), second);
    }
};

KVADRIK_UI_TEST_MAIN(BoundaryTest)
#include "boundary_test.moc"
