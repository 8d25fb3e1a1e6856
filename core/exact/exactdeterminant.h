// The exact determinant of the square of cells.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact/exactnumber.h"
#include "core/exact/rational.h"
#include "core/matrix.h"
#include "core/sheetwindow.h"

namespace kvadrik::exact {

// Raised instead of starting a computation whose numbers would be too long
// (the estimate made up front is over the limit). what() is the Russian
// message that names the reason, ready for a box or the tool's stderr.
class ExactLimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The order-n square of the sheet read exactly (the cells as they stand, after
// the check), rows top to bottom; nothing when a cell is no number text.
std::optional<std::vector<std::vector<Decimal>>> ReadExactSquare(const SheetWindow& sheet, int n);

RationalMatrix toRationalMatrix(const std::vector<std::vector<Decimal>>& square);

// The exact determinant. Raises ExactLimitError before any work when the
// result's estimated size is past the limit.
Rational ExactDet(const std::vector<std::vector<Decimal>>& square);

} // namespace kvadrik::exact
