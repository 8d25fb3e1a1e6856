// A block pasted into the window (a text with a tab or a line break): it
// fills the cells from the current one, raising the order as far as the box
// allows and keeping what lies beyond; blank lines at its end make no rows;
// the cells that are no number are named, and the box says how much did not
// fit.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPoint>
#include <QPushButton>
#include <QTest>

#include "core/decimalseparator.h"
#include "tests/ui/boxrecorder.h"
#include "tests/ui/pastefixture.h"
#include "tests/ui/uitestmain.h"

using kvadrik::testing::BoxRecorder;
using kvadrik::testing::pressKey;

// Pastes texts of several cells at the current cell and checks the order, the cells, the current
// cell and the message boxes afterwards. Expected sheets are written with commas between cells and
// bars between rows. Two limits shape the results: a paste raises the order to 18 at most, and the
// grid stores up to 25 rows and columns, so cells between the two are kept but hidden. A test sets
// the order first, then the current cell, and creates its recorder before the paste that may raise
// a box.
class TForm1PasteBlockTest : public kvadrik::testing::PasteFixture {
    Q_OBJECT

private slots:
    // With the comma in force, rows that contain "5.5" or "1.5" also show that a point is still
    // accepted.
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void init() { QVERIFY(kvadrik::testing::showNewForm(form)); }
    void cleanup() { kvadrik::testing::closeForm(form); }

    // --- Blocks ---------------------------------------------------------------------

    void a_pasted_block_fills_the_cells_from_the_current_one_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("orderAfter");
        QTest::addColumn<QString>("cells"); // the first orderAfter columns and rows
        QTest::addColumn<QString>("box");   // part of the box's text, or empty for none
        // The line break makes this a block of one cell, and it ends the row without starting
        // another.
        QTest::newRow("one cell copied from a spreadsheet replaces the cell") << 3 << QPoint(0, 0) << "5\n"
                                                                              << 3 << "5,,|,,|,,"
                                                                              << "";
        QTest::newRow("a 3 x 3 block from a spreadsheet with CRLF")
            << 3 << QPoint(0, 0) << "1\t2\t3\r\n4\t5.5\t6\r\n7\t8\t9\r\n"
            << 3 << "1,2,3|4,5.5,6|7,8,9"
            << "";
        // Here semicolons separate the cells, as the text has no tab.
        QTest::newRow("rows of semicolons, the last without a line break")
            << 3 << QPoint(0, 0) << "1;2\n3;4" << 3 << "1,2,|3,4,|,,"
            << "";
        // The block covers columns 1 and 2 and rows 1 and 2, which just fits order 3.
        QTest::newRow("a block from the middle of the grid") << 3 << QPoint(1, 1) << "7\t8\n9\t1\n"
                                                             << 3 << ",,|,7,8|,9,1"
                                                             << "";
        QTest::newRow("an empty cell of a copied column keeps the cells below in place")
            << 3 << QPoint(0, 0) << "1\n\n3\n"
            << 3 << "1,,|,,|3,,"
            << "";
        QTest::newRow("a short row leaves its missing cells empty") << 2 << QPoint(0, 0) << "1\t2\n3\n"
                                                                    << 2 << "1,2|3,"
                                                                    << "";
        // Two columns from column 2 on reach column 3, so the order has to become 4.
        QTest::newRow("a block beyond the square raises the order") << 3 << QPoint(2, 2) << "1\t2\n3\t4\n"
                                                                    << 4 << ",,,|,,,|,,1,2|,,3,4"
                                                                    << "";
        // The empty cells at the row ends do not count towards the width; otherwise four columns
        // would raise the order to 4.
        QTest::newRow("empty cells a spreadsheet pads rows with raise nothing") << 2 << QPoint(0, 0) << "1;2;;\n3;4;;\n"
                                                                                << 2 << "1,2|3,4"
                                                                                << "";
        // Four columns from column 16 on are 16 to 19. Order 18 ends at column 17, so two lie
        // outside.
        QTest::newRow("a block beyond the box's maximum is kept outside the square")
            << 18 << QPoint(16, 0) << "1\t2\t3\t4\n"
            << 18 << ""
            << "столбцов — 2";
        // Thirty columns raise the order to 18; columns up to the 25th are kept and the last five
        // are lost. The cells are left empty here, which skips their comparison.
        QTest::newRow("a block beyond the largest grid loses only what lies past it")
            << 3 << QPoint(0, 0) << QStringLiteral("1\t").repeated(29) + QStringLiteral("1\n") << 18 << ""
            << "Дальше 25-й строки";
        // Without a tab or a line break the text is no block, and its blanks separate nothing: it
        // all goes into one cell.
        QTest::newRow("text without a tab or a line break is typed at the caret")
            << 2 << QPoint(0, 0) << "1 2 3" << 2 << "1 2 3,"
            << "";
    }
    void a_pasted_block_fills_the_cells_from_the_current_one()
    {
        QFETCH(int, order);
        QFETCH(QPoint, at);
        QFETCH(QString, pasted);
        QFETCH(int, orderAfter);
        QFETCH(QString, cells);
        QFETCH(QString, box);
        // Set before the cell is chosen, since (16,0) does not exist at the order the window
        // starts with.
        form->spnOrder->setValue(order);
        grid()->setCell(at.x(), at.y(), QStringLiteral("42"));
        grid()->setCurrentCell(at.x(), at.y());
        // textCursor returns a copy, but removing its selection changes the document itself, so
        // selected text is gone before the paste.
        editor()->textCursor().removeSelectedText();
        BoxRecorder boxes;

        paste(pasted);

        QCOMPARE(form->spnOrder->text(), QString::number(orderAfter));
        QCOMPARE(grid()->rowCount(), orderAfter);
        QCOMPARE(grid()->colCount(), orderAfter);
        // The number of bars plus one is the number of rows to read; the width is the order
        // expected after the paste.
        if (!cells.isEmpty())
            QCOMPARE(sheetRows(orderAfter, static_cast<int>(cells.count(u'|')) + 1), cells);
        // A block leaves the current cell where the paste began, even when it raises the order.
        QCOMPARE(QPoint(grid()->col(), grid()->row()), at);
        // The cell keeps a point as pasted while the editor shows a comma, so the stored text is
        // converted before the comparison.
        QCOMPARE(editor()->toPlainText(), grid()->cell(at.x(), at.y()).replace(u'.', u','));
        QCOMPARE(boxes.boxes().size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY2(boxes.boxes().first().text.contains(box), qPrintable(boxes.boxes().first().text));
    }

    void what_lies_beyond_the_square_shows_when_the_order_is_raised()
    {
        grid()->setCurrentCell(0, 0);
        QStringList rows;
        // Each of the 20 rows holds its own row number in 20 cells: 19 followed by a tab and one
        // without. A cell read back later therefore tells which row it came from.
        for (int r = 0; r < 20; ++r)
            rows << QStringLiteral("%1\t").repeated(19).arg(r) + QString::number(r);
        BoxRecorder boxes;
        paste(rows.join(u'\n'));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("18"));
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY(boxes.boxes().first().text.contains(QStringLiteral("строк — 2, столбцов — 2")));
        // Typed text is not limited to 18 while it stands in the box, so 20 uncovers the two
        // hidden rows and columns.
        form->spnOrder->setText(QStringLiteral("20"));
        QCOMPARE(grid()->cell(19, 19), QStringLiteral("19"));
        QCOMPARE(grid()->cell(0, 19), QStringLiteral("19"));
    }

    void a_block_that_is_no_text_or_too_long_changes_nothing_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("box");
        QTest::newRow("a NUL character") << QStringLiteral("1\t2\n3\t") + QChar(0) + QStringLiteral("\n")
                                         << "это не текст";
        // The cell is one character past 65536; the tab behind it makes the text a block, so the
        // limit is tried on that path too.
        QTest::newRow("a cell past 64 KiB") << QString(64 * 1024 + 1, u'1') + QStringLiteral("\t2\n") << "64 КБ";
        // Each row is 4 bytes, so 4 * 1024 * 1024 + 1 rows are 16777220 bytes, 4 more than 16 MiB.
        QTest::newRow("more than 16 MiB") << QStringLiteral("1\t2\n").repeated(4 * 1024 * 1024 + 1) << "16 МБ";
    }
    void a_block_that_is_no_text_or_too_long_changes_nothing()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, box);
        grid()->setCell(0, 0, QStringLiteral("42"));
        BoxRecorder boxes;
        paste(pasted);
        QCOMPARE(boxes.boxes().size(), 1);
        QVERIFY2(boxes.boxes().first().text.contains(box), qPrintable(boxes.boxes().first().text));
        // The block is refused as a whole: cells before the bad one are not written and the order
        // stays as it was.
        QCOMPARE(sheetRows(3, 3), QStringLiteral("42,,|,,|,,"));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
    }

    void a_megabyte_block_is_answered_in_one_step()
    {
        // 10 MB of rows: read once, the corner the grid can hold kept.
        const QString row = QStringLiteral("1\t").repeated(999) + QStringLiteral("1\n");
        BoxRecorder boxes;
        paste(row.repeated(5000));
        QCOMPARE(form->spnOrder->text(), QStringLiteral("18"));
        // Column 24, row 24 is the last cell a grid of 25 can hold.
        QCOMPARE(grid()->cell(24, 24), QStringLiteral("1"));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    void a_copied_matrix_pastes_back_as_the_same_matrix()
    {
        form->spnOrder->setValue(3);
        // A comma, an exponent and a leading blank are included because the texts must come back
        // character for character, not just with equal values.
        const QStringList texts{"2", "1,5", "-3", "0", "4", "1E2", "7", "8", " 9"};
        for (int i = 0; i < texts.size(); ++i)
            grid()->setCell(i / 3, i % 3, texts[i]);
        form->Button1->click();
        const QString result = form->lblAnswer->text();
        form->actCopyMatrix->trigger();

        pressKey(Qt::Key_Escape);
        // At order 2 the paste has to raise the order to 3 again by itself.
        form->spnOrder->setValue(2);
        form->actPaste->trigger();

        QCOMPARE(form->spnOrder->text(), QStringLiteral("3"));
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(grid()->cell(i / 3, i % 3), texts[i]);
        // Cleared so that the comparison below cannot succeed on the answer left from the first
        // calculation.
        form->lblAnswer->clear();
        form->Button1->click();
        QCOMPARE(form->lblAnswer->text(), result);
    }

    // --- Blank lines at the end -----------------------------------------------------

    void blank_lines_at_the_end_of_a_block_make_no_rows_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("orderAfter");
        QTest::addColumn<QString>("cells"); // the square afterwards
        QTest::newRow("an empty line after the last row") << 3 << "1\t2\n3\t4\n\n" << 3 << "1,2,9|3,4,9|9,9,9";
        QTest::newRow("at order 2 it does not raise the order") << 2 << "1\t2\n3\t4\n\n" << 2 << "1,2|3,4";
        QTest::newRow("many empty lines after one cell") << 3 << "7\n\n\n\n\n" << 3 << "7,9,9|9,9,9|9,9,9";
        // Lines of nothing but blanks count as empty, with either kind of line break.
        QTest::newRow("lines of blanks and CRLF at the end") << 3 << "1\t2\r\n  \r\n \r\n\r\n"
                                                             << 3 << "1,2,9|9,9,9|9,9,9";
        // The blank line between 1 and 3 empties the first cell of row 2. The block is one column
        // wide, so the nines beside it stay.
        QTest::newRow("a blank line inside the block is still an empty row") << 3 << "1\n\n3\n\n\n"
                                                                             << 3 << "1,9,9|,9,9|3,9,9";
        // Only lines that are blank as a whole are dropped; the blanks behind the 4 belong to its
        // cell.
        QTest::newRow("blanks ending the last row stay in its cell") << 2 << "1\t2\n3\t4  \n\n" << 2 << "1,2|3,4  ";
    }
    void blank_lines_at_the_end_of_a_block_make_no_rows()
    {
        QFETCH(int, order);
        QFETCH(QString, pasted);
        QFETCH(int, orderAfter);
        QFETCH(QString, cells);
        // order * order nines, one for each cell of the square.
        kvadrik::testing::fillSquare(*form, order, QStringList(order * order, QStringLiteral("9")));
        grid()->setCurrentCell(0, 0);
        BoxRecorder boxes;

        paste(pasted);

        QCOMPARE(form->spnOrder->text(), QString::number(orderAfter));
        QCOMPARE(sheetRows(orderAfter, orderAfter), cells);
        QVERIFY(boxes.boxes().isEmpty());
    }

    void a_block_with_blank_lines_at_its_end_calculates_at_once()
    {
        kvadrik::testing::fillSquare(*form, 2, {"9", "9", "9", "9"});
        BoxRecorder boxes;
        // 3 * 6 - 4 * 8 = -14. If the empty last line made a row, the order would rise to 3 and
        // leave cells without a number.
        paste(QStringLiteral("3\t4\n8\t6\n\n"));
        pressKey(Qt::Key_Return);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -14"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    void numbers_copied_from_a_spreadsheet_calculate_as_they_read()
    {
        form->spnOrder->setValue(2);
        BoxRecorder boxes;
        paste(QStringLiteral("1\u00A0234,5\t0\n0\t\u22122\n"));
        pressKey(Qt::Key_Tab);
        pressKey(Qt::Key_Return);
        QCOMPARE(form->lblAnswer->text(), QStringLiteral("Результат: -2469"));
        QVERIFY(boxes.boxes().isEmpty());
    }

    // --- Cells that are no number --------------------------------------------------------

    void a_block_paste_names_the_cells_that_are_no_number_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("named"); // the box's lines after its first, in order
        QTest::newRow("numbers as typed, with a point or a blank, give no box")
            << 3 << QPoint(0, 0) << "1.5\t 2\n-3\t4E2\n"
            << QStringList();
        // Three kinds of space used for grouping are accepted: U+00A0, U+202F and U+2009, along
        // with U+2212 as a minus.
        QTest::newRow("numbers grouped as a spreadsheet copies them give no box")
            << 3 << QPoint(0, 0) << QStringLiteral("1\u00A0234,5\t\u22123\n2\u202F000\t1\u2009000\n") << QStringList();
        // The cells are named row by row, and from left to right within a row.
        QTest::newRow("a word and a spreadsheet's error value")
            << 3 << QPoint(0, 0) << "1\tabc\n#N/A\t4\n"
            << QStringList{"строка 1, столбец 2: «abc»", "строка 2, столбец 1: «#N/A»"};
        // The paste starts at column 1, row 2 counted from 0, so "x" is named as row 3, column 2.
        QTest::newRow("places count from the current cell, from 1") << 3 << QPoint(1, 2) << "x\t2\n"
                                                                    << QStringList{"строка 3, столбец 2: «x»"};
        // Four rows of three make 12 bad cells: ten are listed and 2 counted. The ten empty
        // strings are lines whose text is not compared.
        QTest::newRow("ten by place, then how many more")
            << 4 << QPoint(0, 0) << QStringLiteral("a\ta\ta\n").repeated(4)
            << (QStringList(10, QString()) << "и ещё 2");
        // Of the 30 letters 24 are shown, followed by an ellipsis, and the escape character is
        // written as \x1B, so that it cannot act on whatever displays the text.
        QTest::newRow("a long text is cut and a control character written out")
            << 2 << QPoint(0, 0) << QStringLiteral("1\t") + QString(30, u'w') + QStringLiteral("\n\x1b[2J\t4\n")
            << QStringList{"строка 1, столбец 2: «" + QString(24, u'w') + "…»", "строка 2, столбец 1: «\\x1B[2J»"};
        // Column 17 is the last of order 18, so "a" is visible and named, while "b" lies in column
        // 19 and is left out.
        QTest::newRow("cells kept outside the square are not named") << 18 << QPoint(17, 0) << "a\tb\n"
                                                                     << QStringList{"строка 1, столбец 18: «a»"};
    }
    void a_block_paste_names_the_cells_that_are_no_number()
    {
        QFETCH(int, order);
        QFETCH(QPoint, at);
        QFETCH(QString, pasted);
        QFETCH(QStringList, named);
        form->spnOrder->setValue(order);
        grid()->setCurrentCell(at.x(), at.y());
        BoxRecorder boxes;
        QString whileShown;
        // Reads the cell while the box is still open, which proves that the paste was written
        // before the box appeared.
        boxes.whileOpen = [&](QMessageBox&) { whileShown = grid()->cell(at.x(), at.y()); };

        paste(pasted);

        QString box;
        // A paste may also raise a box about what did not fit, so the right one is found by its
        // words.
        for (const auto& shown : boxes.boxes())
            if (shown.text.contains(QStringLiteral("не числа")))
                box = shown.text;
        QCOMPARE(box.isEmpty(), named.isEmpty());
        if (named.isEmpty())
            return;
        QCOMPARE(boxes.boxes().last().caption, QStringLiteral("Kvadrik"));
        // Cuts off what stands before the words searched for, then drops the rest of that line,
        // leaving one line per named cell.
        const QStringList lines = box.mid(box.indexOf(QStringLiteral("не числа"))).split(u'\n').mid(1);
        QCOMPARE(lines.size(), named.size());
        for (int i = 0; i < named.size(); ++i)
            if (!named[i].isEmpty())
                QCOMPARE(lines[i], named[i]);
        // Named before any check, and still there once the box is closed.
        const QString first = pasted.section(u'\t', 0, 0).section(u'\n', 0, 0);
        QCOMPARE(whileShown, first);
        QCOMPARE(grid()->cell(at.x(), at.y()), first);
    }

    // --- How much did not fit -----------------------------------------------------------

    void the_box_says_how_much_lies_outside_and_how_much_is_lost_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("box");
        // 30 - 18 = 12 columns do not fit the square. Of these, columns 19 to 25 are kept, which
        // is 7, and columns 26 to 30 are lost, which is 5.
        QTest::newRow("a row of 30 at order 3: 12 beyond, 7 kept, 5 lost")
            << 3 << QStringLiteral("1\t").repeated(29) + QStringLiteral("1\n")
            << "Не поместилось в матрицу 18 × 18: столбцов — 12. За её пределами хранятся: "
               "столбцов — 7. Дальше 25-й строки и 25-го столбца не сохранены: столбцов — 5.";
        // Twenty is within 25, so nothing is lost and the box says only that the two extra rows
        // and columns are kept.
        QTest::newRow("20 rows of 20: all kept")
            << 3 << QStringLiteral("1\t").repeated(19).append(u'1').append(u'\n').repeated(20)
            << "Не поместилось в матрицу 18 × 18: строк — 2, столбцов — 2. Они хранятся за её "
               "пределами.";
        // The block is one column wide, so the box must mention rows only and no zero count of
        // columns.
        QTest::newRow("30 rows of 1: rows alone")
            << 3 << QStringLiteral("1\n").repeated(30)
            << "Не поместилось в матрицу 18 × 18: строк — 12. За её пределами хранятся: строк — 7. "
               "Дальше 25-й строки и 25-го столбца не сохранены: строк — 5.";
    }
    void the_box_says_how_much_lies_outside_and_how_much_is_lost()
    {
        QFETCH(int, order);
        QFETCH(QString, pasted);
        QFETCH(QString, box);
        form->spnOrder->setValue(order);
        BoxRecorder boxes;
        paste(pasted);
        QCOMPARE(boxes.boxes().size(), 1);
        // The whole text is compared, so any change to the wording, spaces or punctuation of the
        // box has to be made here as well.
        QCOMPARE(boxes.boxes().first().text, box);
    }
};

KVADRIK_UI_TEST_MAIN(TForm1PasteBlockTest)
#include "tform1_pasteblock_test.moc"
