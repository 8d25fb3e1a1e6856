// Pastes into the grid: an ordinary paste goes into the cell editor's text,
// a block (text with a tab or a line break) fills the cells from the current
// one rightwards and downwards, raising the order when it reaches beyond the
// square. No cell is made longer than kMaxCellBytes by a paste. Files are
// written into the grid by the same block writer (tform1_file.cpp).
#include "tform1.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "controls/spinedit.h"
#include "controls/stringgrid.h"
#include "matrixtext.h"

using kvadrik::ui::MatrixText;
using kvadrik::ui::StringGrid;

namespace {

// What a cell may hold after a paste: far more than any number needs, and
// little enough that drawing and editing it stay quick. Typing is not bounded.
constexpr qsizetype kMaxCellBytes = 64 * 1024;

const char kErrorCaption[] = "Ошибка!";
// The block writer serves pastes and opened files alike.
const char kBlockCaption[] = "Kvadrik";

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

bool isBlock(QStringView text)
{
    return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

void TForm1::gridPaste(const QString& text, bool& handled)
{
    handled = true;
    if (isBlock(text)) {
        pasteBlock(text);
        return;
    }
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

// The block is read as kvadrik-cli reads its input and written from the
// current cell on, in one step. A block that reaches beyond the square raises
// the order through the order box, as a wheel step does.
void TForm1::pasteBlock(const QString& text)
{
    const MatrixText block = kvadrik::ui::readMatrixText(text);
    if (!block.problem.isEmpty()) {
        showMessageBox(("Текст не вставлен: " + block.problem + ".").toStdString(), kErrorCaption);
        return;
    }
    if (refuseLongCell(block.longestCellBytes))
        return;
    const int col = grid->col();
    const int row = grid->row();
    const qint64 reach = std::max(col + block.colCount, row + block.rowCount);
    if (reach > order())
        spnOrder->setValue(reach);
    writeBlock(col, row, block, false);
}

// Writes block with its top-left cell at (col, row), in one step; with
// emptySquare, every other cell of the square is emptied as well. What lies
// beyond the square stays stored outside it, as after any lowering of the
// order, up to the grid's largest size; a box says how much that is.
void TForm1::writeBlock(int col, int row, const MatrixText& block, bool emptySquare)
{
    const int n = order();
    QList<QStringList> rows = block.rows;
    if (emptySquare) {
        const qsizetype width = std::max<qsizetype>(n, rows.isEmpty() ? 0 : rows.first().size());
        rows.resize(std::max<qsizetype>(n, rows.size()));
        for (QStringList& cells : rows)
            cells.resize(width);
    }
    grid->setCells(col, row, rows);

    const qint64 rowsOut = std::max<qint64>(0, row + block.rowCount - n);
    const qint64 colsOut = std::max<qint64>(0, col + block.colCount - n);
    if (rowsOut == 0 && colsOut == 0)
        return;
    QString message = QString::fromUtf8("Не поместилось в матрицу %1 × %1: строк — %2, "
                                        "столбцов — %3. Они хранятся за её пределами.")
                          .arg(n)
                          .arg(rowsOut)
                          .arg(colsOut);
    if (row + block.rowCount > StringGrid::kMaxCount || col + block.colCount > StringGrid::kMaxCount)
        message += QString::fromUtf8(" Дальше %1-й строки и %1-го столбца ничего не сохранено.")
                       .arg(StringGrid::kMaxCount);
    showMessageBox(message.toStdString(), kBlockCaption);
}
