// Waiting on a counter on Windows: WaitOnAddress compares and sleeps as one
// step, so a raise between the caller's load and the sleep is never missed.
#include "core/atomicwait.h"

#include <windows.h>

namespace kvadrik {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t)
              && std::atomic<std::uint32_t>::is_always_lock_free);

void sleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old)
{
    WaitOnAddress(const_cast<std::atomic<std::uint32_t>*>(&value), &old, sizeof old, INFINITE);
}

void wakeAllSleeping(std::atomic<std::uint32_t>& value)
{
    WakeByAddressAll(&value);
}

} // namespace kvadrik
