// The order box's handler and the mouse wheel over the grid.
#include "tform1.h"

#include "controls/spinedit.h"
#include "controls/stringgrid.h"

void TForm1::spnOrderChange()
{
    const int n = spnOrder->value();
    grid->setRowCount(n);
    grid->setColCount(grid->rowCount());
}

void TForm1::gridMouseWheelDown(Qt::KeyboardModifiers, QPoint, bool&)
{
    spnOrder->setValue(spnOrder->value() - 1);
}

void TForm1::gridMouseWheelUp(Qt::KeyboardModifiers, QPoint, bool&)
{
    spnOrder->setValue(spnOrder->value() + 1);
}
