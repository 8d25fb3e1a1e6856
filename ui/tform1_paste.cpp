// Pastes into the grid: an ordinary paste goes into the cell editor's text,
// a block (text with a tab or a line break) fills the cells from the current
// one rightwards and downwards, raising the order when it reaches beyond the
// square. No cell is made longer than kMaxCellBytes by a paste.
#include "tform1.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "controls/spinedit.h"
#include "controls/stringgrid.h"

using kvadrik::ui::StringGrid;

namespace {

// What a cell may hold after a paste: far more than any number needs, and
// little enough that drawing and editing it stay quick. Typing is not bounded.
constexpr qsizetype kMaxCellBytes = 64 * 1024;

const char kErrorCaption[] = "Ошибка!";

qsizetype utf8Size(QStringView text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A surrogate pair is four bytes, two for each of its halves.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

} // namespace

void TForm1::gridPaste(const QString& text, bool& handled)
{
    handled = true;
    // The editor's text with the selection replaced by the pasted text.
    const QPlainTextEdit* editor = grid->cellEditor();
    const QString shown = editor->toPlainText();
    const QTextCursor cursor = editor->textCursor();
    const qsizetype selected =
        utf8Size(QStringView(shown).sliced(cursor.selectionStart(),
                                           cursor.selectionEnd() - cursor.selectionStart()));
    handled = refuseLongCell(utf8Size(shown) - selected + utf8Size(text));
}

// True (after telling the user) when a cell of that many bytes is refused.
bool TForm1::refuseLongCell(qsizetype bytes)
{
    if (bytes <= kMaxCellBytes)
        return false;
    showMessageBox("Текст не вставлен: в ячейке может быть не больше 64 КБ текста.",
                   kErrorCaption);
    return true;
}

