// The document view of the solution window.
#include "ui/solution/documentview.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

#include "ui/boundary/eventguard.h"
#include "ui/solution/selectiontext.h"

namespace kvadrik::ui {

DocumentView::DocumentView(QWidget* parent) : QTextBrowser(parent)
{
    // The frame is as wide with and without the focus, so that nothing
    // moves when it comes and goes.
    setStyleSheet(QStringLiteral("kvadrik--ui--DocumentView { border: 2px solid palette(mid); }"
                                 "kvadrik--ui--DocumentView:focus { border: 2px solid palette(highlight); }"));
    // The vertical scroll bar stays: were it to come once a document grows
    // past the view, the narrower view would lay out all of it again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString DocumentView::selectedText() const
{
    return readableText(textCursor().selection());
}

QMimeData* DocumentView::createMimeDataFromSelection() const
{
    auto* mime = new QMimeData;
    guardEvent([&] { mime->setText(selectedText()); });
    return mime;
}

bool DocumentView::event(QEvent* event)
{
    // Ctrl+C reaches the key handler below whether or not something is
    // selected, as the view's own copy does.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return QTextBrowser::event(event);
}

void DocumentView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        guardEvent([this] { emit copyRequested(); });
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

} // namespace kvadrik::ui
