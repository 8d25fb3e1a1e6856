// The solution window's work: a PDF of a solution, a save that fails,
// cancelling a slow computation, a newer or refused calculation, the core's
// reasons, a light document for a long square, the names of its controls,
// and closing with the main window.
#include "tests/ui/solutionwindowtest.h"

// The tests here are about work that takes time or goes wrong. A prelude set with
// SolutionJobs::setJobPrelude holds a job so that cancelling, refusing and replacing can be tried
// while it runs, and a BoxRecorder collects the message boxes that a failure or a refusal brings
// up.
class SolutionWindowWorkTest : public SolutionWindowTestBase {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    // Checks the file in two steps: its signature and the folder's content with Qt alone, then its
    // text with the pdftotext tool. The digits must be in the file as text, which a page saved as
    // a picture would not offer.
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
        // The checks above have already run at this point; just the reading of the text is skipped
        // where the tool is absent.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess extract;
        // "-l 1" stops after the first page, and "-" as the output name sends the text to standard
        // output.
        extract.start(pdftotext, {QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(30000));
        const QString firstPage = QString::fromUtf8(extract.readAllStandardOutput());
        QVERIFY2(firstPage.contains(QStringLiteral("Определитель матрицы 3-го порядка")), qPrintable(firstPage));
        // The entries and the value with all their digits; paper breaks a
        // number that does not fit into lines.
        QString digitsOnly = firstPage;
        // With all white space removed, a number that was broken into several lines is one run of
        // digits again and can be searched for.
        digitsOnly.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(digitsOnly.contains(QStringLiteral("987654321098765432109876543210")), qPrintable(firstPage));
        QVERIFY2(digitsOnly.contains(window()->values().exact.mid(1)), qPrintable(firstPage));
    }

    void a_failed_save_is_a_box_naming_the_file_and_leaves_no_file_data()
    {
        QTest::addColumn<QString>("name");
        // Two kinds of failure are covered: the target folder is missing, once for each file type,
        // and the target name is already taken by a folder, so no file can be put there.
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
        // Made for each row, though just the last one aims at it; the final checks can then be the
        // same for all rows.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("папка.pdf")));
        const QString path = folder.filePath(name);

        BoxRecorder boxes;
        QVERIFY(!save(path));
        QCOMPARE(boxes.boxes().size(), 1);
        const BoxRecorder::Box& box = boxes.boxes().front();
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        QCOMPARE(box.icon, QMessageBox::Warning);
        // The box must belong to the solution window and not to the main one, since that is where
        // the save was asked for.
        QCOMPARE(box.owner.data(), static_cast<QWidget*>(window()));
        // The filter lists files and not folders, so "папка.pdf" does not appear and an empty list
        // means that no partial file remains. The line after it checks that the folder itself was
        // not replaced.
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
        // The button is not there at the start: it appears after a delay, so a quick solution
        // would not make it flash.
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
        // "abc" makes the sheet invalid, so this second calculation is refused while the job of
        // the first is still held.
        form->grid->setCell(0, 0, QStringLiteral("abc"));
        calculate();
        QCOMPARE(boxes.boxes().size(), 1);
        QTRY_VERIFY(!window()->computing());
        // The stopped job may still report its end through the event loop. The pause lets that
        // happen, so that the next checks catch a "cancelled" message written over the refusal.
        QTest::qWait(50);
        QVERIFY(!window()->solution());
        QCOMPARE(window()->statusLabel->text(), QString::fromUtf8(kvadrik::ui::kCalculationRefused));
        QVERIFY(!window()->cancelButton->isVisible());
    }

    void a_newer_calculation_replaces_one_still_computing()
    {
        // The prelude runs on the job's side while the test goes on here, so the counter shared by
        // both is atomic.
        std::atomic<int> jobs{0};
        SolutionJobs::setJobPrelude([&jobs](std::stop_token stop) {
            // jobs++ gives the old value, so the first job sees 0 and waits for its stop request,
            // and the later ones run straight through.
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
        // 1 · 4 − 3 · 2 = −2 comes from the second square; −14 would mean that the first job's
        // result had been let in.
        QCOMPARE(window()->values().exact, QStringLiteral("-2"));
        // Two calculations make exactly two jobs: the replaced one is not started again.
        QCOMPARE(jobs.load(), 2);
    }

    void the_cores_reasons_are_shown_as_sentences_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // Runs a call that should be refused and returns the text of the exception. If nothing is
        // thrown, the placeholder goes into the row and the comparison fails with a readable
        // message.
        const auto limit = [](auto&& call) {
            try {
                call();
            } catch (const kvadrik::exact::ExactLimitError& e) {
                return std::string(e.what());
            }
            return std::string("(no refusal)");
        };
        // One more than the order of 25 that the expected sentence names as the limit; the values
        // of the entries do not matter here.
        const kvadrik::exact::RationalMatrix big(26, std::vector<kvadrik::exact::Rational>(26, 1));
        QTest::newRow("an order past the solution's") << QString::fromStdString(limit([&] {
            kvadrik::exact::Solve(big, {kvadrik::exact::MethodKind::Gauss, 0});
        })) << QStringLiteral("Пошаговое решение строится для порядка не больше 25, а порядок матрицы 26.");
        QTest::newRow("a line past the order")
            << QString::fromStdString(*kvadrik::exact::methodProblem({kvadrik::exact::MethodKind::Col, 7}, 2))
            << QStringLiteral("У матрицы порядка 2 нет столбца 7: столбцы нумеруются от 1 до 2.");
        // The size is filled in by hand, so no matrix with such numbers is needed. A number of 1e9
        // bits has about 1e9 · log10(2) = 301029995.7 decimal digits, rounded up to the 301029996
        // in the sentence.
        kvadrik::exact::ExactSize tooLong;
        tooLong.order = 3;
        tooLong.determinantBits = 1e9;
        QTest::newRow("numbers too long for the exact value")
            << QString::fromStdString(*kvadrik::exact::ExactSizeProblem(tooLong))
            << QStringLiteral("Числа слишком длинные для точного результата: у определителя порядка 3 может быть до "
                              "301029996 цифр.");
        // The last two rows cover the edges of the rule: a text that already begins with a capital
        // and ends in a mark is left alone, and an ellipsis counts as an end, so the first letter
        // is raised but no full stop is added.
        QTest::newRow("a sentence already") << QStringLiteral("Уже предложение!") << QStringLiteral("Уже предложение!");
        QTest::newRow("ending in an ellipsis") << QStringLiteral("ждите…") << QStringLiteral("Ждите…");
    }

    void the_cores_reasons_are_shown_as_sentences()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(kvadrik::ui::refusalSentence(message.toStdString()), shown);
    }

    // Covers both sides of the limit on the same square: the first method gives a solution whose
    // HTML stays small, and expansion along a row is refused without the exact value being lost.
    void order_25_with_long_entries_is_solved_with_a_light_document()
    {
        QStringList columns;
        quint64 seed = 25;
        for (int i = 0; i < 25 * 25; ++i) {
            // The same generator as for the order 18 test, with another start: fixed, so each run
            // has the same entries, each with 8 digits before the comma and 7 after it.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            columns << QStringLiteral("%1,%2")
                           .arg((seed >> 33) % 90000000 + 10000000)
                           .arg((seed >> 13) % 9000000 + 1000000);
        }
        // An order above the box's range, typed and calculated with Enter.
        form->spnOrder->setText(QStringLiteral("25"));
        for (int i = 0; i < columns.size(); ++i)
            form->grid->setCell(i / 25, i % 25, columns[i]);
        form->spnOrder->setFocus();
        pressKey(Qt::Key_Return);
        // Shows that the calculation itself went through at this order before its solution is
        // looked at.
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
        // solved() would not do here, since no solution is expected; the end of the work is
        // awaited instead, with more time than QTRY_VERIFY allows by default.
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
        const QList<QWidget*> controls{window()->valueLabel, window()->statusLabel,     window()->cancelButton,
                                       window()->methodBox,  window()->lineBox,         window()->document,
                                       window()->copyButton, window()->copyLatexButton, window()->saveButton,
                                       window()->printButton};
        // On failure the message is the control's class name, as a control without an accessible
        // name has no better label to give.
        for (QWidget* control : controls)
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        QCOMPARE(window()->saveButton->accessibleName(), QStringLiteral("Сохранить"));
    }

    // The solution window is a top-level window of its own, so the form has to take it along; left
    // open, it would stay on screen without its main window.
    void closing_the_main_window_closes_it()
    {
        form->actSolution->trigger();
        QVERIFY(window()->isVisible());
        form->close();
        QVERIFY(!window()->isVisible());
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowWorkTest)
#include "solutionwindow_work_test.moc"
