// Setting up the x87 unit (the checked store as double is inline in the header).
#include "extended.h"

namespace kvadrik {

void initFloatingPoint()
{
#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__))
    // 0x037F: all faults masked, precision control 11 (64 bits), round to nearest.
    const unsigned short controlWord = 0x037F;
    __asm__ volatile("fclex\n\tfldcw %0" : : "m"(controlWord));
#endif
}

} // namespace kvadrik
