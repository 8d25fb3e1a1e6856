// What the grid tells assistive technology: a table of its rows and columns,
// the current cell as the focused child, and each cell's text, so that a
// screen reader can read the matrix.
#pragma once

namespace kvadrik::ui {

class StringGrid;

// Registers the grid's accessibility factory with Qt; runs once per process.
void installGridAccessibility();

// Tell assistive technology, when one listens, what changed.
void notifyGridCellChanged(StringGrid* grid, int col, int row);
void notifyGridCurrentChanged(StringGrid* grid);
void notifyGridCountsChanged(StringGrid* grid);

} // namespace kvadrik::ui
