// The memory room on Windows, from GlobalMemoryStatusEx and the limit of the
// job the process may run in (Windows' counterpart of a control group).
#include "core/memorylimit.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <limits>

namespace kvadrik {
namespace {

// What a job's per-process memory limit leaves this process: the limit
// against its private committed bytes (what the limit counts). None when
// the process is in no job or its job sets no such limit.
double underJobLimit(double room)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job, nullptr)
        || (job.BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) == 0)
        return room;
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return room;
    return std::min(room, std::max(0.0, double(job.ProcessMemoryLimit) - double(counters.PrivateUsage)));
}

} // namespace

// The address space is the user-mode part not yet reserved or committed
// (a thread's whole stack is reserved when it starts). The memory is the
// physical memory available, as Linux's MemAvailable, and never more than
// what may still be committed (physical memory and page file together, the
// point where an allocation fails), nor than a job's limit leaves.
MemoryRoom AvailableMemory()
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status))
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    MemoryRoom room;
    room.addressSpace = double(status.ullAvailVirtual);
    room.memory = underJobLimit(std::min(double(status.ullAvailPhys), double(status.ullAvailPageFile)));
    return room;
}

// The Windows allocator has no arenas per thread to reserve address space.
void ShareArenasUnderAddressLimit() {}

} // namespace kvadrik
