// The engine's layer memory, and the one buffer kept between calculations.
#include "layerbuffer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvadrik {
namespace {

// Plain pages, not huge ones: each page is first touched by the thread
// that fills it, so the system's work of giving the memory (clearing it, and
// on a virtual machine often fetching it from the host) is spread over the
// threads with the terms. A huge page is cleared whole by the one thread
// that touches it first, which holds its block, and so every other thread,
// for that long (measured one process per matrix on a loaded machine: order
// 22 took 44 ms with huge pages and 29 ms without; warm, with the buffer
// kept, no difference).
LayerBuffer::Memory allocate(std::size_t size)
{
    void* memory = std::malloc(size * sizeof(Real));
    if (memory == nullptr)
        throw std::bad_alloc();
    return LayerBuffer::Memory(static_cast<Real*>(memory));
}

// The kept buffer, if any, and its size.
struct Kept {
    std::mutex mutex;
    LayerBuffer::Memory values;
    std::size_t size = 0;
};

Kept& kept()
{
    static Kept instance;
    return instance;
}

std::atomic<int> failing{0}; // buffers still to refuse, see failNextLayerBuffers

// Takes one of the refusals asked for, if any are left.
bool refuse()
{
    int left = failing.load();
    while (left > 0)
        if (failing.compare_exchange_weak(left, left - 1))
            return true;
    return false;
}

} // namespace

void LayerBuffer::Free::operator()(Real* values) const { std::free(values); }

LayerBuffer::LayerBuffer(std::size_t size)
{
    if (refuse())
        throw std::bad_alloc();
    {
        Kept& k = kept();
        std::lock_guard lock(k.mutex);
        if (k.values && k.size >= size) {
            values_ = std::move(k.values);
            size_ = k.size;
            k.size = 0;
            return;
        }
        // Smaller than asked for: of no more use, released before the new
        // one is allocated.
        k.values.reset();
        k.size = 0;
    }
    values_ = allocate(size);
    size_ = size;
}

LayerBuffer::~LayerBuffer()
{
    if (size_ * sizeof(Real) > kKeptLayerBufferBytes)
        return;
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (!k.values || k.size < size_) {
        k.values = std::move(values_);
        k.size = size_;
    }
}

namespace {

constexpr std::size_t kPartBytes = std::size_t{2} << 20;
constexpr std::uintptr_t kPage = 4096;

} // namespace

std::size_t LayerBuffer::parts() const
{
    return (size_ * sizeof(Real) + kPartBytes - 1) / kPartBytes;
}

void LayerBuffer::giveBack(std::size_t part) const
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    // The whole pages inside the part: the allocator's own record before the
    // values, and whatever shares their first and last page, stay.
    const auto begin = reinterpret_cast<std::uintptr_t>(values_.get());
    const std::uintptr_t end = begin + size_ * sizeof(Real);
    const std::uintptr_t from = std::max(begin + part * kPartBytes, begin);
    const std::uintptr_t to = std::min(from + kPartBytes, end);
    const std::uintptr_t first = (from + kPage - 1) / kPage * kPage;
    const std::uintptr_t last = to / kPage * kPage;
    if (first < last)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED); // a hint; nothing to do if refused
#else
    (void)part;
#endif
}

std::size_t keptLayerBufferBytes()
{
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    return k.values ? k.size * sizeof(Real) : 0;
}

void failNextLayerBuffers(int count)
{
    failing = count > 0 ? count : 0;
}

} // namespace kvadrik
