// The main window as a window test starts from: created, shown, active, and
// set as the one Form1; and its cells written out for comparing.
#pragma once

#include <memory>

#include <QStringList>
#include <QTest>

#include "controls/stringgrid.h"
#include "tform1.h"

namespace kvadrik::testing {

// Replaces form by a new window, shown and active. False when the window did
// not become active.
inline bool showNewForm(std::unique_ptr<TForm1>& form)
{
    form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

inline void closeForm(std::unique_ptr<TForm1>& form)
{
    Form1 = nullptr;
    form.reset();
}

// Cells (0, 0) to (cols - 1, rows - 1): cells joined by "," and rows by "|".
inline QString sheetRows(const ui::StringGrid& grid, int cols, int rows)
{
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < cols; ++c)
            cells << grid.cell(c, r);
        lines << cells.join(u',');
    }
    return lines.join(u'|');
}

} // namespace kvadrik::testing
