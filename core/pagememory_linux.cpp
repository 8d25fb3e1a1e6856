// Huge pages on Linux: memory aligned to 2 MB, marked for transparent huge
// pages.
#include "core/pagememory.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace kvadrik {

void* hugePageMemory(std::size_t bytes)
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = std::aligned_alloc(kHugePage, rounded);
    if (memory == nullptr)
        throw std::bad_alloc();
    madvise(memory, rounded, MADV_HUGEPAGE); // a hint; plain pages if refused
    return memory;
#else
    (void)bytes;
    return nullptr;
#endif
}

} // namespace kvadrik
