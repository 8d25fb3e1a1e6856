// Setting up the x87 unit, and the scope that lends it to one calculation
// (the checked store as double is inline in the header).
#include "core/extended.h"

#include <cstdint>

namespace kvadrik {

#if (defined(__i386__) || defined(__x86_64__)) && (defined(__GNUC__) || defined(__clang__))
#define KVADRIK_X87 1
#endif

void initFloatingPoint()
{
#if defined(KVADRIK_X87)
    // 0x037F: all faults masked, precision control 11 (64 bits), round to nearest.
    const unsigned short controlWord = 0x037F;
    __asm__ volatile("fclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
#endif
}

FloatingPointScope::FloatingPointScope()
{
#if defined(KVADRIK_X87)
    __asm__ volatile("fnstcw %0\n\tfnstsw %1" : "=m"(control_), "=m"(status_) : : "memory");
#endif
    initFloatingPoint();
}

FloatingPointScope::~FloatingPointScope()
{
#if defined(KVADRIK_X87)
    // The environment as fnstenv stores it in 32-bit form. Only the control
    // word and the fault bits of the status word (the six flags, the stack
    // fault, the error summary and its copy in bit 15) go back to the
    // caller's; the register stack's top and tags stay as they are now.
    struct Environment {
        std::uint16_t control, unused0;
        std::uint16_t status, unused1;
        std::uint32_t rest[5];
    } environment;
    constexpr std::uint16_t kFaultBits = 0x80FF;
    __asm__ volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.control = control_;
    environment.status = static_cast<std::uint16_t>((environment.status & ~kFaultBits) | (status_ & kFaultBits));
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
#endif
}

} // namespace kvadrik
