// Where a key moves the grid's current cell: a pure function of the key, the
// modifiers, the current cell and the grid's size, kept apart from the widget
// so that the whole table of moves can be read (and tested) in one place.
#pragma once

#include <Qt>

#include "ui/controls/gridcell.h"

namespace kvadrik::ui {

// The cell that key (a Qt::Key value; Shift+Tab arrives as Qt::Key_Tab with
// Shift) moves the current cell to in a grid of cols × rows. A key that moves
// nothing, or would go past the edge, gives current back.
GridCell moveTarget(int key, Qt::KeyboardModifiers modifiers, GridCell current, int cols, int rows);

// True when the key moves the current cell at all (whatever the position).
bool isMoveKey(int key);

// A move with Shift held leaves the anchor behind, widening the highlighted
// block; Shift+Tab is a plain backwards Tab and does not.
bool movesKeepAnchor(int key, Qt::KeyboardModifiers modifiers);

} // namespace kvadrik::ui
