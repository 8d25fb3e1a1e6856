// The order box's handler and the mouse wheel over the grid.
#include "ui/tform1.h"

#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"

// After every change of the order box's text: the grid follows the order.
void TForm1::spnOrderChange()
{
    const int n = spnOrder->value();
    grid->setRowCount(n);
    // The row count as the grid has just set it, after raising values below 1.
    grid->setColCount(grid->rowCount());
}

// The steps are computed wide: a value read as 2147483647 or -2147483648
// must not wrap around before the box clamps it.

// A wheel step towards the user over the focused grid: the order one lower.
void TForm1::gridMouseWheelDown(Qt::KeyboardModifiers, QPoint, bool&)
{
    spnOrder->setValue(qint64{spnOrder->value()} - 1);
}

// A wheel step away from the user: the order one higher.
void TForm1::gridMouseWheelUp(Qt::KeyboardModifiers, QPoint, bool&)
{
    spnOrder->setValue(qint64{spnOrder->value()} + 1);
}
