// The cores on Linux: the affinity mask, and the running threads of
// /proc/loadavg.
#include "core/corecount.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace kvadrik {

int availableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int cores = CPU_COUNT(&set);
        if (cores > 0)
            return cores;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

int idleCores()
{
    const int cores = availableCores();
    // The fourth field of /proc/loadavg is "running/all": the threads of the
    // whole system that run or wait for a core at this moment, the reader
    // included.
    const int file = ::open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return cores;
    char text[128];
    const ssize_t length = ::read(file, text, sizeof text - 1);
    ::close(file);
    if (length <= 0)
        return cores;
    text[length] = '\0';
    const char* field = text;
    for (int space = 0; space < 3 && field != nullptr; ++space) {
        field = std::strchr(field, ' ');
        if (field != nullptr)
            ++field;
    }
    if (field == nullptr)
        return cores;
    const int running = std::atoi(field);
    if (running < 1)
        return cores;
    return std::clamp(cores - (running - 1), 1, cores);
}

} // namespace kvadrik
