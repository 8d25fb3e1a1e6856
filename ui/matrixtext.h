// A matrix text as the window takes it in, from a pasted block or a file:
// the core's reader run on it, the kept corner as rows of cell texts ready
// for the grid, its true size, and, when it cannot be taken, why, in words
// for the user.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kvadrik::ui {

struct MatrixText {
    // The kept corner (at most 25 × 25): every row as wide as the widest one
    // kept, a short row filled up with empty texts.
    QList<QStringList> rows;
    // The true size: all rows, and the widest row up to its last non-empty
    // cell (the empty cells a spreadsheet pads rows with do not count).
    qint64 rowCount = 0;
    qint64 colCount = 0;
    // The longest kept cell, in bytes of UTF-8.
    qsizetype longestCellBytes = 0;
    // Empty when the text was read; otherwise why not, as the end of a
    // sentence ("это не текст").
    QString problem;
};

// A pasted block: a blank line inside it is an empty row, as a spreadsheet
// copies an empty cell of a column.
MatrixText readMatrixText(const QString& text);
// A file, read as kvadrik-cli reads one: comment lines ("#") and empty rows
// are skipped. At most the reader's limit of bytes; a file larger than that,
// one that is no regular file (a folder, a pipe, a device) or one that cannot
// be read gives a problem and no rows.
MatrixText readMatrixFile(const QString& path);

} // namespace kvadrik::ui
