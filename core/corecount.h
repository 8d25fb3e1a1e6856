// How many cores the engine can have: those the process may run on, and of
// those the ones nothing else runs on at the moment. Each system counts in
// a file of its own (corecount_linux.cpp, corecount_windows.cpp).
#pragma once

namespace kvadrik {

// The cores this process may run on (its affinity mask where the system has
// one, else the hardware's count), at least 1.
int availableCores();

// The cores this process may run on that no thread of the system runs or
// waits for at this moment, at least 1; all of them where the system tells
// no such count.
int idleCores();

} // namespace kvadrik
