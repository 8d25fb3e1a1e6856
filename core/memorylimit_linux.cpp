// The memory room on Linux, from getrlimit, /proc and the cgroup v2 files.
#include "core/memorylimit.h"

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace kvadrik {
namespace {

// Infinity is neutral under std::min, so a limit that is unset or unreadable drops out of the
// minimums below.
constexpr double kUnlimited = std::numeric_limits<double>::infinity();

// A "Name:   123 kB" line of a /proc file, in bytes.
double procField(const char* file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0) {
            std::istringstream fields(line.substr(name.size() + 1));
            double kib = 0;
            if (fields >> kib)
                return kib * 1024;
        }
    return -1;
}

// Room left under the soft limit, the one the kernel enforces. A negative used is procField's mark
// for an unreadable figure and counts as no limit. The subtraction is done in doubles and clamped,
// so usage already above the limit gives 0 rather than a wrapped unsigned number.
double underLimit(int resource, double used)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || used < 0)
        return kUnlimited;
    return std::max(0.0, double(limit.rlim_cur) - used);
}

// The first word of a one-value file, or -1 when it is missing, not numeric or "max" (cgroup v2's
// word for no limit); underGroups skips a group on a negative value.
double fileNumber(const std::string& path)
{
    std::ifstream in(path);
    std::string word;
    if (!(in >> word) || word == "max")
        return -1;
    try {
        return std::stod(word);
    } catch (...) {
        return -1;
    }
}

// The room under memory.max of the process's group and of each group above
// it (the first line "0::/path" of /proc/self/cgroup under cgroup v2).
double underGroups()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    std::string path;
    while (std::getline(in, line))
        if (line.compare(0, 3, "0::") == 0)
            path = line.substr(3);
    if (path.empty())
        return kUnlimited;
    double room = kUnlimited;
    // From the process's own group up to the root, since each ancestor's limit also binds: "/a/b"
    // is followed by "/a", then "/", which reads /sys/fs/cgroup itself and ends the loop.
    while (true) {
        const std::string dir = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
        const double max = fileNumber(dir + "/memory.max");
        const double current = fileNumber(dir + "/memory.current");
        if (max >= 0 && current >= 0)
            room = std::min(room, std::max(0.0, max - current));
        if (path == "/" || path.empty())
            break;
        const auto slash = path.rfind('/');
        // A slash at index 0 means the parent is the root; substr(0, 0) would give an empty path
        // instead.
        path = slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
    }
    return room;
}

} // namespace

MemoryRoom AvailableMemory()
{
    MemoryRoom room{kUnlimited, kUnlimited};
    room.addressSpace = std::min(underLimit(RLIMIT_AS, procField("/proc/self/status", "VmSize")),
                                 underLimit(RLIMIT_DATA, procField("/proc/self/status", "VmData")));
    room.memory = underGroups();
    const double available = procField("/proc/meminfo", "MemAvailable");
    // Without this test, the -1 of a failed read would win the minimum and report negative room.
    if (available >= 0)
        room.memory = std::min(room.memory, available);
    return room;
}

void ShareArenasUnderAddressLimit()
{
    rlimit limit{};
    // The cap does not remove arenas that exist already, so this belongs before the worker threads
    // start.
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        mallopt(M_ARENA_MAX, 1);
}

} // namespace kvadrik
