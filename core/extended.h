// The 80-bit extended value in which texts are parsed and the engine
// multiplies and adds, and the one way a value of it becomes a double.
#pragma once

#include <cmath>
#include <limits>

#include "core/errors.h"
#include "core/matrix.h"

static_assert(std::numeric_limits<long double>::digits == 64,
              "Kvadrik computes in the x87 80-bit extended format: this target's "
              "long double has no 64-bit significand");

namespace kvadrik {

// On x86 and x86-64 with GCC, Clang or MinGW this is the x87 format: 64-bit
// significand, 15-bit exponent; each operation rounds to nearest, ties to even.
using Extended = long double;

// Puts the x87 unit into the state the calculation is defined for: 64-bit
// precision, rounding to nearest, every fault masked (faults are detected by
// testing results, never by traps). Start-up calls it once per thread that
// computes; Linux starts threads so already, some Windows libraries do not.
void initFloatingPoint();

// The calculation's x87 state on the calling thread for the life of the
// object (as initFloatingPoint sets it), and the thread's own back at the
// end: its control word and its fault flags exactly as they were, the flags
// the calculation raised dropped. So a caller that works in another
// precision or unmasks faults gets the same bits and no trap.
class FloatingPointScope {
public:
    FloatingPointScope();
    ~FloatingPointScope();
    FloatingPointScope(const FloatingPointScope&) = delete;
    FloatingPointScope& operator=(const FloatingPointScope&) = delete;

private:
    unsigned short control_ = 0;
    unsigned short status_ = 0;
};

// Rounds an extended value to double, nearest with ties to even, subnormals
// included. A magnitude that rounds beyond the largest double is an overflow
// and raises EOverflow; one too small for a subnormal becomes zero silently.
// Every store of a computed value as double in the core goes through here;
// inline, because the engine stores once per term, hundreds of millions of
// times at the largest order.
inline Real storeAsDouble(Extended value)
{
    // The conversion is the x87 store as double: one rounding from 64 to 53
    // significant bits (or fewer, for a subnormal). With faults masked an
    // overflow gives an infinity, which the engine's values can never be
    // otherwise, since every input is finite.
    const Real stored = static_cast<Real>(value);
    if (std::isinf(stored)) [[unlikely]]
        throw EOverflow();
    return stored;
}

// The same rounding to double without the test: an overflow gives an
// infinity of the value's sign, which the caller must look for itself. For
// the engine's inner loops, which check their one final value instead of
// every store (see engine::Stores in core/blockkernel.h for why that is
// enough).
inline Real roundToDouble(Extended value)
{
    return static_cast<Real>(value);
}

} // namespace kvadrik
