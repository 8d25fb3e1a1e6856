// Setting up the x87 unit, and the checked store as double.
#include "extended.h"

#include <cmath>

#include "errors.h"

namespace kvadrik {

void initFloatingPoint()
{
#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__))
    // 0x037F: all faults masked, precision control 11 (64 bits), round to nearest.
    const unsigned short controlWord = 0x037F;
    __asm__ volatile("fclex\n\tfldcw %0" : : "m"(controlWord));
#endif
}

Real storeAsDouble(Extended value)
{
    // The conversion is the x87 store as double: one rounding from 64 to 53
    // significant bits (or fewer, for a subnormal). With faults masked an
    // overflow gives an infinity, which the engine's values can never be
    // otherwise, since every input is finite.
    const Real stored = static_cast<Real>(value);
    if (std::isinf(stored))
        throw EOverflow();
    return stored;
}

} // namespace kvadrik
