// GMP's allocation through malloc, raising std::bad_alloc on a failure. The
// library is built with unwind tables, so the exception passes through its
// frames; what a half-done operation had allocated is lost, which matters
// little to a process that is short of memory and gives up the calculation.
// FLINT's own allocations are left as they are: FLINT allocates while it
// clears a matrix (its pool of integers grows), so an exception from there
// would be raised by a destructor during the unwinding and end the process
// all the same.
#include "core/exact/bignumbermemory.h"

#include <cstdlib>
#include <new>

#include <gmp.h>

namespace kvadrik::exact {
namespace {

void* allocate(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block && size != 0)
        throw std::bad_alloc();
    return block;
}

void* reallocate(void* block, std::size_t, std::size_t size)
{
    void* moved = std::realloc(block, size);
    if (!moved && size != 0)
        throw std::bad_alloc();
    return moved;
}

void release(void* block, std::size_t)
{
    std::free(block);
}

} // namespace

void RaiseBadAllocFromBigNumbers()
{
    mp_set_memory_functions(allocate, reallocate, release);
}

} // namespace kvadrik::exact
