// The peak resident memory, from /proc/self/status (or getrusage).
#include "bench/peakmemory.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace kvadrik::bench {

void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) * 1024.0; // in kB
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // in KiB on Linux
}

} // namespace kvadrik::bench
