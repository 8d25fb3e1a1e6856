// A solution on paper: tables fitted to the page's width (smaller, then cut
// into blocks of columns with a sentence), long numbers in groups where a
// line cannot hold them, and the 18 × 18 of 15-digit entries by Gauss on a
// bounded number of pages with every entry whole on a line.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "core/exact/solution/squaresolution.h"
#include "tests/ui/uitestmain.h"
#include "ui/solution/pagefit.h"
#include "ui/solution/solutionexport.h"

using kvadrik::ui::PageFit;

namespace {

// "Δ = " beside an n-column matrix of entries of the given number of digits,
// as the core writes a determinant.
QString determinantHtml(int n, int digits)
{
    // The outer table has one row: a cell with "Δ =" and a cell holding the matrix as a table of
    // its own. topTables() finds the outer table and innerTable() the matrix, so the tests depend
    // on this nesting.
    QString html =
        QStringLiteral("<p>Приведём определитель к треугольному виду.</p><table><tr><td>Δ =</td><td><table>");
    for (int r = 0; r < 3; ++r) {
        html += QStringLiteral("<tr>");
        // A column is filled with one repeated digit, 1 to 9 and round again: column index 8 and
        // column index 17 both hold nines, so the last of 18 columns can be searched for by its
        // digits.
        for (int c = 0; c < n; ++c)
            html += QStringLiteral("<td class=\"n\">%1</td>").arg(QString(digits, QChar(u'1' + (c % 9))));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table></td></tr></table><p>Ответ.</p>");
}

// The members' order matters: the writer keeps a pointer to the buffer, so the buffer is built
// before it and destroyed after it.
struct Paper {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    QTextDocument document;

    explicit Paper(const QString& html)
    {
        buffer.open(QIODevice::WriteOnly);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QFont font(QStringLiteral("DejaVu Sans"));
        // The size that the tests measure against: 10 means a table was left alone, less means it
        // was set smaller.
        font.setPointSize(10);
        document.setDefaultFont(font);
        // Qt applies the default style sheet to HTML set afterwards, so this has to come before
        // setHtml().
        document.setDefaultStyleSheet(kvadrik::ui::screenStyleSheet());
        document.setHtml(html);
    }
    // Four fifths of the writer's width, in the writer's own units. PageFit is given the same
    // writer, so its widths can be compared with this one directly.
    double width() const { return writer.width() * 0.8; }
};

// Looks only at the root frame's direct children, so a matrix nested in a cell is not counted and
// the size of the result is the number of blocks. The document owns the tables; ask again after a
// fit, which may have replaced them.
std::vector<QTextTable*> topTables(QTextDocument& document)
{
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

// Null when no table is nested directly in the outer one.
QTextTable* innerTable(QTextTable* outer)
{
    for (QTextFrame* frame : outer->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// Takes the first cell as a sample for the whole table, which must not be null.
double pointSizeIn(QTextTable* table)
{
    QTextCursor cursor = table->cellAt(0, 0).firstCursorPosition();
    return cursor.charFormat().font().pointSizeF();
}

// The 18 × 18 of entries with 8 digits before the comma and 7 after.
std::vector<std::vector<std::string>> fifteenDigits()
{
    // A fixed seed gives the same matrix on every run.
    quint64 seed = 20261225;
    const auto next = [&seed] {
        // The product wraps modulo 2^64 as unsigned arithmetic does. The low bits of such a
        // generator repeat soonest, so 20 of them are dropped.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 20;
    };
    std::vector<std::vector<std::string>> rows(18);
    for (auto& row : rows)
        for (int c = 0; c < 18; ++c) {
            // A draw has 44 bits, so it is below 17592186044416; with 10^14 added it lies between
            // 100000000000000 and 117592186044415, which is 15 digits every time.
            const QString digits = QString::number(next() % 900000000000000ULL + 100000000000000ULL);
            // A second draw decides the sign. 100000000000000 becomes "10000000,0000000"; the
            // comma must agree with the separator given to the job.
            row.push_back(
                ((next() % 2 ? QStringLiteral("-") : QString()) + digits.left(8) + u',' + digits.mid(8)).toStdString());
        }
    return rows;
}

} // namespace

class PaperTest : public QObject {
    Q_OBJECT

private slots:
    void a_long_run_of_digits_is_grouped_where_it_may_break_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("shorter than a line")
            << QStringLiteral("<td>1234567890</td>") << QStringLiteral("<td>1234567890</td>");
        // Groups of ten are counted from the left and the remainder comes last: 25 digits give 10,
        // 10 and 5. The sign and the denominator stay attached.
        QTest::newRow("25 digits") << QStringLiteral("<p>−1234567890123456789012345/7</p>")
                                   << QStringLiteral("<p>−1234567890 1234567890 12345/7</p>");
        // The comma ends a run, so each side is grouped by itself: 13 digits into 10 and 3, 11
        // digits into 10 and 1.
        QTest::newRow("a comma and two runs")
            << QStringLiteral("1234567890123,12345678901") << QStringLiteral("1234567890 123,1234567890 1");
        // The 6 digits in the paragraph stay whole because the lower limit is for cells of class
        // "n" only.
        QTest::newRow("a number's cell, from 6 digits")
            << QStringLiteral(
                   "<td class=\"n\" align=\"right\">12345</td><td class=\"n\">1234567890123</td><p>123456</p>")
            << QStringLiteral(
                   "<td class=\"n\" align=\"right\">12345</td><td class=\"n\">1234567890 123</td><p>123456</p>");
    }

    void a_long_run_of_digits_is_grouped_where_it_may_break()
    {
        QFETCH(QString, html);
        QFETCH(QString, grouped);
        QCOMPARE(kvadrik::ui::groupLongNumbers(html, 11, 6), grouped);
    }

    void a_table_that_fits_is_left_as_it_is()
    {
        Paper paper(determinantHtml(4, 6));
        PageFit fit(paper.document, &paper.writer);
        // Checks the premise: with a table wider than the page, the test would be about something
        // else.
        QVERIFY(fit.widest() < paper.width());
        fit.fit(paper.width());
        QCOMPARE(topTables(paper.document).size(), std::size_t(1));
        QCOMPARE(pointSizeIn(innerTable(topTables(paper.document).front())), 10.0);
    }

    void a_table_a_little_too_wide_is_set_smaller()
    {
        Paper paper(determinantHtml(6, 12));
        PageFit measured(paper.document, &paper.writer);
        QVERIFY(measured.widest() > paper.width());
        // Together with the check above, this puts the table in the range where shrinking alone is
        // enough: too wide at full size, narrow enough at the smallest scale.
        QVERIFY(measured.widest() * kvadrik::ui::kMinimumScale < paper.width());
        measured.fit(paper.width());
        QCOMPARE(topTables(paper.document).size(), std::size_t(1));
        const double size = pointSizeIn(innerTable(topTables(paper.document).front()));
        QVERIFY2(size < 10 && size >= 7, qPrintable(QString::number(size)));
        // A new PageFit measures the document as it stands after the change.
        QVERIFY(PageFit(paper.document, &paper.writer).widest() <= paper.width());
    }

    void a_matrix_too_wide_at_the_smallest_size_is_cut_into_blocks_of_columns()
    {
        Paper paper(determinantHtml(18, 17));
        PageFit measured(paper.document, &paper.writer);
        QVERIFY(measured.widest() * kvadrik::ui::kMinimumScale > paper.width());
        measured.fit(paper.width());
        const std::vector<QTextTable*> blocks = topTables(paper.document);
        QVERIFY(blocks.size() > 1);
        // The blocks' columns must add up to the original 18, so a column dropped or repeated at a
        // cut shows here.
        int columns = 0;
        for (QTextTable* block : blocks) {
            QTextTable* matrix = innerTable(block);
            // Ends the test before a null matrix is used; on the first pass it also covers
            // blocks.front(), which the size comparison below relies on.
            QVERIFY(matrix);
            QCOMPARE(matrix->rows(), 3);
            columns += matrix->columns();
            QCOMPARE(pointSizeIn(matrix), pointSizeIn(innerTable(blocks.front())));
        }
        QCOMPARE(columns, 18);
        const QString text = paper.document.toPlainText();
        QVERIFY2(text.contains(QStringLiteral("Матрица не помещается на странице по ширине")), qPrintable(text));
        // "Δ =" stands before the first block only; every entry is whole.
        QCOMPARE(text.count(QStringLiteral("Δ =")), 1);
        QVERIFY(text.contains(QString(17, u'9')));
        QVERIFY(PageFit(paper.document, &paper.writer).widest() <= paper.width());
    }

    void a_column_too_wide_alone_wraps_its_numbers_within_the_page()
    {
        // At 300 digits a single column is wider than the page, so cutting cannot help by itself.
        // Grouping works on the HTML, before the document is built, and gives the lines places to
        // break.
        Paper paper(kvadrik::ui::groupLongNumbers(determinantHtml(18, 300), 60, 21));
        PageFit measured(paper.document, &paper.writer);
        measured.fit(paper.width());
        QVERIFY(topTables(paper.document).size() > 1);
        // The layout must use the writer's metrics, or its width could not be compared with the
        // page's.
        paper.document.documentLayout()->setPaintDevice(&paper.writer);
        paper.document.setTextWidth(paper.width());
        QVERIFY(paper.document.idealWidth() <= paper.width());
    }

    void the_18x18_of_15_digit_entries_by_gauss_is_readable_on_paper()
    {
        kvadrik::exact::SquareJob job;
        job.rows = fifteenDigits();
        job.method.kind = kvadrik::exact::MethodKind::Gauss;
        job.context.separator = ",";
        const kvadrik::exact::SquareSolution solved = kvadrik::exact::SolveSquare(job, {});
        QVERIFY(solved.solution);
        kvadrik::ui::ValueLines values;
        values.exact = QString::fromStdString(solved.report->exact);
        values.context.separator = ",";
        values.context.cells = job.rows;
        const kvadrik::ui::ExportDocument document = kvadrik::ui::prepareExport(*solved.solution, values);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("18.pdf"));
        QString error;
        QCOMPARE(kvadrik::ui::saveSolution(path, document, {}, error), kvadrik::ui::SaveOutcome::Saved);

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Skipped only here, so solving and saving are still tested where the tool is absent.
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        QProcess extract;
        extract.start(pdftotext, {path, QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(60000));
        const QString text = QString::fromUtf8(extract.readAllStandardOutput());
        const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
        // Pages full of text: it took 1095 pages with one digit on a line,
        // a few dozen characters a page.
        qsizetype characters = 0;
        // Runs of white space count as one character, so the spacing of the layout cannot pass for
        // text.
        for (const QString& page : pages)
            characters += page.simplified().size();
        QVERIFY2(characters / pages.size() > 1500,
                 qPrintable(QStringLiteral("%1 pages, %2 characters").arg(pages.size()).arg(characters)));
        // Every entry of the matrix whole, on one line.
        for (const auto& row : job.rows)
            for (const std::string& cell : row) {
                // The document prints U+2212 for a minus, while the job's input has a hyphen.
                const QString entry = QString::fromStdString(cell).replace(u'-', QChar(0x2212));
                QVERIFY2(text.contains(entry), qPrintable(entry));
            }
        // No line of a lone digit but the page numbers 1 to 9 (and the
        // zeros of the matrices, each a cell of its own).
        QStringList lone;
        // Form feeds split too, or the last line of a page would join the first of the next.
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
            if (line.trimmed().size() == 1 && line.trimmed().front().isDigit() && line.trimmed() != u"0")
                lone << line.trimmed();
        QVERIFY2(lone.size() <= 9, qPrintable(lone.join(u' ')));
        // The sentence that tells of the blocks is never the foot of a page:
        // the matrix it leads to starts on its page.
        static const QRegularExpression kEntry(QStringLiteral("\\n\u2212?\\d{5,}"));
        int sentences = 0;
        for (const QString& page : pages) {
            const qsizetype at = page.indexOf(QStringLiteral("Матрица не помещается"));
            if (at < 0)
                continue;
            ++sentences;
            // The search starts at the sentence, so entries of a matrix higher on the page do not
            // count.
            QVERIFY2(page.mid(at).contains(kEntry), qPrintable(page.mid(at)));
        }
        // Without a single sentence found, the loop above would have checked nothing.
        QVERIFY(sentences > 0);
    }
};

KVADRIK_UI_TEST_MAIN(PaperTest)
#include "paper_test.moc"
