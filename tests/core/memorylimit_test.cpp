// The memory room as the system reports it: read on every system the build
// is for (Linux from /proc and the limits, Windows from GlobalMemoryStatusEx),
// so finite, not negative and within the machine's memory; one allocation's
// room is the lesser of the two.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/memorylimit.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kvadrik {
namespace {

double physicalMemoryBytes()
{
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? double(status.ullTotalPhys) : 0;
#else
    return double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
#endif
}

TEST(MemoryLimit, TheSystemsRoomIsReadAndWithinItsMemory)
{
    const MemoryRoom room = AvailableMemory();
    ASSERT_TRUE(std::isfinite(room.memory));
    EXPECT_GT(room.memory, 0);
    EXPECT_LE(room.memory, physicalMemoryBytes());
    EXPECT_GT(room.addressSpace, 0);
#if defined(_WIN32)
    // The user-mode address space of a 64-bit process: 8 or 128 TB.
    ASSERT_TRUE(std::isfinite(room.addressSpace));
    EXPECT_LE(room.addressSpace, 128.0 * 1024 * 1024 * 1024 * 1024);
#endif
}

TEST(MemoryLimit, OneAllocationHasTheLesserRoom)
{
    // Each call reads anew, and other processes move the system's memory:
    // the one allocation's room is between the lesser rooms read just
    // before and just after it, give or take what moved meanwhile.
    const auto lesser = [](const MemoryRoom& room) { return std::min(room.addressSpace, room.memory); };
    const double before = lesser(AvailableMemory());
    const double bytes = AvailableMemoryBytes();
    const double after = lesser(AvailableMemory());
    constexpr double kMoved = 256.0 * 1024 * 1024;
    EXPECT_GE(bytes, std::min(before, after) - kMoved);
    EXPECT_LE(bytes, std::max(before, after) + kMoved);
}

} // namespace
} // namespace kvadrik
