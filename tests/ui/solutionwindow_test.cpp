// The solution window: where it opens from, how it follows the main window's
// calculations, the document of each method, copying, saving and printing
// out, cancelling a slow computation, and closing with the main window.
#include <atomic>
#include <chrono>
#include <thread>
#include <memory>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "tests/ui/boxrecorder.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactlimit.h"
#include "core/exact/solution/solution.h"
#include "core/exact/solution/solutionformat.h"
#include "core/exact/solution/solutionwords.h"
#include "tests/ui/formfixture.h"
#include "ui/solution/solutionjob.h"
#include "ui/solution/solutionlink.h"
#include "ui/solution/solutionwindow.h"
#include "ui/tform1.h"
#include "tests/ui/uitestmain.h"
#include "tests/ui/userinput.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;
using kvadrik::ui::SolutionJobs;
using kvadrik::ui::SolutionWindow;

namespace {

// A job prelude that keeps a computation busy until it is asked to stop
// (20 s at most, so a broken cancel fails the test instead of hanging it).
void waitForStopRequest(std::stop_token stop)
{
    QElapsedTimer timer;
    timer.start();
    while (!stop.stop_requested() && timer.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// A 3 × 3 whose determinant has 61 digits: shortened on screen.
const QStringList kLongEntries{"123456789012345678901234567890", "3",
                               "987654321098765432109876543210", "5",
                               "111111111111111111111111111111", "7", "2",
                               "222222222222222222222222222229", "13"};

} // namespace

class SolutionWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    SolutionWindow* window() const { return form->solutionLink->window(); }

    void fill(int n, const QStringList& columnMajor) { kvadrik::testing::fillSquare(*form, n, columnMajor); }

    void calculate()
    {
        form->Button1->click();
    }

    // Waits until the window has finished its work and shows a solution.
    bool solved() const
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 30000) {
            if (window() && !window()->computing() && window()->solution())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    QString documentText() const { return window()->document->toPlainText(); }

    // Saves and waits for the save to end; true when the file was written.
    bool save(const QString& path)
    {
        QSignalSpy ended(window(), &SolutionWindow::saved);
        if (!window()->saveTo(path))
            return false;
        if (!ended.wait(60000))
            return false;
        return ended.front().front().toBool();
    }

    // Opens a widget's context menu as the platform would and triggers the
    // command of that text in it.
    bool triggerFromMenu(QWidget* widget, const QString& command)
    {
        bool found = false;
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                if (action->text() == command) {
                    found = true;
                    menu->close();
                    action->trigger();
                    return;
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 5), widget->mapToGlobal(QPoint(3, 5)));
        QApplication::sendEvent(widget, &event);
        return found;
    }

    kvadrik::exact::Rational exactOf(const QList<QStringList>& rows)
    {
        std::vector<std::vector<kvadrik::exact::Decimal>> square;
        for (const QStringList& row : rows) {
            square.emplace_back();
            for (const QString& text : row)
                square.back().push_back(*kvadrik::exact::ParseExactNumber(text.toStdString()));
        }
        return kvadrik::exact::ExactDet(square);
    }

    void chooseMethod(const QString& text, int line = 1)
    {
        window()->lineBox->setValue(line);
        const int index = window()->methodBox->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        window()->methodBox->setCurrentIndex(index);
    }

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init()
    {
        QVERIFY(kvadrik::testing::showNewForm(form));
    }

    void cleanup()
    {
        SolutionJobs::setJobPrelude({});
        if (window())
            QTRY_VERIFY_WITH_TIMEOUT(!window()->computing(), 30000);
        kvadrik::testing::closeForm(form);
    }

    void it_opens_from_both_menus_and_from_F9_wherever_the_focus_is_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("the grid's menu") << "grid menu";
        QTest::newRow("the result line's menu") << "result menu";
        QTest::newRow("F9 in the cell editor") << "editor";
        QTest::newRow("F9 with the grid itself given the focus") << "grid";
        QTest::newRow("F9 in the order box") << "order";
        QTest::newRow("F9 on the button") << "button";
    }

    void it_opens_from_both_menus_and_from_F9_wherever_the_focus_is()
    {
        QFETCH(QString, place);
        QCOMPARE(form->actSolution->shortcut(), QKeySequence(Qt::Key_F9));
        QVERIFY(form->actSolution->isShortcutVisibleInContextMenu());

        if (place == "grid menu") {
            QVERIFY(triggerFromMenu(form->grid->viewport(), QStringLiteral("Решение…")));
        } else if (place == "result menu") {
            QVERIFY(triggerFromMenu(form->lblAnswer, QStringLiteral("Решение…")));
        } else {
            QWidget* target = place == "editor"  ? static_cast<QWidget*>(form->grid->cellEditor())
                              : place == "grid"  ? static_cast<QWidget*>(form->grid)
                              : place == "order" ? static_cast<QWidget*>(form->spnOrder)
                                                 : static_cast<QWidget*>(form->Button1);
            target->setFocus(Qt::OtherFocusReason);
            if (place == "grid")
                form->grid->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        }
        QVERIFY(window());
        QTRY_VERIFY(window()->isVisible());
        QVERIFY(window()->isWindow());
        QVERIFY(!window()->isModal());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Решение — Kvadrik"));
        // The main window is as it was.
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат:"));
    }

    void opening_it_again_raises_the_one_that_is_open()
    {
        form->actSolution->trigger();
        SolutionWindow* first = window();
        QVERIFY(first && first->isVisible());
        first->close();
        form->actSolution->trigger();
        form->actSolution->trigger();
        QCOMPARE(window(), first);
        QVERIFY(first->isVisible());
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += qobject_cast<SolutionWindow*>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(open, 1);
    }

    void before_any_calculation_it_says_so_and_shows_nothing()
    {
        form->actSolution->trigger();
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("Решения пока нет")));
        QVERIFY(!window()->solution());
        QVERIFY(documentText().isEmpty());
        QVERIFY(!window()->copyButton->isEnabled());
    }

    void it_follows_every_calculation_and_keeps_nothing_stale_after_a_refused_one()
    {
        BoxRecorder boxes;
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        QCOMPARE(window()->values().exact, QStringLiteral("-14"));
        QCOMPARE(window()->solution()->determinant, kvadrik::exact::Rational(-14));
        QVERIFY(documentText().contains(QStringLiteral("Ответ: Δ = −14.")));
        QVERIFY(window()->valueLabel->text().contains(QStringLiteral("Точное значение: −14")));

        // Open: the next calculation comes in at once, the square it was made of.
        fill(3, {"1", "0", "0", "0", "0,5", "0", "0", "0", "4"});
        calculate();
        QVERIFY(solved());
        QCOMPARE(window()->values().exact, QStringLiteral("2"));
        QCOMPARE(window()->solution()->matrix.size(), std::size_t(3));

        // An incomplete sheet, then an overflow: refused, nothing of the last.
        const struct {
            const char* cell;
            const char* box;
        } refusals[] = {{"abc", "Заполнены не все ячейки!"}, {"1E300", "Floating point overflow."}};
        for (const auto& refusal : refusals) {
            fill(3, {"1", "0", "0", "0", "0,5", "0", "0", "0", "4"});
            calculate();
            QVERIFY(solved());
            boxes.clear();
            fill(3, {QString::fromUtf8(refusal.cell), "1E300", "1E300", "1E300", "1E300", "0", "1E300", "0", "4"});
            calculate();
            QCOMPARE(boxes.boxes().size(), 1);
            QCOMPARE(boxes.boxes().front().text, QString::fromUtf8(refusal.box));
            QVERIFY(!window()->solution());
            QVERIFY(!window()->computing());
            QVERIFY(documentText().isEmpty());
            QVERIFY(window()->valueLabel->text().isEmpty() || !window()->valueLabel->isVisible());
            QVERIFY(window()->statusLabel->text().contains(QStringLiteral("не выполнен")));
            QVERIFY(!window()->copyButton->isEnabled());
        }
    }

    void a_calculation_made_while_it_is_closed_is_shown_when_it_opens()
    {
        form->actSolution->trigger();
        window()->close();
        fill(2, {"1", "2", "3", "4"});
        calculate();
        QVERIFY(!window()->isVisible());
        form->actSolution->trigger();
        QVERIFY(solved());
        QCOMPARE(window()->values().exact, QStringLiteral("-2"));
    }

    void each_method_gives_a_document_that_ends_in_the_cores_value_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("answer");
        const QStringList three{"2", "4", "1", "-1", "0", "5", "3", "-2", "1"};
        const QStringList four{"1", "0,25", "2", "-1", "0,5", "1", "-3", "2,5",
                               "-2", "1,5", "0,75", "1", "3", "-1", "4", "0,5"};
        const char* const methods[] = {"Автоматически", "Метод Гаусса", "Метод Барейса",
                                       "Разложение по строке", "Разложение по столбцу",
                                       "Правило Саррюса", "Правило треугольников"};
        for (const char* method : methods) {
            QTest::addRow("order 3, %s", method) << 3 << three << QString::fromUtf8(method) << 2 << "86";
            if (QByteArray(method).startsWith("Правило"))
                continue;
            QTest::addRow("order 4 with fractions, %s", method)
                << 4 << four << QString::fromUtf8(method) << 3 << "46,734375";
        }
        QTest::newRow("order 2, Gauss: the formula")
            << 2 << QStringList{"3", "8", "4", "6"} << "Метод Гаусса" << 1 << "−14";
        QTest::newRow("a singular order 4, Gauss")
            << 4 << QStringList{"1", "2", "3", "4", "2", "4", "6", "8", "0", "1", "0", "1", "5", "0", "0", "7"}
            << "Метод Гаусса" << 1 << "0";
    }

    void each_method_gives_a_document_that_ends_in_the_cores_value()
    {
        QFETCH(int, order);
        QFETCH(QStringList, columns);
        QFETCH(QString, method);
        QFETCH(int, line);
        QFETCH(QString, answer);
        fill(order, columns);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        chooseMethod(method, line);
        QVERIFY(solved());

        QList<QStringList> rows;
        for (int r = 0; r < order; ++r) {
            rows.append(QStringList());
            for (int c = 0; c < order; ++c)
                rows.back() << form->grid->cell(c, r);
        }
        QCOMPARE(window()->solution()->determinant, exactOf(rows));
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Ответ: Δ = %1.").arg(answer)), qPrintable(text));
        // Every minus is the minus sign ("2-й" keeps its hyphen).
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("(^|[^\\w])-\\d"))));
        if (method.startsWith(QStringLiteral("Разложение"))) {
            const bool column = !method.endsWith(QStringLiteral("строке"));
            QVERIFY(text.contains(QStringLiteral("Разложим определитель по %1 %2")
                                      .arg(QString::fromStdString(
                                          kvadrik::exact::Ordinal(line, column, kvadrik::exact::Case::Dative)))
                                      .arg(column ? "столбцу" : "строке")));
        }
        // The rules of order 3 are offered at order 3 only.
        auto* model = qobject_cast<QStandardItemModel*>(window()->methodBox->model());
        const int sarrus = window()->methodBox->findText(QStringLiteral("Правило Саррюса"));
        QCOMPARE(model->item(sarrus)->isEnabled(), order == 3);
    }

    void the_rules_of_order_3_draw_each_product_on_its_own_matrix()
    {
        fill(3, {"2", "4", "1", "-1", "0", "5", "3", "-2", "1"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        for (const char* rule : {"Правило Саррюса", "Правило треугольников"}) {
            chooseMethod(QString::fromUtf8(rule));
            QVERIFY(solved());
            const QString html = window()->document->toHtml();
            // The original matrix, the six small ones, three coloured cells each.
            QCOMPARE(html.count(QStringLiteral("background-color:#ffd98a")), 9);
            QCOMPARE(html.count(QStringLiteral("background-color:#a9d2ff")), 9);
        }
    }

    void the_left_side_of_an_equation_stays_on_one_line_beside_a_wide_matrix()
    {
        QStringList columns;
        quint64 seed = 18;
        for (int i = 0; i < 18 * 18; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            columns << QStringLiteral("%1,%2").arg((seed >> 33) % 90000000 + 10000000).arg((seed >> 13) % 9000000 + 1000000);
        }
        fill(18, columns);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        window()->resize(700, 600);
        QTest::qWait(50);
        QTextDocument* doc = window()->document->document();
        doc->documentLayout()->documentSize(); // lays the document out
        // The cells left of a determinant: "Δ =", a minor's name and "=", or "=" alone.
        QStringList sides;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text().trimmed();
            if (!text.endsWith(u'=') || text.size() > 12)
                continue;
            sides << text;
            QVERIFY(block.layout());
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text().left(40)));
        }
        QVERIFY2(sides.size() > 1 && sides.front().startsWith(u'Δ'), qPrintable(sides.join(u'|')));
    }

    void long_numbers_are_shortened_on_screen_and_whole_in_every_copy()
    {
        fill(3, kLongEntries);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        const QString exact = window()->values().exact;
        QVERIFY(exact.size() > 40);
        QVERIFY(window()->valueLabel->text().contains(QStringLiteral("цифр")));
        QVERIFY(!window()->valueLabel->text().contains(exact.mid(1)));
        QVERIFY(!documentText().contains(exact.mid(1)));

        QSignalSpy copied(window(), &SolutionWindow::copied);
        window()->copyButton->click();
        QVERIFY(copied.wait());
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(kvadrik::exact::SolutionText(*window()->solution())));
        QVERIFY(QApplication::clipboard()->text().contains(exact.mid(1)));
        window()->copyLatexButton->click();
        QVERIFY(copied.wait());
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(kvadrik::exact::SolutionLatex(*window()->solution())));

        QTemporaryDir folder;
        const QString html = folder.filePath(QStringLiteral("решение.html"));
        QVERIFY(save(html));
        QFile page(html);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(page.readAll());
        QVERIFY(saved.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        QVERIFY(saved.contains(exact.mid(1)));
    }

    void a_pdf_holds_the_title_the_matrix_and_every_digit_of_the_value_as_text()
    {
        fill(3, kLongEntries);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("решение.pdf"));
        QVERIFY(save(path));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Only the file itself: nothing was left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"решение.pdf"});

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess extract;
        extract.start(pdftotext, {QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(30000));
        const QString firstPage = QString::fromUtf8(extract.readAllStandardOutput());
        QVERIFY2(firstPage.contains(QStringLiteral("Определитель матрицы 3-го порядка")), qPrintable(firstPage));
        // The entries and the value with all their digits; paper breaks a
        // number that does not fit into lines.
        QString digitsOnly = firstPage;
        digitsOnly.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(digitsOnly.contains(QStringLiteral("987654321098765432109876543210")), qPrintable(firstPage));
        QVERIFY2(digitsOnly.contains(window()->values().exact.mid(1)), qPrintable(firstPage));
    }

    void a_failed_save_is_a_box_naming_the_file_and_leaves_no_file_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("in a folder that does not exist") << "нет такой папки/решение.pdf";
        QTest::newRow("an HTML file in a folder that does not exist") << "нет такой папки/решение.html";
        QTest::newRow("over a folder of that name") << "папка.pdf";
    }

    void a_failed_save_is_a_box_naming_the_file_and_leaves_no_file()
    {
        QFETCH(QString, name);
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("папка.pdf")));
        const QString path = folder.filePath(name);

        BoxRecorder boxes;
        QVERIFY(!save(path));
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().front();
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(window()));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("папка.pdf"))).isDir());
    }

    void a_slow_computation_shows_that_it_works_and_can_be_cancelled()
    {
        // Each job waits for its stop request.
        SolutionJobs::setJobPrelude(waitForStopRequest);
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(window()->computing());
        QVERIFY(!window()->cancelButton->isVisible());
        // Both windows answer meanwhile.
        QTest::keyClick(form->grid->cellEditor(), Qt::Key_5);
        QCOMPARE(form->grid->cell(0, 0), QStringLiteral("5"));
        QTRY_VERIFY(window()->cancelButton->isVisible());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("вычисляется")));

        window()->cancelButton->click();
        QTRY_VERIFY(!window()->computing());
        QVERIFY(!window()->solution());
        QVERIFY(!window()->cancelButton->isVisible());
        QVERIFY(window()->statusLabel->text().contains(QStringLiteral("отменено")));
    }

    void a_refused_calculation_stops_one_still_computing_and_says_it_was_refused()
    {
        BoxRecorder boxes;
        SolutionJobs::setJobPrelude(waitForStopRequest);
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(window()->computing());
        form->grid->setCell(0, 0, QStringLiteral("abc"));
        calculate();
        QCOMPARE(boxes.boxes().size(), 1);
        QTRY_VERIFY(!window()->computing());
        QTest::qWait(50);
        QVERIFY(!window()->solution());
        QCOMPARE(window()->statusLabel->text(), QString::fromUtf8(kvadrik::ui::kCalculationRefused));
        QVERIFY(!window()->cancelButton->isVisible());
    }

    void a_newer_calculation_replaces_one_still_computing()
    {
        std::atomic<int> jobs{0};
        SolutionJobs::setJobPrelude([&jobs](std::stop_token stop) {
            if (jobs++ == 0)
                waitForStopRequest(stop);
        });
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(window()->computing());
        fill(2, {"1", "3", "2", "4"});
        calculate();
        QVERIFY(solved());
        QCOMPARE(window()->values().exact, QStringLiteral("-2"));
        QCOMPARE(jobs.load(), 2);
    }

    void the_cores_reasons_are_shown_as_sentences_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const auto limit = [](auto&& call) {
            try {
                call();
            } catch (const kvadrik::exact::ExactLimitError& e) {
                return std::string(e.what());
            }
            return std::string("(no refusal)");
        };
        const kvadrik::exact::RationalMatrix big(26, std::vector<kvadrik::exact::Rational>(26, 1));
        QTest::newRow("an order past the solution's")
            << QString::fromStdString(limit([&] { kvadrik::exact::Solve(big, {kvadrik::exact::MethodKind::Gauss, 0}); }))
            << QStringLiteral("Пошаговое решение строится для порядка не больше 25, а порядок матрицы 26.");
        QTest::newRow("a line past the order")
            << QString::fromStdString(*kvadrik::exact::methodProblem({kvadrik::exact::MethodKind::Col, 7}, 2))
            << QStringLiteral("У матрицы порядка 2 нет столбца 7: столбцы нумеруются от 1 до 2.");
        kvadrik::exact::ExactSize tooLong;
        tooLong.order = 3;
        tooLong.determinantBits = 1e9;
        QTest::newRow("numbers too long for the exact value")
            << QString::fromStdString(*kvadrik::exact::ExactSizeProblem(tooLong))
            << QStringLiteral("Числа слишком длинные для точного результата: у определителя порядка 3 может быть до "
                              "301029996 цифр.");
        QTest::newRow("a sentence already") << QStringLiteral("Уже предложение!") << QStringLiteral("Уже предложение!");
        QTest::newRow("ending in an ellipsis") << QStringLiteral("ждите…") << QStringLiteral("Ждите…");
    }

    void the_cores_reasons_are_shown_as_sentences()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(kvadrik::ui::refusalSentence(message.toStdString()), shown);
    }

    void order_25_with_long_entries_is_solved_with_a_light_document()
    {
        QStringList columns;
        quint64 seed = 25;
        for (int i = 0; i < 25 * 25; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            columns << QStringLiteral("%1,%2").arg((seed >> 33) % 90000000 + 10000000).arg((seed >> 13) % 9000000 + 1000000);
        }
        // An order above the box's range, typed and calculated with Enter.
        form->spnOrder->setText(QStringLiteral("25"));
        for (int i = 0; i < columns.size(); ++i)
            form->grid->setCell(i / 25, i % 25, columns[i]);
        form->spnOrder->setFocus();
        pressKey(Qt::Key_Return);
        QVERIFY(form->lblAnswer->text().startsWith(QStringLiteral("Результат: ")));
        form->actSolution->trigger();
        QVERIFY(solved());
        QCOMPARE(window()->solution()->matrix.size(), std::size_t(25));
        // Light: the document stays well below the size that takes long to lay out.
        QVERIFY(window()->document->toHtml().size() < 2'000'000);
        QVERIFY(documentText().contains(QStringLiteral("цифр)")));

        // Expanding it would take numbers too long: the core refuses, and
        // says why; the exact value stays.
        chooseMethod(QStringLiteral("Разложение по строке"), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!window()->computing(), 30000);
        QVERIFY(!window()->solution());
        QVERIFY(documentText().isEmpty());
        QVERIFY2(window()->statusLabel->text().contains(QStringLiteral("слишком длинные")),
                 qPrintable(window()->statusLabel->text()));
        QVERIFY(!window()->values().exact.isEmpty());
    }

    void every_control_is_named_for_accessibility()
    {
        form->actSolution->trigger();
        const QList<QWidget*> controls{window()->valueLabel, window()->statusLabel, window()->cancelButton,
                                       window()->methodBox,  window()->lineBox,     window()->document,
                                       window()->copyButton, window()->copyLatexButton,
                                       window()->saveButton, window()->printButton};
        for (QWidget* control : controls)
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        QCOMPARE(window()->saveButton->accessibleName(), QStringLiteral("Сохранить"));
    }

    void closing_the_main_window_closes_it()
    {
        form->actSolution->trigger();
        QVERIFY(window()->isVisible());
        form->close();
        QVERIFY(!window()->isVisible());
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowTest)
#include "solutionwindow_test.moc"
