// The window's sheet operations and calculate command: the core's, run on
// the grid, the order box, the result line and the window's message box.
#include "ui/tform1.h"

#include <QAction>
#include <QLabel>

#include "core/calculate.h"
#include "core/sheetops.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/stringgrid.h"

bool TForm1::CheckCells()
{
    return kvadrik::CheckCells(*this);
}

void TForm1::ClearCells()
{
    kvadrik::ClearCells(*this);
}

// The calculate command: a click of Button1, or Enter in the grid or the window.
void TForm1::Button1Click()
{
    // A calculation ends what the last block paste left to undo.
    forgetPaste();
    std::optional<kvadrik::Real> result;
    try {
        result = kvadrik::Calculate(*this);
    } catch (...) {
        followCalculation(std::nullopt);
        throw;
    }
    followCalculation(result);
}

// What the cell editor shows of a cell when it loads it: the filtered text.
void TForm1::gridGetEditText(int /*aCol*/, int /*aRow*/, QString& value)
{
    std::string text = value.toStdString();
    kvadrik::FilterEditText(text);
    value = QString::fromStdString(text);
}

std::string TForm1::cellText(int col, int row) const
{
    return grid->cell(col, row).toStdString();
}

void TForm1::setCellText(int col, int row, std::string_view text)
{
    grid->setCell(col, row, QString::fromUtf8(text));
}

int TForm1::cellExtent() const
{
    // Texts are kept only for cells the grid has had, and it never grows
    // beyond its largest size.
    return grid->maxCount();
}

int TForm1::order() const
{
    return spnOrder->value();
}

void TForm1::setResultText(std::string_view text)
{
    lblAnswer->setText(QString::fromUtf8(text));
    actCopyResult->setEnabled(!resultValue().isEmpty());
}
