// The solution window's background work when it fails: a task that throws
// never ends the program, an exact computation that GMP cannot give memory
// is a sentence in the window, and a copy, save or print that fails is a box
// that says what failed and why, on the GUI thread.
#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>

#include <gmp.h>

#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"
#include "ui/solution/backgroundthread.h"
#include "ui/solution/solutionexport.h"
#include "ui/solution/taskfailure.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::whenModalOpens;
using kvadrik::ui::BackgroundThread;

namespace {

// What the page hook throws.
enum class Failure { RuntimeError, OutOfMemory, NotAnException };

void fail(Failure failure)
{
    switch (failure) {
    case Failure::RuntimeError:
        throw std::runtime_error("страница не легла");
    case Failure::OutOfMemory:
        throw std::bad_alloc();
    case Failure::NotAnException:
        throw 42;
    }
}

const QStringList kThree{"2", "4", "1", "-1", "0", "5", "3", "-2", "1"};

// GMP's allocation as the program sets it (raising std::bad_alloc on a
// failure), failing every time on one thread: the solving thread, once its
// job has begun. The others allocate and free as ever, through malloc, as
// GMP's own functions do.
std::atomic<std::thread::id> failingThread;

void* failingAllocate(std::size_t size)
{
    if (failingThread.load() == std::this_thread::get_id())
        throw std::bad_alloc();
    return std::malloc(size);
}

void* failingReallocate(void* block, std::size_t, std::size_t size)
{
    if (failingThread.load() == std::this_thread::get_id())
        throw std::bad_alloc();
    return std::realloc(block, size);
}

void plainFree(void* block, std::size_t)
{
    std::free(block);
}

} // namespace

Q_DECLARE_METATYPE(Failure)

// Whether QPrintDialog is the system's own dialog, which a test cannot see.
#if defined(_WIN32)
constexpr bool kSystemPrintDialog = true;
#else
constexpr bool kSystemPrintDialog = false;
#endif

class SolutionWindowFaultsTest : public kvadrik::testing::SolutionFixture {
    Q_OBJECT

    // Accepts the print dialog with the printer writing a PDF file.
    std::unique_ptr<QTimer> acceptPrintDialogInto(const QString& path)
    {
        return whenModalOpens<QPrintDialog>([path](QPrintDialog* dialog) {
            dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog->printer()->setOutputFileName(path);
            dialog->done(QDialog::Accepted);
        });
    }

    void failures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("an error with a message") << Failure::RuntimeError << "страница не легла";
        QTest::newRow("memory runs out") << Failure::OutOfMemory << "не хватило памяти";
        QTest::newRow("something that is no std::exception") << Failure::NotAnException << "внутренняя ошибка";
    }

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    void a_task_that_throws_goes_to_its_failure_handler_and_the_thread_runs_on()
    {
        for (BackgroundThread* thread : {&BackgroundThread::saving(), &BackgroundThread::solving()}) {
            QString reported;
            bool nextRan = false;
            auto delivery = kvadrik::ui::Delivery::to(this);
            thread->post([] { throw 42; },
                         [delivery, &reported](std::exception_ptr error) {
                             const QString reason = kvadrik::ui::failureReason(error);
                             delivery->deliver([&reported, reason] { reported = reason; });
                         });
            thread->post([delivery, &nextRan] { delivery->deliver([&nextRan] { nextRan = true; }); }, {});
            QTRY_VERIFY(nextRan);
            QCOMPARE(reported, QStringLiteral("внутренняя ошибка"));
            // A failure handler that fails too is only logged.
            nextRan = false;
            thread->post([] { throw std::runtime_error("первая"); },
                         [](std::exception_ptr) { throw std::runtime_error("вторая"); });
            thread->post([delivery, &nextRan] { delivery->deliver([&nextRan] { nextRan = true; }); }, {});
            QTRY_VERIFY(nextRan);
            delivery->close();
        }
    }

    void the_reasons_of_a_failure_are_words_for_the_user_data() { failures_data(); }

    void the_reasons_of_a_failure_are_words_for_the_user()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, reason);
        std::exception_ptr error;
        try {
            fail(failure);
        } catch (...) {
            error = std::current_exception();
        }
        QCOMPARE(kvadrik::ui::failureReason(error), reason);
        QCOMPARE(kvadrik::ui::failureSentence(QStringLiteral("Не удалось напечатать решение"), error),
                 QStringLiteral("Не удалось напечатать решение: %1.").arg(reason));
    }

    void printing_in_the_background_that_throws_is_a_box_not_the_end_data() { failures_data(); }

    void printing_in_the_background_that_throws_is_a_box_not_the_end()
    {
        if (kSystemPrintDialog)
            QSKIP("The print dialog on Windows is the system's own: a test cannot accept it.");
        QFETCH(Failure, failure);
        QFETCH(QString, reason);
        QVERIFY(solveSquare(3, kThree));
        // Every document is too long to preview: the dialog, then the pages
        // on the background thread, where the first one fails.
        kvadrik::ui::setExportThresholds({.askAbove = 1 << 30, .previewUpTo = 0});
        kvadrik::ui::setPageHook([failure](int) { fail(failure); });
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("печать.pdf"));
        auto dialogs = acceptPrintDialogInto(pdf);

        BoxRecorder boxes;
        QSignalSpy printed(window(), &kvadrik::ui::SolutionWindow::printed);
        window()->printButton->click();
        QVERIFY(printed.wait(30000));
        QCOMPARE(printed.front().front().toBool(), false);
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().front();
        QCOMPARE(box.text, QStringLiteral("Не удалось напечатать решение: %1.").arg(reason));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(window()));
        // The window goes on: printing again works.
        QVERIFY(window()->printButton->isEnabled());
        kvadrik::ui::setPageHook({});
        dialogs = acceptPrintDialogInto(pdf);
        window()->printButton->click();
        QVERIFY(printed.wait(30000));
        QCOMPARE(printed.back().front().toBool(), true);
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void a_preview_whose_pages_throw_closes_and_says_why()
    {
        QVERIFY(solveSquare(3, kThree));
        kvadrik::ui::setPageHook([](int) { throw std::bad_alloc(); });
        // A preview left open by a broken close would hang the test: this
        // closes it after 20 s.
        bool previewClosedByTest = false;
        QTimer::singleShot(20000, this, [&] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                previewClosedByTest = true;
                preview->reject();
            }
        });
        BoxRecorder boxes;
        QSignalSpy printed(window(), &kvadrik::ui::SolutionWindow::printed);
        window()->printButton->click();
        QVERIFY(printed.wait(30000));
        QVERIFY(!previewClosedByTest);
        QCOMPARE(printed.front().front().toBool(), false);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().front().text, QStringLiteral("Не удалось напечатать решение: не хватило памяти."));
    }

    // GMP runs out of memory inside the solving job's exact arithmetic: the
    // window says so in its status line, the program and the sheet stay, and
    // the next solution is computed as ever.
    void an_exact_computation_short_of_memory_is_a_sentence_and_the_sheet_stays()
    {
        QVERIFY(solveSquare(3, kThree));
        const QString sheet = kvadrik::testing::sheetRows(*form->grid, 3, 3);
        void* (*allocate)(std::size_t) = nullptr;
        void* (*reallocate)(void*, std::size_t, std::size_t) = nullptr;
        void (*release)(void*, std::size_t) = nullptr;
        mp_get_memory_functions(&allocate, &reallocate, &release);
        mp_set_memory_functions(failingAllocate, failingReallocate, plainFree);
        kvadrik::ui::SolutionJobs::setJobPrelude([](std::stop_token) { failingThread = std::this_thread::get_id(); });

        chooseMethod(QStringLiteral("Метод Гаусса"));
        QTRY_VERIFY_WITH_TIMEOUT(!window()->computing(), 30000);
        failingThread = std::thread::id();
        kvadrik::ui::SolutionJobs::setJobPrelude({});
        mp_set_memory_functions(allocate, reallocate, release);

        QVERIFY(!window()->solution());
        QCOMPARE(window()->statusLabel->text(), QStringLiteral("Для решения не хватило памяти."));
        QVERIFY(window()->isVisible());
        QCOMPARE(kvadrik::testing::sheetRows(*form->grid, 3, 3), sheet);
        chooseMethod(QStringLiteral("Метод Барейса"));
        QVERIFY(solved());
        QCOMPARE(window()->solution()->determinant, kvadrik::exact::Rational(86));
    }

    void a_save_that_throws_is_a_box_naming_the_file_and_leaves_nothing_data() { failures_data(); }

    void a_save_that_throws_is_a_box_naming_the_file_and_leaves_nothing()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, reason);
        QVERIFY(solveSquare(3, kThree));
        kvadrik::ui::setPageHook([failure](int) { fail(failure); });
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("решение.pdf"));

        BoxRecorder boxes;
        QSignalSpy saved(window(), &kvadrik::ui::SolutionWindow::saved);
        QVERIFY(window()->saveTo(path));
        QVERIFY(saved.wait(30000));
        QCOMPARE(saved.front().front().toBool(), false);
        QCOMPARE(boxes.boxes().size(), 1);
        QCOMPARE(boxes.boxes().front().text,
                 QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), reason));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(window()->saveButton->isEnabled());
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowFaultsTest)
#include "solutionwindow_faults_test.moc"
