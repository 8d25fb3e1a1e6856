// What the grid shows: the size of its cells, where each cell lies in the
// viewport, the scroll bars that count in whole cells, the painting of the
// cells, their grid lines and the highlighted block, and the tooltip that
// shows a text too wide for its cell.
#include "ui/controls/stringgrid.h"

#include <algorithm>

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "ui/boundary/eventguard.h"

namespace kvadrik::ui {
namespace {

// The silver of a classic grid's lines between its cells.
const QColor kLineColor(0xC0, 0xC0, 0xC0);

// Where drawText puts a cell's text: inside these insets of its rectangle.
constexpr int kTextLeftInset = 2;
constexpr int kTextRightInset = 1;

// Even a pasted megabyte shows as a tooltip of a few lines.
constexpr qsizetype kMaxToolTipChars = 500;

// What a cell's text is cut to before it is drawn: more characters than its
// width in pixels could show. Laying out the whole text instead would make
// every repaint of a cell holding a pasted megabyte take a noticeable pause.
QString drawnPart(const QString& text, int cellWidth)
{
    const qsizetype most = 64 + 2 * qsizetype(cellWidth);
    if (text.size() <= most)
        return text;
    // Never split a character that takes two UTF-16 units.
    return text.left(text.at(most - 1).isHighSurrogate() ? most - 1 : most);
}

} // namespace

// --- Geometry ---------------------------------------------------------------

void StringGrid::setDefaultColWidth(int pixels)
{
    colWidth_ = std::max(1, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int pixels)
{
    rowHeight_ = std::max(1, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

void StringGrid::setGridLineWidth(int pixels)
{
    lineWidth_ = std::max(0, pixels);
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

int StringGrid::stride(bool columns) const
{
    return (columns ? colWidth_ : rowHeight_) + lineWidth_;
}

// A column (row) counts as in view when its far edge, its grid line
// included, lies within the cell area and the one pixel the frame leaves.
int StringGrid::fullyVisible(bool columns) const
{
    return fitting(columns ? viewport()->width() : viewport()->height(), columns);
}

int StringGrid::fitting(int extent, bool columns) const
{
    return std::max(1, (extent + lineWidth_) / stride(columns));
}

QRect StringGrid::cellRect(int col, int row) const
{
    const int x = (col - horizontalScrollBar()->value()) * stride(true);
    const int y = (row - verticalScrollBar()->value()) * stride(false);
    return {x, y, colWidth_, rowHeight_};
}

GridCell StringGrid::cellAt(QPoint pos, bool* inside) const
{
    const GridCell at{horizontalScrollBar()->value() + pos.x() / stride(true),
                      verticalScrollBar()->value() + pos.y() / stride(false)};
    *inside = pos.x() >= 0 && pos.y() >= 0 && sheet_.contains(at);
    return at;
}

void StringGrid::updateCell(GridCell at)
{
    if (at.col < sheet_.colCount() && at.row < sheet_.rowCount())
        viewport()->update(cellRect(at.col, at.row).adjusted(0, 0, lineWidth_, lineWidth_));
}

// --- Scrolling --------------------------------------------------------------

// The scroll bars count in whole cells; each is shown only while its
// columns (rows) do not all fit. Whether they fit is judged on the area
// without bars first, so that two bars shown for a larger grid do not keep
// each other up once the grid fits again.
void StringGrid::updateScrollBars()
{
    const int cols = sheet_.colCount();
    const int rows = sheet_.rowCount();
    const QSize full = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool needH = cols > fitting(full.width(), true);
    bool needV = rows > fitting(full.height(), false);
    if (needH && !needV)
        needV = rows > fitting(full.height() - bar, false);
    if (needV && !needH)
        needH = cols > fitting(full.width() - bar, true);
    const int visibleCols = fitting(full.width() - (needV ? bar : 0), true);
    const int visibleRows = fitting(full.height() - (needH ? bar : 0), false);

    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setPageStep(visibleCols);
    v->setPageStep(visibleRows);
    h->setRange(0, needH ? std::max(1, cols - visibleCols) : 0);
    v->setRange(0, needV ? std::max(1, rows - visibleRows) : 0);
}

void StringGrid::scrollToCurrent()
{
    auto follow = [](QScrollBar* bar, int index, int visible) {
        if (index < bar->value())
            bar->setValue(index);
        else if (index >= bar->value() + visible)
            bar->setValue(index - visible + 1);
    };
    follow(horizontalScrollBar(), sheet_.current().col, fullyVisible(true));
    follow(verticalScrollBar(), sheet_.current().row, fullyVisible(false));
}

void StringGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

// --- Tooltips ---------------------------------------------------------------

bool StringGrid::fitsCell(const QString& text) const
{
    const QString drawn = drawnPart(text, colWidth_);
    if (drawn.size() < text.size())
        return false;
    // Drawn on one line, as drawText lays it out.
    QString line = drawn;
    line.replace(u'\n', u' ').replace(u'\r', u' ');
    return fontMetrics().horizontalAdvance(line) <= colWidth_ - kTextLeftInset - kTextRightInset;
}

void StringGrid::showCellToolTip(GridCell at, const QString& text, QPoint globalPos)
{
    if (text.isEmpty() || fitsCell(text)) {
        QToolTip::hideText();
        return;
    }
    qsizetype kept = std::min(text.size(), kMaxToolTipChars);
    if (kept < text.size() && text.at(kept - 1).isHighSurrogate())
        --kept;
    QString shown = text.left(kept);
    if (shown.size() < text.size())
        shown += u'…';
    // Never read as markup: the text goes out escaped, its line breaks kept.
    const QString html = QStringLiteral("<p style='white-space:pre-wrap'>%1</p>")
                             .arg(shown.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    QToolTip::showText(globalPos, html, viewport(), cellRect(at.col, at.row));
}

bool StringGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        bool inside = false;
        const GridCell at = cellAt(help->pos(), &inside);
        guardEvent([&] {
            if (inside)
                showCellToolTip(at, cell(at.col, at.row), help->globalPos());
            else
                QToolTip::hideText();
        });
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// --- Painting ---------------------------------------------------------------

void StringGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QPalette& colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Base));

    const int cols = sheet_.colCount();
    const int rows = sheet_.rowCount();
    const int firstCol = horizontalScrollBar()->value();
    const int firstRow = verticalScrollBar()->value();
    const int width = viewport()->width();
    const int height = viewport()->height();

    int lastX = 0;
    int lastY = 0;
    for (int r = firstRow; r < rows; ++r) {
        for (int c = firstCol; c < cols; ++c) {
            const QRect rect = cellRect(c, r);
            if (rect.left() >= width || rect.top() >= height)
                break;
            lastX = std::max(lastX, rect.right() + 1 + lineWidth_);
            lastY = std::max(lastY, rect.bottom() + 1 + lineWidth_);
            if (!rect.intersects(event->rect()))
                continue;
            // The current cell, under its editor, is never highlighted.
            const GridCell at{c, r};
            const bool highlighted = sheet_.inBlock(at) && at != sheet_.current();
            if (highlighted)
                painter.fillRect(rect, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(rect.adjusted(kTextLeftInset, 0, -kTextRightInset, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             drawnPart(sheet_.cell(at), colWidth_));
        }
    }
    if (lineWidth_ > 0) {
        for (int c = firstCol; c < cols; ++c) {
            const int x = cellRect(c, firstRow).right() + 1;
            if (x >= width)
                break;
            painter.fillRect(x, 0, lineWidth_, lastY, kLineColor);
        }
        for (int r = firstRow; r < rows; ++r) {
            const int y = cellRect(firstCol, r).bottom() + 1;
            if (y >= height)
                break;
            painter.fillRect(0, y, lastX, lineWidth_, kLineColor);
        }
    }
}

} // namespace kvadrik::ui
