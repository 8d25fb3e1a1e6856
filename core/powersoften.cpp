// Placeholder: the power-of-ten tables are being written.
#include "powersoften.h"

namespace kvadrik {
Extended scaleByPowerOfTen(Extended x, long long) { return x; }
} // namespace kvadrik
