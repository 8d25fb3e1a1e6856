// The engine's layer memory, and the one buffer kept between calculations.
#include "layerbuffer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvadrik {
namespace {

// When the last buffer too large to keep was given back (steady clock, in
// nanoseconds), or long ago when none was.
std::atomic<std::int64_t> lastGivenBack{std::numeric_limits<std::int64_t>::min() / 2};

std::int64_t now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long memory just given back counts as still at hand in the system. On
// the development machine (a virtual one, whose host can take back memory
// the system has left free for a couple of seconds) memory given back a
// moment ago was cheap to get again, and memory after two idle seconds was
// not (figures below).
constexpr std::int64_t kRecentlyGivenBackNs = 1'000'000'000;

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Plain pages, each first touched by the thread that fills it, unless a
// buffer as large was given back a moment ago. New memory is slow to get
// (cleared by the system, on a virtual machine often fetched from the host
// page by page); with plain pages that work is spread over the threads with
// the terms, while a huge page is cleared whole by the one thread that
// touches it first, which holds its block, and so every other thread, for
// that long: one process per matrix, order 25 took 120–130 ms with huge
// pages (prefaulted by the workers or not) and 73–86 ms without. But memory
// given back a moment ago is cheap to get again, and then huge pages make the
// calculation itself faster (most likely fewer address translations missed
// over the 112 MB of order 25): warm, order 25 took 31–34 ms with them and 48–56 ms
// without. So a program that computes one large order after another gets
// huge pages from the second on.
LayerBuffer::Memory allocate(std::size_t size)
{
    const std::size_t bytes = size * sizeof(Real);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes > kKeptLayerBufferBytes && now() - lastGivenBack.load() < kRecentlyGivenBackNs) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = std::aligned_alloc(kHugePage, rounded);
        if (memory == nullptr)
            throw std::bad_alloc();
        madvise(memory, rounded, MADV_HUGEPAGE); // a hint; plain pages if refused
        return LayerBuffer::Memory(static_cast<Real*>(memory));
    }
#endif
    void* memory = std::malloc(bytes);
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
    if (returned()) {
        values_.reset();
        lastGivenBack = now();
        return;
    }
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    if (!k.values || k.size < size_) {
        k.values = std::move(values_);
        k.size = size_;
    }
}

namespace {

constexpr std::size_t kPartBytes = kHugePage; // a huge page, when the buffer has them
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
