// The main window as a window test starts from: created, shown, active, and
// set as the one Form1; its square filled in; and its cells written out for
// comparing.
#pragma once

#include <memory>

#include <QStringList>
#include <QTest>

#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"
#include "ui/tform1.h"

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

// Sets the order to n and writes the texts into the square, column by
// column (the first n texts are column 0).
inline void fillSquare(TForm1& form, int n, const QStringList& columnMajor)
{
    form.spnOrder->setValue(n);
    for (int i = 0; i < columnMajor.size(); ++i)
        form.grid->setCell(i / n, i % n, columnMajor[i]);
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
