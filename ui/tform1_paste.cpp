// Pastes into the grid: an ordinary paste goes into the cell editor's text,
// a block (text with a tab or a line break) fills the cells from the current
// one rightwards and downwards, raising the order when it reaches beyond the
// square. No cell is made longer than kMaxCellBytes by a paste, and a text
// that came as no valid UTF-8 is not pasted at all. Files are written into
// the grid by the same block writer (tform1_file.cpp).
#include "ui/tform1.h"

#include <algorithm>
#include <string_view>

#include <QPlainTextEdit>
#include <QTextCursor>

#include "core/sheetops.h"
#include "core/terminaltext.h"
#include "core/utf8.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/matrixtext.h"

using kvadrik::ui::kMaxCellBytes;
using kvadrik::ui::MatrixText;

namespace {

const char kErrorCaption[] = "Ошибка!";
// The block writer serves pastes and opened files alike.
const char kBlockCaption[] = "Kvadrik";

// How many cells that are no number a box names by place.
constexpr int kMaxNamedCells = 10;
// How much of such a cell's text it quotes.
constexpr std::size_t kMaxQuotedChars = 24;

qsizetype utf8Size(QStringView text)
{
    return qsizetype(kvadrik::utf8Size(std::u16string_view(text.utf16(), std::size_t(text.size()))));
}

bool isBlock(QStringView text)
{
    return text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r');
}

// The line (from 1) of the first character that the conversion of the
// clipboard's bytes put in place of bytes that were no UTF-8; 0 for none.
qsizetype lineOfUnreadable(QStringView text)
{
    const qsizetype at = text.indexOf(QChar::ReplacementCharacter);
    if (at < 0)
        return 0;
    qsizetype line = 1;
    for (qsizetype i = 0; i < at; ++i)
        if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= at || text[i + 1] != u'\n')))
            ++line;
    return line;
}

// A cell's text as a box quotes it: written out as the programs' messages
// write what they repeat (a line break as \x0A), a long text cut.
QString quoted(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return QString::fromUtf8("«%1»").arg(QString::fromStdString(
        kvadrik::terminalText(std::string_view(bytes.constData(), std::size_t(bytes.size())), kMaxQuotedChars)));
}

bool isNumber(const QString& text)
{
    std::string filtered = text.toStdString();
    kvadrik::FilterEditText(filtered);
    return !filtered.empty();
}

// "строк — 2, столбцов — 3", leaving out a count of 0.
QString rowsAndColumns(qint64 rows, qint64 cols)
{
    QStringList parts;
    if (rows > 0)
        parts << QString::fromUtf8("строк — %1").arg(rows);
    if (cols > 0)
        parts << QString::fromUtf8("столбцов — %1").arg(cols);
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Every paste into the cell editor: a block fills cells, other text is checked.
void TForm1::gridPaste(const QString& text, bool& handled)
{
    handled = true;
    // A paste of either kind ends what the last block paste left to undo.
    forgetPaste();
    if (const qsizetype line = lineOfUnreadable(text); line > 0) {
        showMessageBox(
            QString::fromUtf8("Текст не вставлен: он не в кодировке UTF-8 (строка %1).").arg(line).toStdString(),
            kErrorCaption);
        return;
    }
    if (isBlock(text)) {
        pasteBlock(text);
        return;
    }
    // The editor's text with the selection replaced by the pasted text.
    const QPlainTextEdit* editor = grid->cellEditor();
    const QString shown = editor->toPlainText();
    const QTextCursor cursor = editor->textCursor();
    const qsizetype selected =
        utf8Size(QStringView(shown).sliced(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()));
    handled = refuseLongCell(utf8Size(shown) - selected + utf8Size(text));
}

// True (after telling the user) when a cell of that many bytes is refused.
bool TForm1::refuseLongCell(qsizetype bytes)
{
    if (bytes <= kMaxCellBytes)
        return false;
    showMessageBox(QString::fromUtf8("Текст не вставлен: в ячейке может быть не больше %1 текста.")
                       .arg(kvadrik::ui::sizeText(kMaxCellBytes))
                       .toStdString(),
                   kErrorCaption);
    return true;
}

// The block is read by the shared reader with blank lines inside it kept as
// empty rows (a file skips them, and its comments), and written from the
// current cell on, in one step, which Ctrl+Z can take back. A block that
// reaches beyond the square raises the order through the order box, as a
// wheel step does.
void TForm1::pasteBlock(const QString& text)
{
    const MatrixText block = kvadrik::ui::readMatrixText(text);
    if (!block.problem.isEmpty()) {
        showMessageBox(("Текст не вставлен: " + block.problem + ".").toStdString(), kErrorCaption);
        return;
    }
    if (refuseLongCell(block.longestCellBytes))
        return;
    const PasteUndo before = pasteUndoPoint();
    const int col = grid->col();
    const int row = grid->row();
    const qint64 reach = std::max(col + block.colCount, row + block.rowCount);
    if (reach > order())
        spnOrder->setValue(reach);
    writeBlock(col, row, block, false);
    rememberPaste(before);
}

// Writes block with its top-left cell at (col, row), in one step; with
// emptySquare, every other cell of the square is emptied as well. What lies
// beyond the square stays stored outside it, as after any lowering of the
// order, up to the grid's largest size. One box says how much lies outside,
// and names the written cells in the square that hold no number, before any
// check empties them.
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

    QStringList paragraphs;
    const qint64 rowsOut = std::max<qint64>(0, row + block.rowCount - n);
    const qint64 colsOut = std::max<qint64>(0, col + block.colCount - n);
    if (rowsOut > 0 || colsOut > 0) {
        const qint64 most = grid->maxCount();
        const qint64 rowsLost = std::max<qint64>(0, row + block.rowCount - most);
        const qint64 colsLost = std::max<qint64>(0, col + block.colCount - most);
        QString message =
            QString::fromUtf8("Не поместилось в матрицу %1 × %1: %2.").arg(n).arg(rowsAndColumns(rowsOut, colsOut));
        if (rowsLost == 0 && colsLost == 0)
            message += QString::fromUtf8(" Они хранятся за её пределами.");
        else
            message += QString::fromUtf8(" За её пределами хранятся: %1. Дальше %2-й строки и %2-го "
                                         "столбца не сохранены: %3.")
                           .arg(rowsAndColumns(rowsOut - rowsLost, colsOut - colsLost))
                           .arg(most)
                           .arg(rowsAndColumns(rowsLost, colsLost));
        paragraphs << message;
    }

    QStringList notNumbers;
    qsizetype unnamed = 0;
    for (qsizetype r = 0; r < block.rows.size() && row + r < n; ++r) {
        const QStringList& cells = block.rows[r];
        for (qsizetype c = 0; c < cells.size() && col + c < n; ++c) {
            if (cells[c].isEmpty() || isNumber(cells[c]))
                continue;
            if (notNumbers.size() == kMaxNamedCells) {
                ++unnamed;
                continue;
            }
            notNumbers << QString::fromUtf8("строка %1, столбец %2: %3")
                              .arg(row + r + 1)
                              .arg(col + c + 1)
                              .arg(quoted(cells[c]));
        }
    }
    if (unnamed > 0)
        notNumbers << QString::fromUtf8("и ещё %1").arg(unnamed);
    if (!notNumbers.isEmpty())
        paragraphs << QString::fromUtf8("Это не числа, и при переходе к другой ячейке или расчёте "
                                        "они будут очищены:\n")
                + notNumbers.join(u'\n');

    if (!paragraphs.isEmpty())
        showMessageBox(paragraphs.join(QStringLiteral("\n\n")).toStdString(), kBlockCaption);
}
