// Copying, saving and printing a large solution: the question that tells its
// size first, and a long save that shows its progress and can be stopped,
// leaving nothing under the file's name.
#include <atomic>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/decimalseparator.h"
#include "core/exact/solution/solutionformat.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"
#include "ui/matrixtext.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::whenModalOpens;
using kvadrik::ui::SolutionWindow;

namespace {

// Read row by row, the determinant is 2·10 − 4·(−16) + 1·2 = 86.
const QStringList kThree{"2", "4", "1", "-1", "0", "5", "3", "-2", "1"};

// A 7 × 7 by expansion: a PDF of a dozen pages.
QStringList seven()
{
    // 37 leaves 18 when divided by 19, so the values step down by one and wrap: −9, 9, 8, … −8,
    // then −9 again at the twentieth cell. The matrix is the same on every run and its numbers
    // stay within −9 … 9.
    QStringList cells;
    for (int i = 0; i < 49; ++i)
        cells << QString::number((i * 37) % 19 - 9);
    return cells;
}

} // namespace

// The window's commands finish after the call that starts them, so each test connects a QSignalSpy
// first, gives the command, then waits for copied, saved or printed. The bool that saved and
// printed carry tells success from a refusal or a stop. BoxRecorder stands in for the user: it
// answers the message boxes and keeps what they said.
class SolutionWindowExportTest : public kvadrik::testing::SolutionFixture {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }
    // Runs before each data row as well, so no row sees the form or the solution of the one
    // before.
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    void a_measured_size_is_told_in_whole_units_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(512) << "512 байт";
        // 1535 bytes are 1.499 KB and the next row's 1536 are exactly 1.5: the pair pins the
        // rounding to its halfway point.
        QTest::newRow("rounded down to kilobytes") << qint64(1024 + 511) << "1 КБ";
        QTest::newRow("rounded up to kilobytes") << qint64(1024 + 512) << "2 КБ";
        // 1 048 476 bytes are 1023.9 KB, which would round to 1024 КБ; the text has to move on to
        // the next unit instead.
        QTest::newRow("just under a megabyte") << qint64(1024 * 1024 - 100) << "1 МБ";
        // 115 · 1 048 576 = 120 586 240; the extra 300 000 bytes are less than a third of a
        // megabyte and are rounded away.
        QTest::newRow("115 megabytes") << qint64(120'586'240 + 300'000) << "115 МБ";
        QTest::newRow("16 megabytes exactly") << qint64(16 * 1024 * 1024) << "16 МБ";
    }

    void a_measured_size_is_told_in_whole_units()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(kvadrik::ui::roundedSizeText(bytes), text);
    }

    void a_large_solution_is_copied_saved_or_printed_only_when_the_user_says_so_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        // Four commands by two answers give eight rows.
        for (const char* command : {"copy", "latex", "save", "print"}) {
            QTest::addRow("%s, yes", command) << command << true;
            QTest::addRow("%s, no", command) << command << false;
        }
    }

    void a_large_solution_is_copied_saved_or_printed_only_when_the_user_says_so()
    {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        QVERIFY(solveSquare(3, kThree));
        // Every solution counts as large.
        kvadrik::ui::setExportThresholds({.askAbove = 100});
        // A known text on the clipboard lets the answer No prove that nothing replaced it.
        QApplication::clipboard()->setText(QStringLiteral("прежнее"));
        QTemporaryDir folder;
        const QString html = folder.filePath(QStringLiteral("решение.html"));
        // The preview is modal and would wait for a user, so the handler rejects it. For the
        // answer No the flag has to stay false, because the question comes before the preview.
        bool previewed = false;
        const auto preview = whenModalOpens<QPrintPreviewDialog>([&previewed](QPrintPreviewDialog* dialog) {
            previewed = true;
            dialog->reject();
        });

        BoxRecorder boxes;
        // Set before the command is given: the recorder has to know its answer by the time the
        // question appears.
        boxes.answer = yes ? QMessageBox::Yes : QMessageBox::No;
        QSignalSpy copied(window(), &SolutionWindow::copied);
        QSignalSpy saved(window(), &SolutionWindow::saved);
        QSignalSpy printed(window(), &SolutionWindow::printed);
        if (command == "copy")
            window()->copyButton->click();
        else if (command == "latex")
            window()->copyLatexButton->click();
        else if (command == "save")
            QVERIFY(window()->saveTo(html));
        else
            window()->printButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(boxes.boxes().size() == 1, 30000);

        const BoxRecorder::Box& box = boxes.boxes().front();
        const QString verb = command == "save" ? "Сохранить" : command == "print" ? "Печатать" : "Копировать";
        // Matches, for example, "Решение занимает 2 КБ. Копировать?". The first captured group is
        // "2 КБ", number and unit together, so it can be compared with roundedSizeText directly.
        const QRegularExpression question(QStringLiteral("^Решение занимает (\\d+ (байт|КБ|МБ))\\. %1\\?$").arg(verb));
        const QRegularExpressionMatch match = question.match(box.text);
        QVERIFY2(match.hasMatch(), qPrintable(box.text));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons.size(), 2);
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(window()));

        if (command == "copy" || command == "latex") {
            if (yes) {
                QTRY_COMPARE(copied.size(), 1);
                const std::string text = command == "copy" ? kvadrik::exact::SolutionText(*window()->solution())
                                                           : kvadrik::exact::SolutionLatex(*window()->solution());
                QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(text));
                // The size is counted in the bytes of the UTF-8 text, not in characters: a
                // Cyrillic letter counts as two.
                QCOMPARE(match.captured(1), kvadrik::ui::roundedSizeText(qint64(text.size())));
            } else {
                // A refused copy gives no signal to wait for, so the event loop runs for 50 ms to
                // let an unwanted one show itself.
                QTest::qWait(50);
                QCOMPARE(copied.size(), 0);
                QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("прежнее"));
            }
        } else if (command == "save") {
            // The answer No ends the save before the wait for the box does.
            QTRY_VERIFY_WITH_TIMEOUT(saved.size() == 1, 30000);
            // saved comes for both answers; only its argument tells whether the file was written.
            QCOMPARE(saved.front().front().toBool(), yes);
            if (yes) {
                // The size told is the file's.
                QCOMPARE(match.captured(1), kvadrik::ui::roundedSizeText(QFileInfo(html).size()));
            } else {
                // Hidden files are listed too, so a temporary file left behind would also fail the
                // test.
                QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
                QVERIFY(window()->statusLabel->text().contains(QStringLiteral("не сохранён")));
            }
            QVERIFY(window()->saveButton->isEnabled());
        } else {
            // printed also comes for both answers, and by then the preview has either been
            // rejected or never opened.
            QTRY_VERIFY_WITH_TIMEOUT(printed.size() == 1, 30000);
            QCOMPARE(previewed, yes);
            QVERIFY(window()->printButton->isEnabled());
        }
    }

    void a_solution_below_the_size_asks_nothing()
    {
        QVERIFY(solveSquare(3, kThree));
        // In place before the first command and checked once at the end, so it covers both the
        // copy and the PDF.
        BoxRecorder boxes;
        QSignalSpy copied(window(), &SolutionWindow::copied);
        window()->copyButton->click();
        QVERIFY(copied.wait(10000));
        QTemporaryDir folder;
        QSignalSpy saved(window(), &SolutionWindow::saved);
        QVERIFY(window()->saveTo(folder.filePath(QStringLiteral("решение.pdf"))));
        QVERIFY(saved.wait(30000));
        QCOMPARE(boxes.boxes().size(), 0);
    }

    void a_long_save_shows_its_progress_and_stopping_it_leaves_nothing()
    {
        QVERIFY(solveSquare(7, seven()));
        // A new method starts a new computation, so solved() has to follow before anything is
        // saved.
        chooseMethod(QStringLiteral("Разложение по строке"), 1);
        QVERIFY(solved());
        // The second page waits for the test, or 20 s at most.
        std::atomic<bool> release{false};
        // Page 1 passes freely, which lets the progress go beyond its halfway mark before the save
        // stands still. The flag is atomic because the test sets it while the hook polls it from
        // another thread.
        kvadrik::ui::setPageHook([&release](int page) {
            QElapsedTimer timer;
            timer.start();
            while (page == 2 && !release && timer.elapsed() < 20000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("решение.pdf"));
        BoxRecorder boxes;
        QSignalSpy saved(window(), &SolutionWindow::saved);
        // True means only that the save has begun; its outcome comes later with saved.
        QVERIFY(window()->saveTo(path));

        QTRY_VERIFY(window()->saveProgress() && window()->saveProgress()->dialog()->isVisible());
        // Used only while page 2 holds the save: saveProgress() is null again once it ends.
        QProgressDialog* dialog = window()->saveProgress()->dialog();
        // Laid out (the first half), the first page drawn.
        QTRY_VERIFY(dialog->value() > 500);
        QVERIFY(dialog->labelText().contains(QDir::toNativeSeparators(path)));
        QVERIFY(!dialog->isModal());
        // The windows answer meanwhile.
        QTest::keyClick(form->grid->cellEditor(), Qt::Key_7);
        // The matrix begins with −9, so a 7 here shows that the key was handled while the save was
        // still held.
        QCOMPARE(form->grid->cell(0, 0), QStringLiteral("7"));

        auto* stop = dialog->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("Отменить"));
        // Stop first, release second: the other way round the save could run to its end before it
        // learnt of the stop.
        stop->click();
        release = true;
        QVERIFY(saved.wait(30000));
        QCOMPARE(saved.front().front().toBool(), false);
        // Stopping is the user's own choice, not a failure, so no box reports it.
        QCOMPARE(boxes.boxes().size(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(!window()->saveProgress());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("не сохранён")));

        // The next save goes through.
        kvadrik::ui::setPageHook({});
        QVERIFY(window()->saveTo(path));
        QVERIFY(saved.wait(60000));
        // The spy still holds the false of the stopped save, so the new result is the last entry,
        // not the first.
        QCOMPARE(saved.back().front().toBool(), true);
        QVERIFY(QFileInfo(path).size() > 0);
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowExportTest)
#include "solutionwindow_export_test.moc"
