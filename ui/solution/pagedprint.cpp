// Putting a document on pages step by step.
#include "ui/solution/pagedprint.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace kvadrik::ui {
namespace {

constexpr int kLayoutShare = 500;

// One paragraph or table of the top level, where it lies in the document
// laid out as one long page.
struct Item {
    qreal top = 0;
    qreal bottom = 0;
    bool table = false;
    bool text = false; // a paragraph with words in it
    int first = 0;     // its first and last positions
    int last = 0;
    QTextFrame* frame = nullptr; // the table
};

// The tops of the rows of table and of the tables inside it, past top.
void rowTops(QAbstractTextDocumentLayout& layout, QTextTable& table, qreal top, std::vector<qreal>& tops)
{
    const QTextTableFormat format = table.format();
    const qreal room = format.cellPadding() + format.border() + 1;
    for (int r = 0; r < table.rows(); ++r) {
        qreal row = 1e300;
        for (int c = 0; c < table.columns(); ++c)
            row = std::min(row, layout.blockBoundingRect(table.cellAt(r, c).firstCursorPosition().block()).top());
        if (row - room > top)
            tops.push_back(row - room);
    }
    for (QTextFrame* child : table.childFrames())
        if (auto* inner = qobject_cast<QTextTable*>(child))
            rowTops(layout, *inner, top, tops);
}

// Where the item may be cut, past its top: between the rows of a table
// (those of its matrix), or between the lines of its paragraphs (those of
// its cells, for a table); in document coordinates, lowest last.
std::vector<qreal> cutsIn(QTextDocument& document, QAbstractTextDocumentLayout& layout, const Item& item, bool lines)
{
    std::vector<qreal> tops;
    if (item.table && !lines) {
        if (auto* table = qobject_cast<QTextTable*>(item.frame))
            rowTops(layout, *table, item.top, tops);
    } else {
        for (QTextBlock block = document.findBlock(item.first); block.isValid() && block.position() <= item.last;
             block = block.next()) {
            const QRectF rect = layout.blockBoundingRect(block);
            const QTextLayout* laid = block.layout();
            for (int i = 0; laid && i < laid->lineCount(); ++i) {
                const qreal top = rect.top() + laid->lineAt(i).y();
                if (top > item.top)
                    tops.push_back(top);
            }
        }
    }
    std::sort(tops.begin(), tops.end());
    return tops;
}

// Where a laid-out table's rows begin and end: its own rectangle would need
// the whole document laid out (and is placed by its first cell), so it is
// taken from the paragraphs of its first and last rows, and their padding.
std::pair<qreal, qreal> extent(QAbstractTextDocumentLayout& layout, QTextFrame& frame)
{
    auto* table = qobject_cast<QTextTable*>(&frame);
    if (!table || table->rows() == 0) {
        const QRectF rect = layout.blockBoundingRect(frame.document()->findBlock(frame.firstPosition()));
        return {rect.top(), rect.bottom()};
    }
    const QTextTableFormat format = table->format();
    const qreal room = format.cellPadding() + format.cellSpacing() + format.border() + 2;
    qreal top = 1e300;
    qreal bottom = -1e300;
    for (int c = 0; c < table->columns(); ++c) {
        top = std::min(top, layout.blockBoundingRect(table->cellAt(0, c).firstCursorPosition().block()).top());
        bottom = std::max(
            bottom,
            layout.blockBoundingRect(table->cellAt(table->rows() - 1, c).lastCursorPosition().block()).bottom());
    }
    return {top - room, bottom + room};
}

// The tops of the pages, and the bottom of the last. A page ends before the
// first paragraph or table that does not fit on it, so that a table (a
// matrix, its fractions) is never cut unless it is taller than a page, and
// a sentence that leads to a table goes to the next page with it. A
// paragraph is cut between its lines, a table taller than a page between
// its rows (or its matrix's), else where the page ends.
std::vector<qreal> pageTops(QTextDocument& document, QAbstractTextDocumentLayout& layout,
                            const std::vector<Item>& items, qreal height)
{
    std::vector<qreal> tops{0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        while (item.bottom - tops.back() > height) {
            const qreal limit = tops.back() + height;
            qreal cut = item.top;
            const bool fits = item.table && item.bottom - item.top <= height;
            // The sentence before a table goes with it; when it stands at
            // the page's top already and the two are taller than a page,
            // the table is cut instead.
            bool inside = false;
            if (fits && i > 0 && items[i - 1].text) {
                const Item& sentence = items[i - 1];
                if (sentence.top > tops.back())
                    cut = sentence.top;
                else
                    inside = true;
            }
            // A sentence that leads to a table goes to the next page whole.
            const bool leads = !item.table && i + 1 < items.size() && items[i + 1].table
                && item.bottom - item.top <= height && item.top > tops.back();
            if (leads)
                cut = item.top;
            else if (!fits || cut <= tops.back() || inside) {
                // Between its rows or lines, as low as the page allows; in
                // a row taller than a page, between the lines of its cells.
                cut = tops.back();
                for (const qreal line : cutsIn(document, layout, item, false))
                    if (line <= limit && line > tops.back())
                        cut = line;
                if (cut <= tops.back())
                    for (const qreal line : cutsIn(document, layout, item, true))
                        if (line <= limit && line > tops.back())
                            cut = line;
                if (cut <= tops.back())
                    cut = limit;
                // Nothing of the table after its sentence: the sentence goes
                // on with the table.
                if (!inside && item.table && cut <= item.top + 1 && i > 0 && items[i - 1].text
                    && items[i - 1].top > tops.back())
                    cut = items[i - 1].top;
            }
            tops.push_back(cut);
        }
    }
    tops.push_back(std::max(tops.back(), items.empty() ? 0 : items.back().bottom));
    return tops;
}

// The page's part of the document, [top, bottom), goes inside the margins;
// the number just below that part.
void drawPage(QPainter& painter, QTextDocument& document, int page, qreal top, qreal bottom, const QRectF& body,
              qreal margin)
{
    painter.save();
    painter.translate(margin, margin - top);
    const QRectF view(0, top, body.width(), bottom - top);
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // What starts at the page's foot belongs to the next page: not drawn
    // here, where the clip would hide it but its text would stay in the file.
    context.clip = view.adjusted(0, 0, 0, -2);
    // Black on paper whatever the desktop's text colour.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);

    painter.setClipping(false);
    painter.setFont(document.defaultFont());
    const QString number = QString::number(page);
    const QFontMetricsF metrics(document.defaultFont(), painter.device());
    const qreal dpi = painter.device()->logicalDpiY();
    painter.drawText(QPointF(body.width() - metrics.horizontalAdvance(number),
                             top + body.height() + metrics.ascent() + 5 * dpi / 72.0),
                     number);
    painter.restore();
}

} // namespace

PagesOutcome printPages(QTextDocument& document, QPagedPaintDevice& device, const PrintProgress& progress,
                        const std::function<void()>& abandon, PageFit* fit)
{
    QPainter painter(&device);
    if (!painter.isActive())
        return PagesOutcome::Unpaintable;
    // Declared after the painter, so it runs before the painter closes.
    struct Abandon {
        const std::function<void()>& run;
        bool done = false;
        ~Abandon()
        {
            try {
                if (!done && run)
                    run();
            } catch (...) {
                // Dropping the job is a courtesy; the outcome stands.
            }
        }
    } unfinished{abandon};

    // Fitted before the document has a layout: each change to a laid-out
    // document would lay it out again.
    const qreal margin = 2 / 2.54 * device.logicalDpiY();
    const QRectF body(0, 0, device.width() - 2 * margin, device.height() - 2 * margin);
    std::optional<PageFit> own;
    if (!fit) {
        own.emplace(document, &device, [&progress] { return !progress || progress(0, 0); });
        fit = &*own;
    }
    if (!fit->complete())
        return PagesOutcome::Stopped;
    fit->fit(body.width());

    // Device pixels throughout: the layout measures its fonts on the device,
    // and the margins are taken off the page here instead of being given to
    // the root frame, whose margins the layout would scale by the screen's dpi.
    // One long page: the pages are cut here, where Qt's own pages would cut
    // a matrix between its rows and a fraction between its lines.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(&device);
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setMargin(0);
    document.rootFrame()->setFrameFormat(root);
    document.setPageSize(QSizeF(body.width(), -1));

    // The lazy layout goes on as far as a block whose place is asked, so the
    // work can be told step by step.
    const int characters = std::max(1, document.characterCount());
    int told = -1;
    std::vector<Item> items;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        Item item;
        if (QTextFrame* frame = it.currentFrame()) {
            const QTextBlock after = document.findBlock(frame->lastPosition() + 1);
            if (after.isValid())
                layout->blockBoundingRect(after);
            const auto [top, bottom] = extent(*layout, *frame);
            item = {top, bottom, true, false, frame->firstPosition(), frame->lastPosition(), frame};
        } else {
            const QTextBlock block = it.currentBlock();
            // The empty paragraphs around a table hold no ink.
            if (block.text().trimmed().isEmpty() && block.length() <= 1)
                continue;
            const QRectF rect = layout->blockBoundingRect(block);
            item = {rect.top(), rect.bottom(), false, true, block.position(), block.position() + block.length() - 1};
        }
        items.push_back(item);
        const int done = int(qint64(item.last) * kLayoutShare / characters);
        if (done != told) {
            told = done;
            if (progress && !progress(done, 0))
                return PagesOutcome::Stopped;
        }
    }

    const std::vector<qreal> tops = pageTops(document, *layout, items, body.height());
    const int pages = std::max(1, int(tops.size()) - 1);
    for (int page = 1; page <= pages; ++page) {
        if (progress && !progress(kLayoutShare + (page - 1) * (1000 - kLayoutShare) / pages, page))
            return PagesOutcome::Stopped;
        if (page > 1 && !device.newPage())
            return PagesOutcome::Unpaintable;
        const qreal top = tops[std::size_t(page) - 1];
        const qreal bottom = tops.size() > std::size_t(page) ? tops[std::size_t(page)] : top + body.height();
        drawPage(painter, document, page, top, bottom, body, margin);
    }
    unfinished.done = true;
    return PagesOutcome::Printed;
}

} // namespace kvadrik::ui
