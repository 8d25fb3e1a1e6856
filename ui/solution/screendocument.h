// The screen's document of a solution, read off the GUI thread and handed
// to the view in pieces. Reading the HTML of a long solution into a
// QTextDocument, and laying it out, takes the GUI thread a good part of a
// second at once; the job cuts it into pieces of a few paragraphs or one
// table each and reads them, and the window adds them to its view a few per
// turn of the event loop, each laid out as it comes.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <QFont>
#include <QString>

class QTextDocument;

namespace kvadrik::ui {

// Numbers held together on one line: the shortened number "4,742…5290
// (41 цифра)" breaks neither after "…" nor before its parenthesis (the view
// may still put the whole of it on the next line).
QString keepNumbersWhole(const QString& html);

// Characters of text of a piece (about a quarter of its HTML), past which
// the next paragraph or table starts a new one.
inline constexpr int kPieceCharacters = 1500;

class PreparedDocument {
public:
    // On any thread: reads html with the screen's style sheet and the view's
    // font, and cuts it. The pieces belong to no thread until taken.
    PreparedDocument(const QString& html, const QFont& font);
    ~PreparedDocument();
    PreparedDocument(const PreparedDocument&) = delete;
    PreparedDocument& operator=(const PreparedDocument&) = delete;

    int pieces() const { return static_cast<int>(pieces_.size()); }
    // On the thread that shows it, once each: the piece, now of that thread;
    // nullptr when it was taken already.
    std::unique_ptr<QTextDocument> take(int piece);

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<QTextDocument>> pieces_;
};

// The empty document a view starts from before the pieces come.
std::unique_ptr<QTextDocument> newScreenDocument(const QFont& font);

// Adds the piece at the end of document.
void appendPiece(QTextDocument& document, const QTextDocument& piece);

} // namespace kvadrik::ui
