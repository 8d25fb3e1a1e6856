// A matrix text as the window takes it in, from a pasted block or a file:
// the core's reader run on it, the kept corner as rows of cell texts ready
// for the grid, its true size, and, when it cannot be taken, why, in words
// for the user.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/limits.h"

namespace kvadrik::ui {

// What one cell may hold when it comes from a paste or a file.
inline constexpr qsizetype kMaxCellBytes = qsizetype(kvadrik::kMaxCellBytes);

// A number of bytes as the window's texts give sizes: "16 МБ", "64 КБ".
QString sizeText(qint64 bytes);
// A measured size in the same words, rounded to the nearest whole unit:
// 120 586 240 bytes are "115 МБ", 1536 bytes "2 КБ".
QString roundedSizeText(qint64 bytes);

struct MatrixText {
    // The kept corner (at most 25 × 25): every row as wide as the widest one
    // kept, a short row filled up with empty texts.
    QList<QStringList> rows;
    // The true size: all rows, and the widest row up to its last non-empty
    // cell (the empty cells a spreadsheet pads rows with do not count).
    qint64 rowCount = 0;
    qint64 colCount = 0;
    // The longest kept cell, in bytes of UTF-8, and the line of the text
    // that holds it (counted from 1; 0 when no cell is kept).
    qsizetype longestCellBytes = 0;
    qint64 longestCellLine = 0;
    // Empty when the text was read; otherwise why not, as the end of a
    // sentence ("это не текст").
    QString problem;
};

// A pasted block: a blank line inside it is an empty row, as a spreadsheet
// copies an empty cell of a column, while blank lines at its end make no
// rows (a copied text often ends with a few line breaks).
MatrixText readMatrixText(const QString& whole);
// A file by its name in the system's bytes, read as kvadrik-cli reads one:
// comment lines ("#") and empty rows are skipped. At most the reader's limit
// of bytes; a file larger than that, one that is no regular file (a folder,
// a pipe, a device), one that cannot be opened or read (with the system's
// reason), or one with a cell longer than kMaxCellBytes gives a problem and
// no rows.
MatrixText readMatrixFile(const QByteArray& path);

// The last part of a file name, as a box shows it: bytes that are no UTF-8
// and control characters written out as \xE0, direction-changing and
// invisible characters as \u{202E}, as the programs' messages write them,
// so that a hostile name can neither hide nor disguise itself.
QString shownFileName(const QByteArray& path);

} // namespace kvadrik::ui
