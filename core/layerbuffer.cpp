// The engine's layer memory, and the one buffer kept between calculations.
#include "layerbuffer.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

namespace kvadrik {
namespace {

// Plain pages, not huge ones: each page is first touched by the thread
// that fills it, so the system's work of giving the memory (clearing it, and
// on a virtual machine often fetching it from the host) is spread over the
// threads with the terms. A huge page is cleared whole by the one thread
// that touches it first, which holds its block, and so every other thread,
// for that long (measured one process per matrix: order 22 took 44 ms with
// huge pages and 29 ms without; warm, with the buffer kept, no difference).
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
