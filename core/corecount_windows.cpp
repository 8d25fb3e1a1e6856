// The cores on Windows: the process's affinity mask. Windows keeps no count
// of the threads that run or wait at a moment (its processor times are
// averages over an interval that would have to be waited for), so every
// available core counts as idle.
#include "core/corecount.h"

#include <windows.h>

#include <bit>
#include <thread>

namespace kvadrik {

int availableCores()
{
    // The mask covers the process's processor group, at most 64 cores; a
    // machine with more has them in other groups, which the hardware's
    // count includes.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        const int cores = std::popcount(static_cast<unsigned long long>(process));
        if (cores < 64)
            return cores;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

int idleCores()
{
    return availableCores();
}

} // namespace kvadrik
