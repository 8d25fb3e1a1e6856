// The engine's layer memory, and the one buffer kept between calculations.
#include "core/layerbuffer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "core/pagememory.h"

namespace kvadrik {
namespace {

// When the last buffer too large to keep was given back (steady clock, in
// nanoseconds), or long ago when none was.
std::atomic<std::int64_t> lastGivenBack{std::numeric_limits<std::int64_t>::min() / 2};

// The time a test has set, or kSteadyTime for the steady clock's.
constexpr std::int64_t kSteadyTime = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> setTime{kSteadyTime};

std::int64_t now()
{
    const std::int64_t set = setTime.load(std::memory_order_relaxed);
    if (set != kSteadyTime)
        return set;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// How long memory just given back counts as still at hand in the system. On
// the development machine (a virtual one, whose host can take back memory
// the system has left free for a couple of seconds) memory given back a
// moment ago was cheap to get again, and memory after two idle seconds was
// not (figures below).
constexpr std::int64_t kRecentlyGivenBackNs = 1'000'000'000;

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
LayerBuffer::Memory allocate(std::size_t size, std::size_t touched)
{
    const std::size_t bytes = size * sizeof(Real);
    if (touched * sizeof(Real) > kKeptLayerBufferBytes && now() - lastGivenBack.load() < kRecentlyGivenBackNs)
        if (void* memory = hugePageMemory(bytes))
            return LayerBuffer::Memory(static_cast<Real*>(memory));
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

// Frees a buffer too large to keep, if there is one, and notes when.
void giveBack(LayerBuffer::Memory& values)
{
    if (!values)
        return;
    values.reset();
    lastGivenBack = now();
}

// A buffer too large to keep, held for a moment after its calculation and
// then given back by a thread of its own. Giving back the 112 MB of order 25
// took the calculation's threads together 6–7 ms at its end, while a process
// that exits with the memory still mapped lets it go in about 2 ms; and a
// calculation that follows at once finds its memory ready, with no page to
// clear. So the caller has its result first, and a program that computes a
// large order once holds its memory a second longer, no more.
class Held {
public:
    // Holds values (of size doubles) until kHoldNs from now, in place of a
    // buffer held before.
    void hold(LayerBuffer::Memory values, std::size_t size)
    {
        LayerBuffer::Memory older;
        {
            std::lock_guard lock(mutex_);
            older = std::move(values_);
            if (!startReleaser()) {
                giveBack(older);
                giveBack(values); // no thread to give it back later: now
                return;
            }
            values_ = std::move(values);
            size_ = size;
            deadline_ = now() + kHoldNs;
        }
        due_.notify_one();
        giveBack(older);
    }

    // The held buffer into values and size when it has room for `wanted`
    // doubles (asked for only by a buffer too large to keep: a small
    // calculation leaves it to go back). A held buffer too small is given
    // back first, so that the new one does not come on top of it.
    bool take(std::size_t wanted, LayerBuffer::Memory& values, std::size_t& size)
    {
        LayerBuffer::Memory smaller;
        {
            std::lock_guard lock(mutex_);
            if (!values_)
                return false;
            if (size_ >= wanted) {
                values = std::move(values_);
                size = size_;
                return true;
            }
            smaller = std::move(values_);
        }
        giveBack(smaller);
        return false;
    }

    std::size_t bytes()
    {
        std::lock_guard lock(mutex_);
        return values_ ? size_ * sizeof(Real) : 0;
    }

    // Has the releaser look at the time again, and waits until it has: once
    // it reads the time set before this call, or when nothing is held.
    void timeChanged()
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t change = ++timeChanges_;
        due_.notify_one();
        looked_.wait(lock, [&] { return lookedAt_ >= change || (!values_ && !givingBack_); });
    }

    void releaseNow()
    {
        LayerBuffer::Memory values;
        {
            std::lock_guard lock(mutex_);
            values = std::move(values_);
        }
        giveBack(values);
    }

private:
    static constexpr std::int64_t kHoldNs = 1'000'000'000;

    // The releaser's thread, started on first need and never joined: at the
    // end of the process it ends with it. False when the system refuses a
    // thread. Called with mutex_ held.
    bool startReleaser()
    {
        if (started_)
            return true;
        try {
            std::thread([this] { release(); }).detach();
        } catch (const std::system_error&) {
            return false;
        } catch (const std::bad_alloc&) {
            return false;
        }
        started_ = true;
        return true;
    }

    // Gives back each held buffer once its time is up.
    void release()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            due_.wait(lock, [this] { return values_ != nullptr; });
            const std::uint64_t change = timeChanges_;
            const std::int64_t wait = deadline_ - now();
            if (wait <= 0) {
                LayerBuffer::Memory values = std::move(values_);
                givingBack_ = true;
                lock.unlock();
                giveBack(values);
                lock.lock();
                givingBack_ = false;
            }
            lookedAt_ = change;
            looked_.notify_all();
            if (wait > 0)
                due_.wait_for(lock,
                              std::chrono::nanoseconds(wait)); // taken, held anew, or due: seen again from the top
        }
    }

    std::mutex mutex_;
    std::condition_variable due_;
    LayerBuffer::Memory values_;
    std::size_t size_ = 0;
    std::int64_t deadline_ = 0;
    bool started_ = false;
    // For timeChanged: changes of the time so far, the last one the
    // releaser has acted on, and whether it is giving a buffer back now.
    std::condition_variable looked_;
    std::uint64_t timeChanges_ = 0;
    std::uint64_t lookedAt_ = 0;
    bool givingBack_ = false;
};

// Never destroyed: its thread may be waiting on it when the process ends.
Held& held()
{
    static Held& instance = *new Held;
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

void LayerBuffer::Free::operator()(Real* values) const
{
    std::free(values);
}

LayerBuffer::LayerBuffer(std::size_t size, std::size_t touched) : touched_(touched)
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
    if (returned() && held().take(size, values_, size_))
        return;
    values_ = allocate(size, touched);
    size_ = size;
}

LayerBuffer::~LayerBuffer()
{
    if (returned()) {
        held().hold(std::move(values_), size_);
        return;
    }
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

void releaseKeptLayerBuffer()
{
    LayerBuffer::Memory values;
    {
        Kept& k = kept();
        std::lock_guard lock(k.mutex);
        values = std::move(k.values);
        k.size = 0;
    }
}

std::size_t heldLayerBufferBytes()
{
    return held().bytes();
}

void releaseHeldLayerBuffer()
{
    held().releaseNow();
}

void setLayerBufferTime(std::optional<std::int64_t> nanoseconds)
{
    setTime = nanoseconds.value_or(kSteadyTime);
    // Nothing was given back after the new time: a time set back (the steady
    // clock's again, after a test's that ran ahead) does not leave memory
    // given back "in the future", as if a moment ago for the seconds between.
    const std::int64_t at = now();
    std::int64_t last = lastGivenBack.load();
    while (last > at && !lastGivenBack.compare_exchange_weak(last, at))
        ;
    held().timeChanged();
}

void failNextLayerBuffers(int count)
{
    failing = count > 0 ? count : 0;
}

} // namespace kvadrik
