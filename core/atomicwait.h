// Sleeping until a counter that other threads raise has moved, and waking
// the threads that sleep on it. On Linux these are std::atomic's own wait
// and notify (a futex). MinGW's libstdc++ has no such primitive for Windows
// and falls back to a condition variable that can miss a wake-up between
// its check and its sleep (GCC 12), which leaves a waiting worker asleep for
// good: there they are WaitOnAddress and WakeByAddressAll
// (atomicwait_linux.cpp, atomicwait_windows.cpp).
#pragma once

#include <atomic>
#include <cstdint>

namespace kvadrik {

// Returns once value no longer holds old (at once when it does not now),
// or spuriously; the caller loads it again, with acquire order.
void sleepWhileEqual(const std::atomic<std::uint32_t>& value, std::uint32_t old);

// Wakes every thread in sleepWhileEqual on value.
void wakeAllSleeping(std::atomic<std::uint32_t>& value);

} // namespace kvadrik
