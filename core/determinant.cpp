// Placeholder: the engine is being written.
#include "determinant.h"

namespace kvadrik {
Real Det(const TMatrix&, std::uint8_t) { return 0.0; }
} // namespace kvadrik
