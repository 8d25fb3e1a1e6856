// The limit of the exact determinant, set from measurements of FLINT's
// integer determinant (make bench) so that the largest accepted input ends
// within seconds and a few hundred megabytes.
#include "core/exact/exactlimit.h"

#include <cmath>

namespace kvadrik::exact {
namespace {

constexpr double kLog2Of10 = 3.321928094887362;

// Provisional; see the benchmarks.
constexpr double kMaxResultBits = 4.0e6;
constexpr double kMaxMatrixBits = 2.0e8;

} // namespace

std::optional<std::string> ExactSizeProblem(const ExactSize& size)
{
    const double resultBits = size.determinantBits + std::fabs(double(size.powerOfTen)) * kLog2Of10;
    if (resultBits > kMaxResultBits || size.matrixBits > kMaxMatrixBits)
        return std::string("Числа слишком длинные для точного результата");
    return std::nullopt;
}

} // namespace kvadrik::exact
