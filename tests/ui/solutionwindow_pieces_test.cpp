// The screen's document read off the GUI thread and taken into the view in
// pieces: the pieces make the whole document, the window's event loop turns
// while a long one comes in, and shortened numbers hold together on a line.
#include <thread>

#include <QPushButton>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QThread>
#include <QTimer>

#include "core/decimalseparator.h"
#include "tests/ui/solutionfixture.h"
#include "tests/ui/uitestmain.h"
#include "ui/solution/screendocument.h"

using kvadrik::ui::PreparedDocument;

namespace {

// Paragraphs and tables, some of them nested, as the core writes them.
QString longHtml()
{
    // Each of the 300 rounds adds a paragraph and a table with a 5 × 5 table nested in it. A cell
    // holds i * 100 + r * 10 + c, so round 2, row 3, column 4 gives 234. As r * 10 + c is at most
    // 44, no two cells are alike, and a piece lost, repeated or out of order shows up when the
    // texts are compared.
    QString html = QStringLiteral("<h2>Заголовок</h2>");
    for (int i = 0; i < 300; ++i) {
        html += QStringLiteral("<p>Строка %1: прибавим к ней первую, умноженную на 2.</p>").arg(i);
        html += QStringLiteral("<table><tr><td>Δ =</td><td><table>");
        for (int r = 0; r < 5; ++r) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < 5; ++c)
                html += QStringLiteral("<td class=\"n\">%1</td>").arg(i * 100 + r * 10 + c);
            html += QStringLiteral("</tr>");
        }
        html += QStringLiteral("</table></td></tr></table>");
    }
    return html + QStringLiteral("<p><b>Ответ: Δ = 0.</b></p>");
}

// childFrames() gives the direct children of the root frame, so a table nested in a cell is not
// counted. The cast picks out the tables, since other frames can be children as well.
int topTables(const QTextDocument& document)
{
    int tables = 0;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        tables += qobject_cast<QTextTable*>(frame) ? 1 : 0;
    return tables;
}

// An 18 × 18 of entries −9 … 9.
QStringList eighteen()
{
    // The remainder by 19 lies in 0 … 18, and taking 9 away centres it on zero: i = 0 gives −9, i
    // = 1 gives 37 % 19 − 9 = 9. The term i / 18 * 11 shifts each further line of 18, so i = 18
    // gives 677 % 19 − 9 = 3 and the lines do not repeat one another in step.
    QStringList cells;
    for (int i = 0; i < 18 * 18; ++i)
        cells << QString::number((i * 37 + i / 18 * 11) % 19 - 9);
    return cells;
}

} // namespace

// The first tests call the document functions directly and compare the outcome with what
// QTextDocument::setHtml makes of the same HTML. The long-document test goes through the whole
// window instead, and the last one checks a plain string function.
class SolutionWindowPiecesTest : public kvadrik::testing::SolutionFixture {
    Q_OBJECT

private slots:
    void initTestCase() { kvadrik::setDecimalSeparator(","); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeAll(); }

    void the_pieces_read_on_another_thread_make_the_whole_document()
    {
        const QString html = longHtml();
        std::unique_ptr<PreparedDocument> prepared;
        // Preparing on a second thread is the point of the test; join() makes the result complete
        // and visible here before it is touched.
        std::thread reader([&] { prepared = std::make_unique<PreparedDocument>(html, QFont()); });
        reader.join();
        QVERIFY(prepared->pieces() > 10);

        std::unique_ptr<QTextDocument> view = kvadrik::ui::newScreenDocument(QFont());
        for (int i = 0; i < prepared->pieces(); ++i) {
            const std::unique_ptr<QTextDocument> piece = prepared->take(i);
            QVERIFY(piece);
            // A QTextDocument is a QObject and belongs to one thread. It must belong to this one
            // by the time it is handed over, although it was read on another.
            QCOMPARE(piece->thread(), QThread::currentThread());
            // A piece is a few paragraphs and tables, never the document.
            QVERIFY(piece->characterCount() < 3 * kvadrik::ui::kPieceCharacters);
            kvadrik::ui::appendPiece(*view, *piece);
        }
        // take() hands a piece over once: asking for the same index again yields null.
        QVERIFY(!prepared->take(0));
        QTextDocument whole;
        whole.setHtml(html);
        // Both sides are trimmed, so blank paragraphs at either end do not count as a difference.
        QCOMPARE(view->toPlainText().trimmed(), whole.toPlainText().trimmed());
        // Plain text does not tell a table from paragraphs, so the tables are counted as well.
        QCOMPARE(topTables(*view), topTables(whole));
    }

    // A piece starts a paragraph of its own, whether the document ends in
    // a paragraph with text or in a table: the two make what the whole
    // document's HTML makes.
    void a_piece_never_runs_on_in_the_last_paragraph_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("piece");
        QTest::newRow("after a paragraph") << "<p>Δ = 86</p>"
                                           << "<p>Ответ: Δ = 86.</p>";
        QTest::newRow("after a table") << "<p>Δ =</p><table><tr><td>1</td></tr></table>"
                                       << "<p>Итак</p>";
        QTest::newRow("into an empty document") << ""
                                                << "<p>Итак</p>";
    }

    // The earlier content goes in through appendPiece too, as it would in the window, and the view
    // is then compared with one setHtml() of both strings joined.
    void a_piece_never_runs_on_in_the_last_paragraph()
    {
        QFETCH(QString, before);
        QFETCH(QString, piece);
        std::unique_ptr<QTextDocument> view = kvadrik::ui::newScreenDocument(QFont());
        if (!before.isEmpty()) {
            QTextDocument first;
            first.setHtml(before);
            kvadrik::ui::appendPiece(*view, first);
        }
        QTextDocument next;
        next.setHtml(piece);
        kvadrik::ui::appendPiece(*view, next);
        QTextDocument whole;
        whole.setHtml(before + piece);
        QCOMPARE(view->toPlainText().trimmed(), whole.toPlainText().trimmed());
        if (!before.isEmpty())
            QVERIFY(view->toPlainText().contains(u'\n' + next.toPlainText().trimmed()));
    }

    void a_long_document_comes_in_while_the_event_loop_turns()
    {
        kvadrik::testing::fillSquare(*form, 18, eighteen());
        form->Button1->click();
        form->actSolution->trigger();
        QVERIFY(solved());
        // Expansion along a row: the longest of the screen's documents.
        chooseMethod(QStringLiteral("Разложение по строке"), 1);
        // Counts the turns of the event loop that fall between the first piece and the end of the
        // work. piecesFed() is a running total, hence the starting value kept beside it.
        int turnsWhileComing = 0;
        int fedBefore = window()->piecesFed();
        QTimer turn;
        // A timer with interval 0 fires whenever the loop has nothing else waiting, so each
        // timeout stands for one turn of the loop.
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, [&] {
            if (window()->piecesFed() > fedBefore && window()->computing())
                ++turnsWhileComing;
        });
        turn.start();
        QVERIFY(solved());
        turn.stop();
        // With a single piece there would be no gap between pieces for the loop to turn in, and
        // the next check would mean nothing.
        QVERIFY2(window()->piecesFed() - fedBefore > 1, qPrintable(QString::number(window()->piecesFed())));
        QVERIFY2(turnsWhileComing > 0, "the event loop did not turn while the pieces came in");
        // All of it came: the answer is its last line.
        QVERIFY(window()->document->toPlainText().trimmed().split(u'\n').back().startsWith(QStringLiteral("Ответ")));
    }

    void a_shortened_number_is_held_on_one_line_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("held");
        // U+2060, the word joiner, on both sides of the ellipsis forbids a break there, and U+00A0
        // replaces the plain spaces before and inside the brackets. The number and its count of
        // digits then move to the next line together.
        QTest::newRow("in a sentence") << QStringLiteral("<p>Точное значение: 4,742…5290 (41 цифра)</p>")
                                       << QStringLiteral(
                                              "<p>Точное значение: 4,742\u2060…\u20605290\u00a0(41\u00a0цифра)</p>");
        QTest::newRow("negative, in a cell") << QStringLiteral("<td>−1234…98 (120 цифр)</td>")
                                             << QStringLiteral("<td>−1234\u2060…\u206098\u00a0(120\u00a0цифр)</td>");
        // Brackets alone are not enough to be changed: without a shortened number the HTML comes
        // back as it was.
        QTest::newRow("no shortened number")
            << QStringLiteral("<p>Итак, Δ = 5 (пять).</p>") << QStringLiteral("<p>Итак, Δ = 5 (пять).</p>");
    }

    void a_shortened_number_is_held_on_one_line()
    {
        QFETCH(QString, html);
        QFETCH(QString, held);
        QCOMPARE(kvadrik::ui::keepNumbersWhole(html), held);
    }
};

KVADRIK_UI_TEST_MAIN(SolutionWindowPiecesTest)
#include "solutionwindow_pieces_test.moc"
