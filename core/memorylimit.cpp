// The room of one more allocation, from the system's room of either kind
// (memorylimit_linux.cpp, memorylimit_windows.cpp).
#include "core/memorylimit.h"

#include <algorithm>

namespace kvadrik {

double AvailableMemoryBytes()
{
    const MemoryRoom room = AvailableMemory();
    return std::min(room.addressSpace, room.memory);
}

} // namespace kvadrik
