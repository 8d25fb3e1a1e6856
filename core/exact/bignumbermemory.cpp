// GMP's and FLINT's allocation through malloc, raising std::bad_alloc on a
// failure. Both libraries are built with unwind tables, so the exception
// passes through their frames; what a half-done operation had allocated is
// lost, which matters little to a calculation given up for want of memory.
// FLINT's own message would otherwise go to standard output, where a script
// reading the value would take it for one.
#include "core/exact/bignumbermemory.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <flint/flint.h>
#include <flint/thread_support.h>
#include <gmp.h>

namespace kvadrik::exact {
namespace {

// In the threads' static storage where the system loads modules so (ELF): a
// module's thread-local data is otherwise allocated on its first use in a
// thread, which under a failed allocation fails too, and the loader then
// ends the process.
#if defined(__ELF__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local int quietDepth = 0;

// Given back on the first quiet allocation that fails: enough for the
// bookkeeping of clearing a few matrices.
constexpr std::size_t kReserveBytes = std::size_t(4) << 20;
std::atomic<void*> reserve{nullptr};

void* retryQuietly(void* (*again)(void*, std::size_t), void* block, std::size_t size)
{
    if (void* spare = reserve.exchange(nullptr))
        std::free(spare);
    return again(block, size);
}

void* mallocAgain(void*, std::size_t size)
{
    return std::malloc(size);
}

void* reallocAgain(void* block, std::size_t size)
{
    return std::realloc(block, size);
}

void* failed(void* (*again)(void*, std::size_t), void* block, std::size_t size)
{
    if (quietDepth == 0)
        throw std::bad_alloc();
    return retryQuietly(again, block, size);
}

void* allocate(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block && size != 0)
        return failed(mallocAgain, nullptr, size);
    return block;
}

void* allocateZeroed(std::size_t count, std::size_t size)
{
    void* block = std::calloc(count, size);
    if (!block && count != 0 && size != 0) {
        if (quietDepth == 0)
            throw std::bad_alloc();
        if (void* spare = reserve.exchange(nullptr))
            std::free(spare);
        block = std::calloc(count, size);
    }
    return block;
}

void* reallocate(void* block, std::size_t size)
{
    void* moved = std::realloc(block, size);
    if (!moved && size != 0)
        return failed(reallocAgain, block, size);
    return moved;
}

void* reallocateSized(void* block, std::size_t, std::size_t size)
{
    return reallocate(block, size);
}

void release(void* block)
{
    std::free(block);
}

void releaseSized(void* block, std::size_t)
{
    std::free(block);
}

} // namespace

void RaiseBadAllocFromBigNumbers()
{
    TouchBigNumberThreadData();
    if (!reserve.load())
        reserve.store(std::malloc(kReserveBytes));
    mp_set_memory_functions(allocate, reallocateSized, releaseSized);
    __flint_set_memory_functions(allocate, allocateZeroed, reallocate, release);
}

void TouchBigNumberThreadData()
{
    // FLINT keeps a thread-local count of threads (and its pool of freed
    // integers): reading one allocates the library's thread-local block.
    (void)flint_get_num_threads();
}

QuietAllocations::QuietAllocations()
{
    ++quietDepth;
}

QuietAllocations::~QuietAllocations()
{
    --quietDepth;
}

} // namespace kvadrik::exact
