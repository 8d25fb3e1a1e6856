// The grid's handlers: keys, cell selection.
#include "ui/tform1.h"

#include "ui/controls/stringgrid.h"

// Before the current cell moves, whatever moves it: the check of the square.
void TForm1::gridSelectCell(int /*aCol*/, int /*aRow*/, bool& /*canSelect*/)
{
    CheckCells();
}

// Every key-down in the grid: Enter calculates, the space bar moves on, Esc clears.
void TForm1::gridKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        Button1Click();
    if (key == Qt::Key_Space) {
        // The space bar moves on as Tab does, backwards with Shift and not at
        // all with Ctrl; the moved-to cell must not also get a blank typed in.
        grid->sendKeyDown(Qt::Key_Tab, shift & (Qt::ShiftModifier | Qt::ControlModifier));
        key = 0;
    }
    if (key == Qt::Key_Escape)
        ClearCells();
}
