// The solution window: where it opens from, how it follows the main window's
// calculations, the document of each method, and long numbers shortened on
// screen and whole in every copy.
#include "tests/ui/solutionwindowtest.h"

// Most tests follow one path: fill() writes the square into the grid, calculate() runs the main
// window's calculation, actSolution opens the window, and solved() waits for the solution. After
// that they read the window's values(), its solution() and the text of its document, which must
// all agree on one determinant.
class SolutionWindowTest : public SolutionWindowTestBase {
    Q_OBJECT

private slots:
    // The squares below are written with a decimal comma, such as "0,5", and the answers are
    // looked for in the same form.
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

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

    // The menu rows look the action up by its text, and the others press F9 with the focus in a
    // given place. Each row has to end with the same window: visible, separate and not modal, so
    // that the main window stays usable beside it.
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
            // The branches have different widget types, and the conditional operator needs one
            // common type, hence the casts to QWidget*.
            QWidget* target = place == "editor" ? static_cast<QWidget*>(form->grid->cellEditor())
                : place == "grid"               ? static_cast<QWidget*>(form->grid)
                : place == "order"              ? static_cast<QWidget*>(form->spnOrder)
                                                : static_cast<QWidget*>(form->Button1);
            target->setFocus(Qt::OtherFocusReason);
            if (place == "grid")
                form->grid->setFocus(Qt::OtherFocusReason);
            // The key goes to whichever widget holds the focus now, as a real key press would, and
            // not to target, which may have passed the focus on.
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

    // Closing only hides the window. The pointer taken before close() is compared and used after
    // it, so the window object has to live on and be shown again.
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
        // Counts visible top-level windows of this type, which would reveal a second one that
        // window() does not know of.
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

    // Walks one open window through two good calculations and two refused ones. After a refusal
    // the solution, the document, the value and the copy command must all be gone, or the user
    // could take the previous result for the answer to the new square.
    void it_follows_every_calculation_and_keeps_nothing_stale_after_a_refused_one()
    {
        BoxRecorder boxes;
        fill(2, {"3", "8", "4", "6"});
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        // The exact value carries an ASCII hyphen as its sign, while the document and the label
        // use the minus sign U+2212. Checks on one cannot be copied to the other unchanged.
        QCOMPARE(window()->values().exact, QStringLiteral("-14"));
        QCOMPARE(window()->solution()->determinant, kvadrik::exact::Rational(-14));
        QVERIFY(documentText().contains(QStringLiteral("Ответ: Δ = −14.")));
        QVERIFY(window()->valueLabel->text().contains(QStringLiteral("Точное значение: −14")));

        // Open: the next calculation comes in at once, the square it was made of.
        fill(3, {"1", "0", "0", "0", "0,5", "0", "0", "0", "4"});
        calculate();
        QVERIFY(solved());
        // The square is diagonal: 1 · 0,5 · 4 = 2.
        QCOMPARE(window()->values().exact, QStringLiteral("2"));
        QCOMPARE(window()->solution()->matrix.size(), std::size_t(3));

        // An incomplete sheet, then an overflow: refused, nothing of the last.
        const struct {
            // Only the first cell differs between the two rounds. "abc" is no number, so the sheet
            // counts as incomplete; with "1E300" it is complete, but a product of two such entries
            // is 1E600, far above the largest double of about 1.8E308.
            const char* cell;
            const char* box;
        } refusals[] = {{"abc", "Заполнены не все ячейки!"}, {"1E300", "Floating point overflow."}};
        for (const auto& refusal : refusals) {
            // A good calculation comes first in each round, so that there is something to clear
            // when the refusal follows.
            fill(3, {"1", "0", "0", "0", "0,5", "0", "0", "0", "4"});
            calculate();
            QVERIFY(solved());
            // Boxes recorded so far are dropped, so the count of 1 below belongs to this refusal.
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

    // The calculation is made with the window closed, and the solution has to be there on the next
    // opening without a second calculation: 1 · 4 − 2 · 3 = −2.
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
        const QStringList four{"1",  "0,25", "2",    "-1", "0,5", "1",  "-3", "2,5",
                               "-2", "1,5",  "0,75", "1",  "3",   "-1", "4",  "0,5"};
        // Crossed with the two squares below, the list gives 7 rows at order 3 and 5 at order 4.
        // The names must match the entries of the method box, and the test also reads its kind of
        // check from their first and last words.
        const char* const methods[] = {"Автоматически",        "Метод Гаусса",          "Метод Барейса",
                                       "Разложение по строке", "Разложение по столбцу", "Правило Саррюса",
                                       "Правило треугольников"};
        for (const char* method : methods) {
            QTest::addRow("order 3, %s", method) << 3 << three << QString::fromUtf8(method) << 2 << "86";
            // The names starting with this word are the two rules that hold for order 3 alone, so
            // they get no row at order 4.
            if (QByteArray(method).startsWith("Правило"))
                continue;
            QTest::addRow("order 4 with fractions, %s", method)
                << 4 << four << QString::fromUtf8(method) << 3 << "46,734375";
        }
        QTest::newRow("order 2, Gauss: the formula")
            << 2 << QStringList{"3", "8", "4", "6"} << "Метод Гаусса" << 1 << "−14";
        // The second group of four is twice the first, so the determinant is 0, and elimination
        // has to cope with running out of pivots.
        QTest::newRow("a singular order 4, Gauss")
            << 4 << QStringList{"1", "2", "3", "4", "2", "4", "6", "8", "0", "1", "0", "1", "5", "0", "0", "7"}
            << "Метод Гаусса" << 1 << "0";
    }

    // Solves the square with the method in force, switches to the row's method and checks the new
    // solution twice: its determinant against a separate exact calculation from the grid, and its
    // document against the answer in the table.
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
            // cell() takes the column first and the row second. Reading the grid back, instead of
            // using the list given to fill(), compares the solution with what the form really
            // holds.
            for (int c = 0; c < order; ++c)
                rows.back() << form->grid->cell(c, r);
        }
        QCOMPARE(window()->solution()->determinant, exactOf(rows));
        const QString text = documentText();
        QVERIFY2(text.contains(QStringLiteral("Ответ: Δ = %1.").arg(answer)), qPrintable(text));
        // Every minus is the minus sign ("2-й" keeps its hyphen).
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("(^|[^\\w])-\\d"))));
        if (method.startsWith(QStringLiteral("Разложение"))) {
            // Two names begin with this word; the ending tells the row expansion from the column
            // one.
            const bool column = !method.endsWith(QStringLiteral("строке"));
            QVERIFY(text.contains(
                QStringLiteral("Разложим определитель по %1 %2")
                    .arg(QString::fromStdString(kvadrik::exact::Ordinal(line, column, kvadrik::exact::Case::Dative)))
                    .arg(column ? "столбцу" : "строке")));
        }
        // The rules of order 3 are offered at order 3 only.
        auto* model = qobject_cast<QStandardItemModel*>(window()->methodBox->model());
        const int sarrus = window()->methodBox->findText(QStringLiteral("Правило Саррюса"));
        // The entry stays in the list at other orders and is merely disabled, which is why the
        // item's state in the model is read and not its presence.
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
            // A linear congruential step on an unsigned 64-bit value, where overflow wraps by
            // definition. The fixed start makes the same matrix on each run. The whole part falls
            // in 10000000 … 99999999 and the decimals in 1000000 … 9999999, so each entry has 8
            // digits, a comma and 7 digits, which makes the matrix wide.
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            columns << QStringLiteral("%1,%2")
                           .arg((seed >> 33) % 90000000 + 10000000)
                           .arg((seed >> 13) % 9000000 + 1000000);
        }
        fill(18, columns);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        // Narrow on purpose: the matrix should press on the cells to its left, as that is when "Δ
        // =" might be broken in two.
        window()->resize(700, 600);
        QTest::qWait(50);
        QTextDocument* doc = window()->document->document();
        doc->documentLayout()->documentSize(); // lays the document out
        // The cells left of a determinant: "Δ =", a minor's name and "=", or "=" alone.
        QStringList sides;
        // Walking the blocks reaches the paragraphs inside table cells as well, and those are the
        // ones wanted here.
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text().trimmed();
            // Ending in "=" and having no more than 12 characters singles out the left sides;
            // longer lines that end in "=" are sentences or sums and may wrap.
            if (!text.endsWith(u'=') || text.size() > 12)
                continue;
            sides << text;
            QVERIFY(block.layout());
            QVERIFY2(block.layout()->lineCount() == 1, qPrintable(block.text().left(40)));
        }
        // Without this check the loop would also pass if its filter had matched no block at all.
        QVERIFY2(sides.size() > 1 && sides.front().startsWith(u'Δ'), qPrintable(sides.join(u'|')));
    }

    // Follows one long value through each way out of the window. The label and the document must
    // show it shortened, while the text copy, the LaTeX copy and the saved HTML must be built from
    // the full solution.
    void long_numbers_are_shortened_on_screen_and_whole_in_every_copy()
    {
        fill(3, kLongEntries);
        calculate();
        form->actSolution->trigger();
        QVERIFY(solved());
        const QString exact = window()->values().exact;
        QVERIFY(exact.size() > 40);
        QVERIFY(window()->valueLabel->text().contains(QStringLiteral("цифр")));
        // mid(1) leaves out the first character, which may be the sign: the exact value writes it
        // as a hyphen and the shown texts as a minus, so the search goes by the digits.
        QVERIFY(!window()->valueLabel->text().contains(exact.mid(1)));
        QVERIFY(!documentText().contains(exact.mid(1)));

        QSignalSpy copied(window(), &SolutionWindow::copied);
        window()->copyButton->click();
        // The copy is finished when copied() is emitted, not when click() returns. Reading the
        // clipboard before that could find the old content; wait() here and after the second click
        // waits for a new signal each time.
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
};

KVADRIK_UI_TEST_MAIN(SolutionWindowTest)
#include "solutionwindow_test.moc"
