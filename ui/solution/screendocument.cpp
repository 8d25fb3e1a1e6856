// The screen's document, read where the job runs and cut into pieces.
#include "ui/solution/screendocument.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QThread>

#include "ui/solution/solutionhtml.h"

namespace kvadrik::ui {

QString keepNumbersWhole(const QString& html)
{
    // A word joiner on either side of "…", a no-break space before "(".
    static const QRegularExpression kShortened(
        QStringLiteral("(\\d)\u2026(\\d+) \\((\\d+) ([^)<]*)\\)"));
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

PreparedDocument::PreparedDocument(const QString& html, const QFont& font)
{
    const std::unique_ptr<QTextDocument> whole = newScreenDocument(font);
    whole->setHtml(html);
    const int end = whole->characterCount() - 1;
    int start = 0;
    const auto cut = [&](int upTo) {
        QTextCursor range(whole.get());
        range.setPosition(start);
        range.setPosition(std::min(upTo, end), QTextCursor::KeepAnchor);
        std::unique_ptr<QTextDocument> piece = newScreenDocument(font);
        QTextCursor(piece.get()).insertFragment(QTextDocumentFragment(range));
        piece->moveToThread(nullptr);
        pieces_.push_back(std::move(piece));
        start = upTo;
    };
    // The root frame's children in order: paragraphs and whole tables.
    for (auto it = whole->rootFrame()->begin(); !it.atEnd(); ++it) {
        const int itemEnd = it.currentFrame() ? it.currentFrame()->lastPosition() + 1
                                              : it.currentBlock().position() + it.currentBlock().length();
        if (itemEnd - start >= kPieceCharacters && itemEnd < end)
            cut(itemEnd);
    }
    if (start < end || pieces_.empty())
        cut(end);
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
    end.insertFragment(QTextDocumentFragment(&piece));
}

} // namespace kvadrik::ui
