// A piece of the solution's document read back as text: the shapes the
// document is made of (a matrix, a stacked fraction, a raised index, an
// equation beside its matrix) by hand, and a real solution's document as the
// window shows it, whole and in part.
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include "core/decimalseparator.h"
#include "core/exact/exactdeterminant.h"
#include "core/exact/exactnumber.h"
#include "core/exact/solution/solution.h"
#include "tests/ui/uitestmain.h"
#include "ui/solution/selectiontext.h"
#include "ui/solution/solutionhtml.h"

using kvadrik::ui::readableText;

namespace {

const QString kMatrix = QStringLiteral("<table><tr><td style=\"border-left:1px solid #000\">1</td><td>−2</td>"
                                       "<td style=\"border-right:1px solid #000\">3</td></tr>"
                                       "<tr><td>4</td><td>5</td><td>6</td></tr></table>");

// As the document stacks −3/4: the sign beside a numerator over a line.
const QString kFraction =
    QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td rowspan=\"2\">−</td>"
                   "<td style=\"border-bottom:1px solid #000\">3</td></tr><tr><td>4</td></tr></table>");

QString textOf(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return readableText(document);
}

kvadrik::exact::RationalMatrix matrixOf(const QList<QStringList>& rows)
{
    std::vector<std::vector<kvadrik::exact::Decimal>> square;
    for (const QStringList& row : rows) {
        square.emplace_back();
        for (const QString& text : row)
            square.back().push_back(*kvadrik::exact::ParseExactNumber(text.toStdString()));
    }
    return kvadrik::exact::toRationalMatrix(square);
}

// The first table of that many rows, depth first.
const QTextTable* firstTableOf(const QTextFrame* frame, int rows)
{
    for (const QTextFrame* child : frame->childFrames()) {
        const auto* table = qobject_cast<const QTextTable*>(child);
        if (table && table->rows() == rows)
            return table;
        if (const QTextTable* inner = firstTableOf(child, rows))
            return inner;
    }
    return nullptr;
}

} // namespace

class SelectionTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }

    void the_shapes_of_the_document_read_as_lines_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("a matrix: its rows, the cells between tabs") << kMatrix << "1\t−2\t3\n4\t5\t6";
        QTest::newRow("a stacked fraction in a matrix")
            << QStringLiteral("<table><tr><td>%1</td><td>2</td></tr><tr><td>0</td><td>1</td></tr></table>")
                   .arg(kFraction)
            << "−3/4\t2\n0\t1";
        QTest::newRow("a fraction without a sign")
            << QStringLiteral("<table><tr><td style=\"border-bottom:1px solid #000\">5</td></tr>"
                              "<tr><td>8</td></tr></table>")
            << "5/8";
        QTest::newRow("an equation: its left side, then the matrix")
            << QStringLiteral("<table><tr><td>Δ&nbsp;=</td><td>3&nbsp;·</td><td>%1</td></tr></table>").arg(kMatrix)
            << "Δ = 3 ·\n1\t−2\t3\n4\t5\t6";
        QTest::newRow("raised indices, one character or more")
            << QStringLiteral("<p>a<sub>12</sub>·(−1)<sup>1+2</sup>·M<sub>12</sub> + x<sup>2</sup></p>")
            << "a12·(−1)^(1+2)·M12 + x^2";
        QTest::newRow("paragraphs and line breaks are lines, empty ones dropped")
            << QStringLiteral("<p>Первая.<br>Вторая.</p><p></p><p>Третья.</p>") << "Первая.\nВторая.\nТретья.";
        QTest::newRow("layout around layout: the diagram of a rule")
            << QStringLiteral("<table><tr><td>%1<p>+1·5 = 5</p></td><td>%1<p>+2·6 = 12</p></td></tr></table>")
                   .arg(kMatrix)
            << "1\t−2\t3\n4\t5\t6\n+1·5 = 5\n1\t−2\t3\n4\t5\t6\n+2·6 = 12";
    }

    void the_shapes_of_the_document_read_as_lines()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(textOf(html), text);
    }

    void a_solutions_document_reads_with_its_matrices_as_rows()
    {
        const auto m = matrixOf({{"1", "0,25", "2"}, {"0,5", "-1", "3"}, {"2", "1", "0,75"}});
        const kvadrik::exact::Solution solution = kvadrik::exact::Solve(m, {kvadrik::exact::MethodKind::Row, 1});
        QTextDocument document;
        document.setDefaultStyleSheet(kvadrik::ui::screenStyleSheet());
        document.setHtml(kvadrik::ui::solutionHtml(solution, {}, {}));
        const QString text = readableText(document);
        // The matrix row by row.
        QVERIFY2(text.contains(QStringLiteral("1\t0.25\t2\n0.5\t−1\t3\n2\t1\t0.75")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("(−1)^(i+j)")), qPrintable(text));
        // No entry of a matrix alone on a line, as Qt's plain text has it.
        const QStringList lines = text.split(u'\n');
        QVERIFY(!lines.contains(QStringLiteral("0.25")));
        QVERIFY(document.toPlainText().split(u'\n').contains(QStringLiteral("3")));

        // A part: from the start into the second row of the first matrix
        // (the "0.5"), as a mouse drags. Qt takes the table it ends in
        // whole; it reads as the rows of the matrix all the same.
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::Start);
        const QTextTable* matrix = firstTableOf(document.rootFrame(), 3);
        QVERIFY(matrix);
        cursor.setPosition(matrix->cellAt(1, 0).firstCursorPosition().position(), QTextCursor::KeepAnchor);
        QCOMPARE(readableText(cursor.selection()), lines.mid(0, 5).join(u'\n'));
    }
};

KVADRIK_UI_TEST_MAIN(SelectionTextTest)
#include "selectiontext_test.moc"
