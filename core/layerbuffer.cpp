// The engine's layer memory: huge pages for large buffers, and the one
// buffer kept between calculations.
#include "layerbuffer.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvadrik {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

LayerBuffer::Memory allocate(std::size_t size)
{
    void* memory = nullptr;
    if (size * sizeof(Real) < 4 * kHugePage) {
        memory = std::malloc(size * sizeof(Real));
    } else {
        const std::size_t bytes = (size * sizeof(Real) + kHugePage - 1) / kHugePage * kHugePage;
        memory = std::aligned_alloc(kHugePage, bytes);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (memory != nullptr)
            madvise(memory, bytes, MADV_HUGEPAGE); // a hint; the buffer works the same without
#endif
    }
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
