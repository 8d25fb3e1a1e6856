// Fitting a document's tables to the width of its pages.
#include "ui/solution/pagefit.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

namespace kvadrik::ui {
namespace {

// Room that a table keeps from the page's edge.
constexpr double kRoom = 0.98;

// The range starts one position before the table's first cell and ends one past its last, so that
// it takes in the marks that open and close the table's frame. Without them the fragment would
// carry the cells' text and no table.
QTextDocumentFragment copyOf(QTextDocument& document, QTextTable* table)
{
    QTextCursor range(&document);
    range.setPosition(table->firstPosition() - 1);
    range.setPosition(table->lastPosition() + 1, QTextCursor::KeepAnchor);
    return QTextDocumentFragment(range);
}

// The table inside table with the most columns: the matrix of a
// determinant; table itself when it holds none.
QTextTable* matrixIn(QTextTable* table)
{
    QTextTable* best = table;
    // Starts at 0 and not at the table's own count, so that a nested table wins even when the
    // outer one has more columns. The comparison is strict: of two nested tables with equally many
    // columns the one visited first stays.
    int columns = 0;
    const std::function<void(QTextFrame*)> visit = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* inner = qobject_cast<QTextTable*>(child)) {
                if (inner->columns() > columns) {
                    columns = inner->columns();
                    best = inner;
                }
            }
            visit(child);
        }
    };
    visit(table);
    return best;
}

// Looks at the direct children of the root frame only, so it finds an outer table and not one
// nested in it; null when there is none.
QTextTable* firstTable(QTextDocument& document)
{
    for (QTextFrame* child : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(child))
            return table;
    return nullptr;
}

// A scratch document that holds one table, laid out on device however wide.
struct Scratch {
    QTextDocument document;
    // Owned by document, so it is good only as long as this Scratch lives; null when the fragment
    // brought no table.
    QTextTable* table = nullptr;

    Scratch(const QTextDocument& source, const QTextDocumentFragment& fragment, QPaintDevice* device)
    {
        document.setDefaultFont(source.defaultFont());
        document.setUndoRedoEnabled(false);
        QTextFrameFormat root = document.rootFrame()->frameFormat();
        // The root margin would otherwise count towards positions and widths read from the layout.
        root.setMargin(0);
        document.rootFrame()->setFrameFormat(root);
        if (device)
            document.documentLayout()->setPaintDevice(device);
        // Practically endless, so that no line has to wrap and the table takes its natural width.
        document.setTextWidth(1e7);
        QTextCursor(&document).insertFragment(fragment);
        table = firstTable(document);
    }

    double width(QTextFrame* frame) { return document.documentLayout()->frameBoundingRect(frame).width(); }
};

// The text gets one size outright, pointSize times scale (10 points at 0.7 give 7), whatever size
// it had. Padding and spacing are multiplied instead, so a second call on the same table would
// shrink them once more.
void scaleTable(QTextTable* table, double scale, double pointSize)
{
    QTextCursor range(table->document());
    range.setPosition(table->firstPosition());
    range.setPosition(table->lastPosition(), QTextCursor::KeepAnchor);
    QTextCharFormat size;
    size.setFontPointSize(pointSize * scale);
    // The selection runs over nested tables too, so their text is set here; only their spacing
    // needs the recursion below.
    range.mergeCharFormat(size);
    const std::function<void(QTextTable*)> spacing = [&](QTextTable* t) {
        QTextTableFormat format = t->format();
        format.setCellPadding(format.cellPadding() * scale);
        format.setCellSpacing(format.cellSpacing() * scale);
        t->setFormat(format);
        for (int r = 0; r < t->rows(); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell cell = t->cellAt(r, c);
                // A cell that spans several places is returned for each of them. Only its top left
                // place counts, or a cell two columns wide at scale 0.8 would have its padding
                // scaled twice, to 0.64.
                if (cell.row() != r || cell.column() != c)
                    continue;
                QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                cellFormat.setLeftPadding(cellFormat.leftPadding() * scale);
                cellFormat.setRightPadding(cellFormat.rightPadding() * scale);
                cell.setFormat(cellFormat);
            }
        for (QTextFrame* child : t->childFrames())
            if (auto* inner = qobject_cast<QTextTable*>(child))
                spacing(inner);
    };
    spacing(table);
}

// Empties the cell but leaves it in place, so that the columns of the table keep their numbers.
void clearCell(const QTextTableCell& cell)
{
    QTextCursor range = cell.firstCursorPosition();
    range.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    range.removeSelectedText();
}

// The numbers of the table's cells may wrap (between the groups of their
// digits): the lines may break, and the spaces that the cells' "nowrap"
// made no-break spaces are spaces again.
void letWrap(QTextTable* table)
{
    QTextDocument* document = table->document();
    QTextCursor range(document);
    range.setPosition(table->firstPosition());
    range.setPosition(table->lastPosition(), QTextCursor::KeepAnchor);
    QTextBlockFormat wrapping;
    wrapping.setNonBreakableLines(false);
    range.mergeBlockFormat(wrapping);
    // The walk by blocks also passes through the tables nested in this one.
    for (QTextBlock block = document->findBlock(table->firstPosition());
         block.isValid() && block.position() <= table->lastPosition(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = text.indexOf(QChar::Nbsp); i >= 0; i = text.indexOf(QChar::Nbsp, i + 1)) {
            QTextCursor space(block);
            space.setPosition(block.position() + int(i));
            space.setPosition(block.position() + int(i) + 1, QTextCursor::KeepAnchor);
            // One character takes the place of one, so the positions found in text, a copy made
            // before the changes, still hold for the rest of the block.
            space.insertText(QStringLiteral(" "));
        }
    }
}

// Whether the table, laid out on device at width, runs past it.
bool overflows(QTextDocument& document, QTextTable* table, QPaintDevice* device, double width)
{
    // Works on a copy, like Scratch, but at the real page width and with the document's text
    // option, so that lines wrap here as the document lets them.
    QTextDocument scratch;
    scratch.setDefaultFont(document.defaultFont());
    scratch.setDefaultTextOption(document.defaultTextOption());
    scratch.setUndoRedoEnabled(false);
    QTextFrameFormat root = scratch.rootFrame()->frameFormat();
    root.setMargin(0);
    scratch.rootFrame()->setFrameFormat(root);
    if (device)
        scratch.documentLayout()->setPaintDevice(device);
    scratch.setTextWidth(width);
    QTextCursor(&scratch).insertFragment(copyOf(document, table));
    // The ideal width goes past the given one when something in the table cannot break. A
    // thousandth is allowed for rounding: at 1000, up to 1001 still fits.
    return scratch.idealWidth() > width * 1.001;
}

QString columnsText(int first, int last)
{
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

} // namespace

// Only measures; the document is not changed before fit. The table pointers are kept until then,
// so the document has to outlive this object and keep its tables.
PageFit::PageFit(QTextDocument& document, QPaintDevice* device, const std::function<bool()>& keepGoing)
    : document_(document), device_(device)
{
    for (QTextFrame* child : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table)
            continue;
        Scratch scratch(document, copyOf(document, table), device);
        if (scratch.table)
            tables_.push_back({table, scratch.width(scratch.table)});
        // Asked after the last table as well: a refusal there leaves complete_ false although all
        // were measured.
        if (keepGoing && !keepGoing()) {
            complete_ = false;
            return;
        }
    }
}

double PageFit::widest() const
{
    // Stays 0 for a document without tables.
    double widest = 0;
    for (const Measured& m : tables_)
        widest = std::max(widest, m.width);
    return widest;
}

// The widths are those measured at full size and are not updated here, so this is to be called
// once: a second call would scale or cut the same tables again.
void PageFit::fit(double width)
{
    const double pointSize = document_.defaultFont().pointSizeF();
    for (const Measured& m : tables_) {
        if (m.width <= width)
            continue;
        // For a page 1000 wide, a table of 1225 gets 980 / 1225 = 0.8 and is scaled; one of 1960
        // gets 0.5, below the minimum, and is split.
        const double scale = width * kRoom / m.width;
        if (scale >= kMinimumScale)
            scaleTable(m.table, scale, pointSize);
        else
            split(m, width);
    }
}

// The matrix's columns go into blocks that fit at the smallest scale; the
// first block keeps what stands left of the matrix ("Δ = "), the last what
// stands right of it, and a sentence before them names the blocks.
void PageFit::split(const Measured& m, double width)
{
    const double pointSize = document_.defaultFont().pointSizeF();
    // Taken before anything in the table changes, so that each block starts from the complete
    // table at full size.
    const QTextDocumentFragment whole = copyOf(document_, m.table);
    Scratch scratch(document_, whole, device_);
    QTextTable* matrix = scratch.table ? matrixIn(scratch.table) : nullptr;
    // With no columns to divide, the smallest size and wrapping are all that is left.
    if (!matrix || matrix->columns() < 2) {
        scaleTable(m.table, kMinimumScale, pointSize);
        letWrap(m.table);
        return;
    }
    QAbstractTextDocumentLayout* layout = scratch.document.documentLayout();
    const QRectF matrixRect = layout->frameBoundingRect(matrix);
    const int n = matrix->columns();
    // Column c lies between left[c] and left[c + 1], at full size; the extra last entry is the
    // right edge of the matrix.
    std::vector<double> left(std::size_t(n) + 1);
    for (int c = 0; c < n; ++c) {
        const QTextTableCell cell = matrix->cellAt(0, c);
        left[std::size_t(c)] = layout->blockBoundingRect(cell.firstCursorPosition().block()).left()
            - cell.format().toTableCellFormat().leftPadding();
    }
    left[std::size_t(n)] = matrixRect.right();
    // What stands beside the matrix ("Δ = ", a factor, what follows) takes
    // a third of the page at most: a long factor wraps.
    const double rest = std::min(m.width - matrixRect.width(), width / 3 / kMinimumScale);
    // The page is divided by the smallest scale to compare it with full-size widths: 1000 gives
    // 1400, and with 200 beside the matrix 1200 is left for columns.
    const double room = width * kRoom / kMinimumScale - rest;

    std::vector<std::pair<int, int>> blocks; // first column, one past the last
    for (int c = 0; c < n;) {
        // A block takes at least one column, even one wider than room, so the loop always moves
        // on. With room 1200, ten columns of 300 give 0 to 4, 4 to 8 and 8 to 10, the end not
        // included.
        int end = c + 1;
        while (end < n && left[std::size_t(end) + 1] - left[std::size_t(c)] <= room)
            ++end;
        blocks.push_back({c, end});
        c = end;
    }
    // One block comes out when the text beside the matrix is the wide part: 800 beside a matrix of
    // 800 on a page of 1000 counts as 476, and the matrix fits in the 924 left.
    if (blocks.size() < 2) {
        scaleTable(m.table, kMinimumScale, pointSize);
        letWrap(m.table);
        return;
    }

    QStringList named;
    for (const auto& [first, end] : blocks)
        named << columnsText(first + 1, end);
    QTextCursor cursor(&document_);
    // Just before the table's frame. The new paragraph has default formats, so it takes over
    // neither the indentation nor the style of the text before it.
    cursor.setPosition(m.table->firstPosition() - 1);
    QTextBlockFormat plain;
    cursor.insertBlock(plain, QTextCharFormat());
    cursor.insertText(QStringLiteral("Матрица не помещается на странице по ширине, поэтому её столбцы записаны "
                                     "частями, одна под другой: %1.")
                          .arg(named.join(QStringLiteral(", "))));

    // The copies go right after the table, the last first.
    std::vector<QTextTable*> copies{m.table};
    // Each copy lands in front of those inserted earlier, and goes second in copies for the same
    // reason, so copies[b] belongs to blocks[b].
    for (std::size_t b = blocks.size() - 1; b >= 1; --b) {
        const int at = m.table->lastPosition() + 1;
        QTextCursor insert(&document_);
        insert.setPosition(at);
        insert.insertFragment(whole);
        // This position may lie in a nested table; the climb ends at the outermost frame below the
        // root, which is the copy itself.
        QTextFrame* frame = document_.frameAt(at + 1);
        while (frame && frame->parentFrame() && frame->parentFrame() != document_.rootFrame())
            frame = frame->parentFrame();
        auto* copy = qobject_cast<QTextTable*>(frame);
        if (!copy || copy == m.table)
            return;
        copies.insert(copies.begin() + 1, copy);
    }

    // One scale for all the blocks, that of the widest.
    double scale = 1.0;
    // Falls below the minimum only where a single column is wider than room: 1760 with 200 beside
    // it gives 980 / 1960 = 0.5. Such a table is set at 0.7 and its numbers wrap.
    for (const auto& [first, end] : blocks)
        scale = std::min(scale, width * kRoom / (rest + left[std::size_t(end)] - left[std::size_t(first)]));
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        QTextTable* outer = copies[b];
        QTextTable* inner = matrixIn(outer);
        const auto [first, end] = blocks[b];
        if (inner != outer) {
            // The column of the outer table whose cell holds the matrix; cells before and after it
            // hold what stands on either side.
            const int matrixColumn = outer->cellAt(inner->firstPosition()).column();
            for (int c = outer->columns() - 1; c >= 0; --c)
                if ((b > 0 && c < matrixColumn) || (b + 1 < blocks.size() && c > matrixColumn))
                    clearCell(outer->cellAt(0, c));
        }
        // The right end goes first, while the column numbers still hold; removing the left columns
        // first would shift end.
        if (end < n)
            inner->removeColumns(end, n - end);
        if (first > 0)
            inner->removeColumns(0, first);
        if (scale < 1.0)
            scaleTable(outer, std::max(scale, kMinimumScale), pointSize);
        // What the measure missed (a column wider laid out than alone)
        // wraps too.
        if (scale < kMinimumScale || overflows(document_, outer, device_, width))
            letWrap(outer);
    }
}

namespace {

void appendGrouped(QString& out, QStringView text, const QRegularExpression& run)
{
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = run.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(from, match.capturedStart() - from);
        const QStringView digits = match.capturedView();
        // Groups are counted from the left, so the last may be short: 23 digits become 10, 10 and
        // 3, with no space after the last.
        for (qsizetype i = 0; i < digits.size(); i += 10) {
            if (i > 0)
                out += u' ';
            out += digits.mid(i, 10);
        }
        from = match.capturedEnd();
    }
    out += text.mid(from);
}

} // namespace

QString groupLongNumbers(const QString& html, int minimumRun, int cellRun)
{
    const QRegularExpression run(QStringLiteral("\\d{%1,}").arg(minimumRun));
    const QRegularExpression inCell(QStringLiteral("\\d{%1,}").arg(cellRun));
    // A number's cell: <td class="n" ...>text</td>.
    static const QRegularExpression kCell(QStringLiteral("<td class=\"n\"[^>]*>([^<]*)</td>"));
    QString out;
    // A space per ten digits adds less than a tenth, so the string need not grow again.
    out.reserve(html.size() + html.size() / 10);
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = kCell.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch cell = it.next();
        // The text up to the cell's content, its opening tag included, follows the general limit;
        // the closing tag goes with the next stretch. A cell with markup inside does not match
        // kCell and follows the general limit too.
        appendGrouped(out, QStringView(html).mid(from, cell.capturedStart(1) - from), run);
        appendGrouped(out, cell.capturedView(1), inCell);
        from = cell.capturedEnd(1);
    }
    appendGrouped(out, QStringView(html).mid(from), run);
    return out;
}

} // namespace kvadrik::ui
