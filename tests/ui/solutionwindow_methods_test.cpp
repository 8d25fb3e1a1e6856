// The solution window's method box against the square it is given: a method
// that does not fit the next square falls back to "Автоматически" with a line
// that says why, a method that an order of 1 or 2 does not need says so; and
// the window while a new solution computes: the value lines keep their
// place, and "Отменить" works at once whenever it shows.
#include <atomic>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include "core/decimalseparator.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"

using kvadrik::ui::SolutionJobs;

namespace {

// Builds the cells of an n × n identity matrix as one flat list. A 1 stands at each index that is
// a multiple of n + 1: for n = 4 these are 0, 5, 10 and 15. The matrix is symmetric, so it is the
// same read by rows or by columns, and its determinant is 1 at each order, which gives the
// fallback test one answer to look for.
QStringList identity(int n)
{
    QStringList cells;
    for (int i = 0; i < n * n; ++i)
        cells << (i % (n + 1) == 0 ? QStringLiteral("1") : QStringLiteral("0"));
    return cells;
}

// The determinant is 86: 2·(0 + 10) − 4·(−1 − 15) + 1·(2 − 0) = 20 + 64 + 2. Tests below search
// the value label for "86" to tell whether the old result is still on screen, so a change of these
// cells must change that number too.
const QStringList kThree{"2", "4", "1", "-1", "0", "5", "3", "-2", "1"};

} // namespace

// The tests drive the main form and read the solution window's own widgets. Where a solution is
// expected they wait with solveSquare() or solved(); where a job has to be caught halfway they
// install a prelude with SolutionJobs::setJobPrelude, which holds the job until it is stopped or
// let go.
class SolutionWindowMethodsTest : public kvadrik::testing::SolutionFixture {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }
    // Qt Test runs init() and cleanup() around each data row, not just each test function, so
    // every row begins with its own openForm().
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    void a_method_that_does_not_fit_the_next_square_falls_back_to_auto_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("note");
        QTest::newRow("Sarrus, then a 4 × 4")
            << "Правило Саррюса" << 1 << 4
            << "Правило Саррюса годится только для определителя третьего порядка, а порядок матрицы 4.";
        QTest::newRow("triangles, then a 5 × 5")
            << "Правило треугольников" << 1 << 5
            << "Правило треугольников годится только для определителя третьего порядка, а порядок матрицы 5.";
        // The line is 3 and the next order 2, so the method itself would still do and it is the
        // line number that no longer fits. The note therefore speaks of the missing line, not of
        // the method.
        QTest::newRow("row 3, then a 2 × 2")
            << "Разложение по строке" << 3 << 2 << "У матрицы порядка 2 нет строки 3: строки нумеруются от 1 до 2.";
        QTest::newRow("column 3, then a 2 × 2")
            << "Разложение по столбцу" << 3 << 2 << "У матрицы порядка 2 нет столбца 3: столбцы нумеруются от 1 до 2.";
    }

    void a_method_that_does_not_fit_the_next_square_falls_back_to_auto()
    {
        QFETCH(QString, method);
        QFETCH(int, line);
        QFETCH(int, order);
        QFETCH(QString, note);
        // The method is chosen on a square of order 3 first, because each method and line in the
        // table fits that order.
        QVERIFY(solveSquare(3, kThree));
        chooseMethod(method, line);
        QVERIFY(solved());
        // Guards the test's premise: had the choice not taken effect, the window would already be
        // on the automatic method and the fallback checked below would prove nothing.
        QCOMPARE(window()->solution()->method.kind == kvadrik::exact::MethodKind::Auto, false);

        QVERIFY(solveSquare(order, identity(order)));
        QCOMPARE(window()->methodBox->currentText(), QStringLiteral("Автоматически"));
        QVERIFY(window()->lineBox->isHidden());
        // The text is compared whole, so the reason comes first and the sentence naming the method
        // really used follows it after one space.
        QCOMPARE(window()->statusLabel->text(), note + QStringLiteral(" Решение построено способом «Автоматически»."));
        QVERIFY(window()->statusLabel->isVisible());
        // A whole solution, every command at hand.
        QVERIFY(window()->document->toPlainText().contains(QStringLiteral("Ответ: Δ = 1.")));
        for (QPushButton* button :
             {window()->copyButton, window()->copyLatexButton, window()->saveButton, window()->printButton})
            QVERIFY2(button->isEnabled(), qPrintable(button->text()));

        // The note goes with the next choice.
        chooseMethod(QStringLiteral("Метод Гаусса"));
        QVERIFY(solved());
        QVERIFY(!window()->statusLabel->text().contains(note));
    }

    void a_method_an_order_1_or_2_does_not_need_says_why_the_formula_is_used_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("line");
        QTest::newRow("row 2") << "Разложение по строке" << 2;
        QTest::newRow("column 1") << "Разложение по столбцу" << 1;
        QTest::newRow("Gauss") << "Метод Гаусса" << 1;
        QTest::newRow("Bareiss") << "Метод Барейса" << 1;
    }

    // Order 2 is solved first with the method in force by default, where no note is expected, and
    // then with the chosen one. The determinant is 3·6 − 8·4 = −14 whichever way it is reached.
    void a_method_an_order_1_or_2_does_not_need_says_why_the_formula_is_used()
    {
        QFETCH(QString, method);
        QFETCH(int, line);
        QVERIFY(solveSquare(2, {"3", "8", "4", "6"}));
        QVERIFY(window()->statusLabel->text().isEmpty());
        chooseMethod(method, line);
        QVERIFY(solved());
        QVERIFY(window()->document->toPlainText().contains(QStringLiteral("Ответ: Δ = −14.")));
        // The note is tied to the solution's own formula flag: with the flag set the line must
        // name the chosen method, and without it the line must be empty. Both outcomes pass, so
        // the test does not fix which methods end in the formula.
        if (window()->solution()->formula)
            QCOMPARE(window()->statusLabel->text(),
                     QStringLiteral("Определитель второго порядка вычисляется сразу по формуле: "
                                    "способ «%1» для него не нужен.")
                         .arg(method));
        else
            QVERIFY(window()->statusLabel->text().isEmpty());
    }

    // A job held by the prelude keeps the window in its computing state for as long as the checks
    // need. The label's rectangle and the top of the document are then compared with those of the
    // finished solution.
    void the_value_lines_keep_their_place_while_a_new_solution_computes()
    {
        QVERIFY(solveSquare(3, kThree));
        window()->resize(760, 620);
        // Lets the resize and the layout settle; geometry read too early would not be the one to
        // compare with.
        QTest::qWait(20);
        const QRect values = window()->valueLabel->geometry();
        const int documentTop = window()->document->y();
        QVERIFY(values.height() > 0);

        SolutionJobs::setJobPrelude(kvadrik::testing::waitForStopRequest);
        kvadrik::testing::fillSquare(*form, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
        form->Button1->click();
        QVERIFY(window()->computing());
        // Before and after the busy line shows.
        for (int i = 0; i < 2; ++i) {
            // The first round looks shortly after the start, the second once the cancel button has
            // appeared, as that is when a layout shift could come.
            QTest::qWait(i == 0 ? 20 : 0);
            if (i == 1)
                QTRY_VERIFY(window()->cancelButton->isVisible());
            QVERIFY(window()->valueLabel->isVisible());
            QCOMPARE(window()->valueLabel->geometry(), values);
            QCOMPARE(window()->document->y(), documentTop);
            // The label keeps its room but not its old number: 86 belongs to the previous square.
            QVERIFY(!window()->valueLabel->text().contains(QStringLiteral("86")));
        }
        SolutionJobs::setJobPrelude({});
        window()->cancelButton->click();
        // Waits for the held job to end, so that it does not run on into cleanup().
        QTRY_VERIFY(!window()->computing());
    }

    // The same measure as in the test above, taken after the cancelled job has ended instead of
    // while it runs.
    void the_value_lines_keep_their_place_when_a_computation_is_cancelled()
    {
        QVERIFY(solveSquare(3, kThree));
        window()->resize(760, 620);
        QTest::qWait(20);
        const QRect values = window()->valueLabel->geometry();
        const int documentTop = window()->document->y();

        SolutionJobs::setJobPrelude(kvadrik::testing::waitForStopRequest);
        kvadrik::testing::fillSquare(*form, 3, {"1", "2", "3", "4", "5", "6", "7", "8", "10"});
        form->Button1->click();
        QTRY_VERIFY(window()->cancelButton->isVisible());
        window()->cancelButton->click();
        QTRY_VERIFY(!window()->computing());
        QTest::qWait(20);
        QVERIFY(window()->valueLabel->isVisible());
        QCOMPARE(window()->valueLabel->geometry(), values);
        QCOMPARE(window()->document->y(), documentTop);
        QVERIFY(!window()->valueLabel->text().contains(QStringLiteral("86")));
    }

    // Separates two moments that a cooperative job would blur: the window gives up the computation
    // on the click, while the job itself goes on until release is set.
    void cancel_takes_effect_at_once_even_while_the_job_cannot_stop()
    {
        // A job deaf to its stop request for a while, as in one long
        // library call.
        std::atomic<bool> release{false};
        SolutionJobs::setJobPrelude([&release](std::stop_token) {
            QElapsedTimer timer;
            timer.start();
            // The limit of 20 seconds ends the job even if release is never set, so a failed check
            // cannot leave the thread looping for good.
            while (!release && timer.elapsed() < 20000)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        kvadrik::testing::fillSquare(*form, 2, {"3", "8", "4", "6"});
        form->Button1->click();
        form->actSolution->trigger();
        QTRY_VERIFY(window()->cancelButton->isVisible());

        window()->cancelButton->click();
        // Plain QVERIFY, not QTRY_VERIFY: the change must be made within the click itself, with no
        // turn of the event loop.
        QVERIFY(!window()->cancelButton->isVisible());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("отменено")));
        QVERIFY(!window()->solution());
        // Still true, since the job has not returned yet; computing() follows the job and not what
        // the window shows.
        QVERIFY(window()->computing());

        // Whatever the job brings when it ends is dropped.
        release = true;
        QTRY_VERIFY(!window()->computing());
        // Gives a late result time to arrive through the event loop before the checks that it was
        // not shown.
        QTest::qWait(20);
        QVERIFY(!window()->solution());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("отменено")));

        // And the next choice computes as ever.
        SolutionJobs::setJobPrelude({});
        chooseMethod(QStringLiteral("Метод Гаусса"));
        QVERIFY(solved());
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowMethodsTest)
#include "solutionwindow_methods_test.moc"
