// The matrix type that the calculate command fills and the engine reads.
#pragma once

#include <vector>

namespace kvadrik {

using Real = double;

// M[j][k] is value k of outer entry j. The calculate command fills outer
// entry j with column j of the sheet, so M[j][k] is the cell (column j, row k).
using TMatrix = std::vector<std::vector<Real>>;

} // namespace kvadrik
