// The life of the cell editor over the current cell: loaded with the cell's
// text (through onGetEditText) whenever the current cell moves or is written,
// written back before a move, committed on every change typed, held back
// (written back and hidden) by a press that moves nothing until the release,
// and kept over the current cell as the grid scrolls or resizes.
#include "ui/controls/stringgrid.h"

#include "ui/boundary/eventguard.h"
#include "ui/controls/celleditor.h"

namespace kvadrik::ui {

QPlainTextEdit* StringGrid::cellEditor() const
{
    return editor_;
}

void StringGrid::loadEditor()
{
    const GridCell current = sheet_.current();
    editorCell_ = current;
    QString value = cell(current.col, current.row);
    if (onGetEditText)
        onGetEditText(current.col, current.row, value);
    editor_->load(value);
    placeEditor();
    if (editorHeldBack_)
        return;
    editor_->show();
    if (hasFocus())
        editor_->setFocus(Qt::OtherFocusReason);
}

// The editor has been loaded in the constructor, when the window that holds
// the grid had not yet bound its onGetEditText; it loads again once, through
// the handler, when the grid is first shown.
void StringGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    if (!editorLoadedOnShow_) {
        editorLoadedOnShow_ = true;
        guardEvent([this] { loadEditor(); });
    }
}

void StringGrid::pasteIntoEditor(const QString& text)
{
    bool handled = false;
    if (onPaste)
        onPaste(text, handled);
    if (!handled)
        editor_->insertText(text);
}

void StringGrid::writeBackEditor()
{
    const QString text = editor_->text();
    if (text != cell(editorCell_.col, editorCell_.row))
        storeCell(editorCell_, text);
}

void StringGrid::commitEditor()
{
    storeCell(editorCell_, editor_->text());
}

// A press that does not land in the editor writes it back and hides it; the
// grid keeps the focus meanwhile, so that hiding the editor does not send the
// focus on to the next control.
void StringGrid::holdBackEditor()
{
    writeBackEditor();
    takingFocus_ = true;
    setFocus(Qt::MouseFocusReason);
    takingFocus_ = false;
    editorHeldBack_ = true;
    editor_->hide();
}

void StringGrid::releaseEditor()
{
    if (!editorHeldBack_)
        return;
    guardEvent([this] {
        editorHeldBack_ = false;
        loadEditor();
    });
}

void StringGrid::placeEditor()
{
    editor_->setGeometry(cellRect(sheet_.current().col, sheet_.current().row));
}

} // namespace kvadrik::ui
