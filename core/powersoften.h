// Scaling an 80-bit value by a power of ten through three small tables of
// correctly rounded powers, as both the parse and the format need it.
#pragma once

#include "core/extended.h"

namespace kvadrik {

// x × 10^k with the rounding of each table step: at most three rounded
// multiplications (k > 0) or divisions (k < 0); zero for k <= -5120. Beyond
// 5119 (never asked for by the parse or the format) the largest entry is
// applied again until the result is zero, infinite or done.
Extended scaleByPowerOfTen(Extended x, long long k);

} // namespace kvadrik
