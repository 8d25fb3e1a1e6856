// Huge pages on Windows: none for a user's program (see pagememory.h).
#include "core/pagememory.h"

namespace kvadrik {

void* hugePageMemory(std::size_t)
{
    return nullptr;
}

} // namespace kvadrik
