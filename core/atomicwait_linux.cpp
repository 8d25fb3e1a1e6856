// Waiting on a counter on Linux: std::atomic's futex.
#include "core/atomicwait.h"

namespace kvadrik {

void sleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old)
{
    value.wait(old, std::memory_order_acquire);
}

void wakeAllSleeping(std::atomic<std::uint32_t>& value)
{
    value.notify_all();
}

} // namespace kvadrik
