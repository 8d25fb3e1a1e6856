// The calculate command.
#include "core/calculate.h"

#include <string>

#include "core/determinant.h"
#include "core/errors.h"
#include "core/numbertext.h"
#include "core/sheetops.h"

namespace kvadrik {

std::optional<Real> Calculate(SheetWindow& sheet)
{
    if (!CheckCells(sheet)) {
        sheet.showMessageBox(kIncompleteSheetText, kIncompleteSheetCaption);
        return std::nullopt;
    }

    const int n = sheet.order();
    if (n < 0)
        throw ERangeError();
    // A passed check means every cell of the square exists, so n is at most
    // the sheet's extent; the engine refuses what it cannot compute in time.
    if (n > kMaxComputedOrder)
        throw ERangeError();

    TMatrix M(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        M[i].resize(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j)
            M[i][j] = storeAsDouble(NumberFromText(sheet.cellText(i, j)));
    }

    // The empty square of order 0 has the determinant +0.0 of an empty sum.
    const Real d = n == 0 ? +0.0 : Det(M, n);
    sheet.setResultText(std::string(kResultPrefix) + NumberToText(d));
    return d;
}

} // namespace kvadrik
