// The cell check, the clearing of the square and the editor's text filter.
#include "core/sheetops.h"

#include <algorithm>

#include "core/numbertext.h"

namespace kvadrik {
namespace {

bool isNumberText(std::string_view text)
{
    Extended ignored;
    return ParseNumberText(text, ignored);
}

// Visits the cells of the square that can hold a text, column by column,
// reading the order once for the columns and again for each column's rows
// (a write may in principle change it). Cells past the sheet's extent are
// empty; they are reported through the return value instead of being walked,
// so an order typed as 2147483647 costs no more than the grid itself.
template <typename VisitCell> bool forEachCellOfSquare(const SheetWindow& sheet, VisitCell visit)
{
    const int extent = std::max(0, sheet.cellExtent());
    const int columns = sheet.order();
    bool squareFitsSheet = columns <= extent;
    for (int col = 0; col < std::min(columns, extent); ++col) {
        const int rows = sheet.order();
        squareFitsSheet = squareFitsSheet && rows <= extent;
        for (int row = 0; row < std::min(rows, extent); ++row)
            visit(col, row);
    }
    return squareFitsSheet;
}

} // namespace

bool CheckCells(SheetWindow& sheet)
{
    bool ok = true;
    const bool squareFitsSheet = forEachCellOfSquare(sheet, [&](int col, int row) {
        const std::string text = DotsToCommas(sheet.cellText(col, row));
        if (isNumberText(text)) {
            sheet.setCellText(col, row, text);
        } else {
            sheet.setCellText(col, row, {});
            ok = false;
        }
    });
    // A cell beyond the extent exists in the square but is empty.
    return ok && squareFitsSheet;
}

void ClearCells(SheetWindow& sheet)
{
    forEachCellOfSquare(sheet, [&](int col, int row) { sheet.setCellText(col, row, {}); });
}

void FilterEditText(std::string& value)
{
    value = DotsToCommas(value);
    if (!isNumberText(value))
        value.clear();
}

} // namespace kvadrik
