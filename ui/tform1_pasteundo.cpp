// Taking back the last block paste: Ctrl+Z in the cell editor right after it,
// or "Отменить вставку" in the grid's menu, restores every cell and the order
// as they were before it. It can be taken back until anything else changes a
// cell or the order, another paste comes, or a calculation runs; a move that
// changes no cell keeps it.
#include "ui/tform1.h"

#include <QAction>

#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"

TForm1::PasteUndo TForm1::pasteUndoPoint() const
{
    PasteUndo point;
    const int most = grid->maxCount();
    for (int r = 0; r < most; ++r) {
        QStringList cells;
        for (int c = 0; c < most; ++c)
            cells << grid->cell(c, r);
        point.cells << cells;
    }
    point.order = spnOrder->text();
    return point;
}

void TForm1::rememberPaste(PasteUndo before)
{
    before.changesAfter = grid->changeCount();
    before.orderAfter = spnOrder->text();
    pasteUndo_ = std::move(before);
}

void TForm1::forgetPaste()
{
    pasteUndo_.reset();
}

bool TForm1::canUndoPaste() const
{
    return pasteUndo_ && grid->changeCount() == pasteUndo_->changesAfter && spnOrder->text() == pasteUndo_->orderAfter;
}

// The order first, so that a check its lowering runs sees the pasted cells,
// which are all written over afterwards.
void TForm1::undoPaste()
{
    if (!canUndoPaste()) {
        forgetPaste();
        return;
    }
    const PasteUndo undo = std::move(*pasteUndo_);
    forgetPaste();
    if (spnOrder->text() != undo.order)
        spnOrder->setText(undo.order);
    grid->setCells(0, 0, undo.cells);
}

// Ctrl+Z in the cell editor: the last block paste taken back while it can be.
void TForm1::gridUndo(bool& handled)
{
    if (!canUndoPaste())
        return;
    handled = true;
    undoPaste();
}
