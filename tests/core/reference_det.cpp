// Placeholder: the reference recursion is being written.
#include "reference_det.h"

namespace kvadrik::testing {
Real referenceDet(const TMatrix&, std::uint8_t) { return 0.0; }
} // namespace kvadrik::testing
