// A rich-text document read back as lines of text.
//
// The document's shapes, as its writer makes them: a matrix is a table whose
// cells each hold one line; a stacked fraction is a table of two rows whose
// numerator cell has a bottom border (the sign, if any, in a cell spanning
// both rows); everything else made of tables (an equation beside its matrix,
// the diagrams of the rules of order 3, the indented solution of a minor) is
// layout, read cell after cell.
#include "ui/solution/selectiontext.h"

#include <optional>

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace kvadrik::ui {
namespace {

using Lines = QStringList;

Lines frameLines(QTextFrame::iterator it);

// Line breaks inside a paragraph (<br>) become lines; non-breaking spaces
// plain ones; a raised run is written after "^", in parentheses when it is
// longer than one character.
Lines blockLines(const QTextBlock& block)
{
    QString text;
    QString raised;
    const auto flushRaised = [&] {
        if (raised.isEmpty())
            return;
        text += raised.size() == 1 ? QStringLiteral("^%1").arg(raised) : QStringLiteral("^(%1)").arg(raised);
        raised.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        if (fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript) {
            raised += fragment.text();
        } else {
            flushRaised();
            text += fragment.text();
        }
    }
    flushRaised();
    text.replace(QChar(QChar::Nbsp), u' ');
    text.remove(QChar(QChar::ObjectReplacementCharacter));
    Lines lines;
    for (const QString& line : text.split(QChar(QChar::LineSeparator)))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

Lines cellLines(const QTextTableCell& cell)
{
    return frameLines(cell.begin());
}

// "−3/4" from a stacked fraction, or nothing when the table is none.
std::optional<QString> fractionText(const QTextTable& table)
{
    if (table.rows() != 2)
        return std::nullopt;
    QString sign;
    std::optional<QString> numerator;
    QString denominator;
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell top = table.cellAt(0, c);
        if (top.row() != 0 || top.column() != c)
            continue;
        const QString text = cellLines(top).join(u' ');
        if (top.rowSpan() == 2) {
            sign += text;
        } else if (top.format().toTableCellFormat().bottomBorder() > 0 && !numerator) {
            numerator = text;
            denominator = cellLines(table.cellAt(1, c)).join(u' ');
        }
    }
    if (!numerator)
        return std::nullopt;
    return QStringLiteral("%1%2/%3").arg(sign, *numerator, denominator);
}

Lines tableLines(const QTextTable& table)
{
    if (const std::optional<QString> fraction = fractionText(table))
        return {*fraction};

    // Each cell's lines, spanned places left out.
    struct Cell {
        int row;
        Lines lines;
    };
    QList<Cell> cells;
    bool grid = true;
    for (int r = 0; r < table.rows(); ++r) {
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            cells.append({r, cellLines(cell)});
            grid = grid && cells.back().lines.size() <= 1;
        }
    }

    Lines lines;
    if (grid) {
        // A matrix: its rows, the cells between tabs.
        QStringList row;
        int current = -1;
        for (const Cell& cell : cells) {
            if (cell.row != current && current >= 0) {
                lines << row.join(u'\t');
                row.clear();
            }
            current = cell.row;
            row << cell.lines.value(0);
        }
        if (current >= 0)
            lines << row.join(u'\t');
        // A row of empty cells (spacing) says nothing.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines;
    }
    // Layout: short cells side by side on one line, as they stand on the
    // page ("Δ =", "3 ·"); a cell of several lines on lines of its own.
    QString run;
    int current = -1;
    for (const Cell& cell : cells) {
        if (cell.row != current && !run.isEmpty()) {
            lines << run;
            run.clear();
        }
        current = cell.row;
        if (cell.lines.size() == 1) {
            run += run.isEmpty() ? cell.lines.front() : QStringLiteral(" %1").arg(cell.lines.front());
            continue;
        }
        if (!run.isEmpty()) {
            lines << run;
            run.clear();
        }
        lines << cell.lines;
    }
    if (!run.isEmpty())
        lines << run;
    return lines;
}

Lines frameLines(QTextFrame::iterator it)
{
    Lines lines;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            if (const auto* table = qobject_cast<QTextTable*>(frame))
                lines << tableLines(*table);
            else
                lines << frameLines(frame->begin());
        } else {
            lines << blockLines(it.currentBlock());
        }
    }
    return lines;
}

} // namespace

QString readableText(const QTextDocument& document)
{
    return frameLines(document.rootFrame()->begin()).join(u'\n');
}

QString readableText(const QTextDocumentFragment& fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    return readableText(document);
}

} // namespace kvadrik::ui
