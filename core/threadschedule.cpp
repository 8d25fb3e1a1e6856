// Handing out the blocks of each layer to the threads that come for them.
#include "core/threadschedule.h"

#include <array>
#include <atomic>

#include "core/atomicwait.h"
#include "core/limits.h"

namespace kvadrik::engine {
namespace {

// How long a worker that has found its layer's blocks all taken spins before
// it sleeps until they are done: a pause is a few dozen cycles.
constexpr int kSpinsBeforeSleep = 2000;

// A layer's count of done blocks once a worker has failed.
constexpr Rank kFailedLayer = ~Rank{0};

// A pause of a spinning wait, where the processor has one.
inline void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Waits until `done` has reached `blocks` (or kFailedLayer): first spinning
// for a few microseconds, since the last blocks of a layer end within a
// block's time of each other, then asleep.
void waitUntilDone(const std::atomic<Rank>& done, Rank blocks)
{
    for (int spin = 0; spin < kSpinsBeforeSleep; ++spin) {
        if (done.load(std::memory_order_acquire) >= blocks)
            return;
        pause();
    }
    for (Rank seen = done.load(std::memory_order_acquire); seen < blocks; seen = done.load(std::memory_order_acquire))
        sleepWhileEqual(done, seen);
}

} // namespace

void computeLayers(WorkerPool::Lease& lease, const BlockPlan& plan,
                   const std::function<void(int h, Rank rank)>& compute)
{
    if (lease.threads() == 1) {
        for (int h = 0; h <= plan.high; ++h)
            for (Rank rank = 0; rank < plan.blocksIn(h); ++rank)
                compute(h, rank);
        return;
    }
    // Each worker takes the next block of the layer until none is left,
    // then waits until every block of the layer is done: the next layer
    // reads this one, and writes where the one before it was, only once
    // it no longer changes. Waiting for the work rather than for the
    // workers, a thread that wakes late (or is descheduled between two
    // blocks) delays nobody: it finds the layers before done and joins
    // the current one; the caller starts on the first layers at once.
    // A stopped run (a worker failed) is left at once.
    std::array<std::atomic<Rank>, kMaxComputedOrder + 1> next{};
    std::array<std::atomic<Rank>, kMaxComputedOrder + 1> done{};
    lease.share([&](int) {
        try {
            for (int h = 0; h <= plan.high; ++h) {
                if (h > 0)
                    waitUntilDone(done[h - 1], static_cast<Rank>(plan.blocksIn(h - 1)));
                if (lease.stopped())
                    return;
                const Rank blocks = static_cast<Rank>(plan.blocksIn(h));
                for (Rank rank = next[h]++; rank < blocks; rank = next[h]++) {
                    compute(h, rank);
                    if (done[h].fetch_add(1, std::memory_order_acq_rel) + 1 == blocks)
                        wakeAllSleeping(done[h]);
                }
            }
        } catch (...) {
            // Nobody waits for a layer that will not be finished.
            for (auto& count : done) {
                count.store(kFailedLayer, std::memory_order_release);
                wakeAllSleeping(count);
            }
            throw;
        }
    });
}

} // namespace kvadrik::engine
