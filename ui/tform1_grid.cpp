// The grid's handlers: keys, cell selection.
#include "tform1.h"

void TForm1::gridSelectCell(int /*aCol*/, int /*aRow*/, bool& /*canSelect*/)
{
    CheckCells();
}

void TForm1::gridKeyDown(int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}
