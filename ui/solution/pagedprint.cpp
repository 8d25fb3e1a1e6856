// Putting a document on pages step by step.
#include "ui/solution/pagedprint.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

namespace kvadrik::ui {
namespace {

constexpr int kLayoutShare = 500;

// Page coordinates are moved so that the page's part of the document lies
// inside its margins; the number goes just below that part.
void drawPage(QPainter& painter, QTextDocument& document, int page, const QRectF& body, qreal margin)
{
    painter.save();
    painter.translate(margin, margin - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Black on paper whatever the desktop's text colour.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);

    painter.setClipping(false);
    painter.setFont(document.defaultFont());
    const QString number = QString::number(page);
    const QFontMetricsF metrics(document.defaultFont(), painter.device());
    const qreal dpi = painter.device()->logicalDpiY();
    painter.drawText(QPointF(body.width() - metrics.horizontalAdvance(number),
                             view.top() + body.height() + metrics.ascent() + 5 * dpi / 72.0),
                     number);
    painter.restore();
}

} // namespace

PagesOutcome printPages(QTextDocument& document, QPagedPaintDevice& device, const PrintProgress& progress,
                        const std::function<void()>& abandon)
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

    // Device pixels throughout: the layout measures its fonts on the device,
    // and the margins are taken off the page here instead of being given to
    // the root frame, whose margins the layout would scale by the screen's dpi.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    layout->setPaintDevice(&device);
    const qreal margin = 2 / 2.54 * device.logicalDpiY();
    QTextFrameFormat root = document.rootFrame()->frameFormat();
    root.setMargin(0);
    document.rootFrame()->setFrameFormat(root);
    const QRectF body(0, 0, device.width() - 2 * margin, device.height() - 2 * margin);
    document.setPageSize(body.size());

    // The layout goes on lazily: asking for a block's place lays the
    // document out up to it, so the work can be told block by block.
    const int characters = std::max(1, document.characterCount());
    int told = -1;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);
        const int done = int(qint64(block.position()) * kLayoutShare / characters);
        if (done != told) {
            told = done;
            if (progress && !progress(done, 0))
                return PagesOutcome::Stopped;
        }
    }

    const int pages = document.pageCount();
    for (int page = 1; page <= pages; ++page) {
        if (progress && !progress(kLayoutShare + (page - 1) * (1000 - kLayoutShare) / pages, page))
            return PagesOutcome::Stopped;
        if (page > 1 && !device.newPage())
            return PagesOutcome::Unpaintable;
        drawPage(painter, document, page, body, margin);
    }
    unfinished.done = true;
    return PagesOutcome::Printed;
}

} // namespace kvadrik::ui
