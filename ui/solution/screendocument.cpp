// The screen's document, read where the job runs and cut into pieces.
#include "ui/solution/screendocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QThread>

#include "ui/solution/solutionhtml.h"

namespace kvadrik::ui {

QString keepNumbersWhole(const QString& html)
{
    // A word joiner on either side of "…", a no-break space before "(".
    static const QRegularExpression kShortened(QStringLiteral("(\\d)\u2026(\\d+) \\((\\d+) ([^)<]*)\\)"));
    QString out = html;
    out.replace(kShortened, QStringLiteral("\\1\u2060\u2026\u2060\\2\u00a0(\\3\u00a0\\4)"));
    return out;
}

std::unique_ptr<QTextDocument> newScreenDocument(const QFont& font)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font);
    document->setDefaultStyleSheet(screenStyleSheet());
    return document;
}

namespace {

// The HTML cut between its paragraphs and tables, outside every table: each
// piece closes the indentations (<div>) open at its end, and the next opens
// them again.
std::vector<QString> htmlPieces(const QString& html, qsizetype length)
{
    std::vector<QString> pieces;
    QStringList open; // the <div ...> tags open here
    QString reopened;
    qsizetype start = 0;
    int tables = 0;
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        const QStringView tag = QStringView(html).mid(at);
        const qsizetype close = html.indexOf(u'>', at);
        if (close < 0)
            break;
        bool boundary = false;
        if (tag.startsWith(u"<table"))
            ++tables;
        else if (tag.startsWith(u"</table>"))
            boundary = --tables == 0;
        else if (tables == 0 && tag.startsWith(u"<div")) {
            open << html.mid(at, close - at + 1);
            boundary = false;
        } else if (tables == 0 && tag.startsWith(u"</div>")) {
            if (!open.isEmpty())
                open.removeLast();
            boundary = true;
        } else if (tables == 0)
            boundary = tag.startsWith(u"</p>") || tag.startsWith(u"</h2>") || tag.startsWith(u"</h3>");
        const qsizetype end = close + 1;
        if (boundary && end - start >= length && end < html.size()) {
            pieces.push_back(reopened + html.mid(start, end - start) + QStringLiteral("</div>").repeated(open.size()));
            reopened = open.join(QString());
            start = end;
        }
        at = close;
    }
    pieces.push_back(reopened + html.mid(start));
    return pieces;
}

} // namespace

PreparedDocument::PreparedDocument(const QString& html, const QFont& font)
{
    for (const QString& part : htmlPieces(html, qsizetype(kPieceCharacters) * 4)) {
        std::unique_ptr<QTextDocument> piece = newScreenDocument(font);
        piece->setHtml(part);
        piece->moveToThread(nullptr);
        pieces_.push_back(std::move(piece));
    }
}

PreparedDocument::~PreparedDocument() = default;

std::unique_ptr<QTextDocument> PreparedDocument::take(int piece)
{
    const std::lock_guard lock(mutex_);
    if (piece < 0 || piece >= pieces() || !pieces_[std::size_t(piece)])
        return nullptr;
    std::unique_ptr<QTextDocument> taken = std::move(pieces_[std::size_t(piece)]);
    taken->moveToThread(QThread::currentThread());
    return taken;
}

void appendPiece(QTextDocument& document, const QTextDocument& piece)
{
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    // After a table the document has an empty paragraph that the piece's
    // first one would take the place of: the whole document has both.
    // After a paragraph that has text, the piece starts a paragraph of its
    // own rather than running on in that one.
    const QTextBlock last = end.block();
    if (!last.text().isEmpty()
        || (last.previous().isValid() && QTextCursor(last.previous()).currentFrame() != document.rootFrame()))
        end.insertBlock(last.blockFormat(), last.charFormat());
    // The piece's first paragraph goes into the document's last, empty one,
    // and takes its own format there (the indentation of a minor).
    const int at = end.position();
    end.insertFragment(QTextDocumentFragment(&piece));
    QTextCursor first(&document);
    first.setPosition(at);
    first.setBlockFormat(piece.begin().blockFormat());
}

} // namespace kvadrik::ui
