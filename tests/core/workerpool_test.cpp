// The pool's lease: its thread count, a full run whose workers all take
// part at once, and a shared run that the threads join as they come (a
// thread held back past the run's end by the pool's wake hook), each with a
// worker that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/atomicwait.h"
#include "core/workerpool.h"

namespace kvadrik {
namespace {

TEST(WorkerPool, ALeaseHasTheThreadsAskedFor)
{
    WorkerPool pool;
    for (const int wanted : {1, 2, 5, 9})
        EXPECT_EQ(pool.lease(wanted).threads(), wanted);
}

TEST(WorkerPool, ALeaseAskedForNoneOrTooManyHasOneOrTheMost)
{
    WorkerPool pool;
    EXPECT_EQ(pool.lease(0).threads(), 1);
    EXPECT_EQ(pool.lease(-3).threads(), 1);
    EXPECT_LE(pool.lease(kMaxEngineThreads + 100).threads(), kMaxEngineThreads);
}

TEST(WorkerPool, ASecondLeaseWhileTheFirstIsHeldHasOneThreadAndAfterItAll)
{
    WorkerPool pool;
    {
        WorkerPool::Lease first = pool.lease(4);
        EXPECT_EQ(first.threads(), 4);
        std::thread other([&] { EXPECT_EQ(pool.lease(4).threads(), 1); });
        other.join();
    }
    EXPECT_EQ(pool.lease(4).threads(), 4);
}

// Every worker of a full run is in its task at the same time: each waits
// here until all have come, which only ends if none is left out.
TEST(WorkerPool, AFullRunHasEveryWorkerAtOnceTheFirstOnTheCallingThread)
{
    WorkerPool pool;
    for (const int wanted : {1, 2, 5, 9}) {
        WorkerPool::Lease lease = pool.lease(wanted);
        ASSERT_EQ(lease.threads(), wanted);
        std::mutex mutex;
        std::multiset<int> workers;
        std::thread::id first;
        std::atomic<int> arrived{0};
        std::atomic<bool> together{true};
        lease.run([&](int worker) {
            {
                std::lock_guard lock(mutex);
                workers.insert(worker);
                if (worker == 0)
                    first = std::this_thread::get_id();
            }
            ++arrived;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (arrived < lease.threads())
                if (std::chrono::steady_clock::now() > until) {
                    together = false;
                    return;
                }
        });
        std::multiset<int> expected;
        for (int worker = 0; worker < lease.threads(); ++worker)
            expected.insert(worker);
        EXPECT_EQ(lease.threads(), wanted);
        EXPECT_EQ(workers, expected) << wanted << " threads";
        EXPECT_EQ(first, std::this_thread::get_id()) << wanted << " threads";
        EXPECT_TRUE(together) << wanted << " threads";
    }
}

// A worker of a full run fails while the others wait for it: they see
// stopped() and return, the error reaches the caller once none is left in
// its task, and the lease runs again as new.
TEST(WorkerPool, AFullRunGivesAWorkersErrorToTheCallerAfterTheOthersLeft)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(6);
    std::atomic<int> inTask{0};
    bool thrown = false;
    try {
        lease.run([&](int worker) {
            ++inTask;
            if (worker == 4) {
                --inTask;
                throw std::bad_alloc();
            }
            while (!lease.stopped())
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --inTask;
        });
    } catch (const std::bad_alloc&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(inTask, 0);
    std::atomic<int> ran{0};
    lease.run([&](int) { ++ran; });
    EXPECT_EQ(ran, lease.threads());
    EXPECT_FALSE(lease.stopped());
}

// A lease of one thread runs the task on the caller, and its error goes
// straight through.
TEST(WorkerPool, ASharedRunOfOneThreadGivesItsErrorStraightBack)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(1);
    EXPECT_THROW(lease.share([&](int) { throw std::runtime_error("no"); }), std::runtime_error);
}

#if defined(__linux__)
// Threads that keep a core busy are not idle cores, whoever runs them.
TEST(WorkerPool, IdleCoresLeaveOutTheCoresThatThreadsKeepBusy)
{
    const int cores = availableCores();
    const int busy = std::min(3, cores - 1);
    std::atomic<bool> stop{false};
    std::atomic<int> spinning{0};
    std::vector<std::thread> spinners;
    for (int i = 0; i < busy; ++i)
        spinners.emplace_back([&] {
            ++spinning;
            while (!stop)
                ;
        });
    while (spinning < busy)
        std::this_thread::yield();
    const int idle = idleCores();
    stop = true;
    for (auto& spinner : spinners)
        spinner.join();
    EXPECT_GE(idle, 1);
    EXPECT_LE(idle, cores - busy);
}
#endif

// The engine's own pool leases no more threads than the engine may use and
// than there are idle cores; the idle cores are assumed here, so that the
// answer does not depend on what else the machine is running.
TEST(WorkerPool, TheEnginesLeaseHasNoMoreThreadsThanTheEngineMayUseOrTheIdleCores)
{
    const int threadsBefore = engineThreads();
    setEngineThreads(6);
    const struct {
        int idle;
        int wanted;
        int threads;
    } cases[] = {
        {16, 8, 6}, {16, 4, 4}, {3, 8, 3}, {3, 2, 2}, {1, 8, 1}, {16, 1, 1}, {16, 0, 1},
    };
    const int idleBefore = assumeIdleCores(0);
    for (const auto& c : cases) {
        assumeIdleCores(c.idle);
        EXPECT_EQ(leaseEngineThreads(c.wanted).threads(), c.threads)
            << c.idle << " idle cores, " << c.wanted << " threads wanted";
    }
    assumeIdleCores(idleBefore);
    setEngineThreads(threadsBefore);
}

// A shared run: work is taken from a counter by whoever is there, each item
// exactly once; the caller may do it all before any other thread wakes.
TEST(WorkerPool, ASharedRunDoesEveryItemOnceWhoeverComes)
{
    WorkerPool pool;
    for (const int wanted : {1, 2, 6}) {
        WorkerPool::Lease lease = pool.lease(wanted);
        constexpr int kItems = 5000;
        std::vector<std::atomic<int>> done(kItems);
        std::atomic<int> next{0};
        std::mutex mutex;
        std::set<int> workers;
        std::thread::id first;
        lease.share([&](int worker) {
            {
                std::lock_guard lock(mutex);
                workers.insert(worker);
                if (worker == 0)
                    first = std::this_thread::get_id();
            }
            for (int item = next++; item < kItems; item = next++)
                ++done[item];
        });
        for (int item = 0; item < kItems; ++item)
            ASSERT_EQ(done[item], 1) << "item " << item << ", " << wanted << " threads";
        EXPECT_TRUE(workers.count(0)) << wanted << " threads";
        EXPECT_LT(*workers.rbegin(), wanted) << wanted << " threads";
        EXPECT_EQ(first, std::this_thread::get_id()) << wanted << " threads";
    }
}

// The caller waits for the tasks that started, and for no thread that has
// not come (the next test holds threads back for certain).
TEST(WorkerPool, ASharedRunEndsWithTheCallersTaskAndTheTasksThatStarted)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(4);
    std::atomic<int> inTask{0};
    std::atomic<int> started{0};
    for (int run = 0; run < 50; ++run) {
        lease.share([&](int worker) {
            ++inTask;
            ++started;
            if (worker != 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            --inTask;
        });
        EXPECT_EQ(inTask, 0) << "run " << run;
    }
    EXPECT_GE(started, 50);
    EXPECT_LE(started, 50 * 4);
}

// Pool threads held at their wake until the test lets them go, counted as
// they come, and counted again when they have looked at the run and stay out.
std::atomic<int> wakesHeld{0};
std::atomic<int> wakesStayingOut{0};
// 1 once they are let go; slept on with the pool's own wait, since MinGW's
// std::atomic wait can miss its wake-up.
std::atomic<std::uint32_t> wakesLetGo{1};

void holdWake(int, bool waking)
{
    if (!waking) {
        ++wakesStayingOut;
        return;
    }
    ++wakesHeld;
    while (wakesLetGo.load() == 0)
        sleepWhileEqual(wakesLetGo, 0);
}

// Holds every pool thread at its wake for its scope, and lets them go and
// takes the hook away at its end, also when a test stops half-way.
class HeldWakes {
public:
    HeldWakes()
    {
        wakesHeld = 0;
        wakesStayingOut = 0;
        wakesLetGo = 0;
        before_ = setPoolWakeHook(holdWake);
    }
    ~HeldWakes()
    {
        letGo();
        setPoolWakeHook(before_);
    }
    HeldWakes(const HeldWakes&) = delete;
    HeldWakes& operator=(const HeldWakes&) = delete;

    void letGo()
    {
        wakesLetGo = 1;
        wakeAllSleeping(wakesLetGo);
    }

private:
    PoolWakeHook before_ = nullptr;
};

// A thread that wakes after the caller's task has returned does not run it,
// however late it comes, and none runs it after share has returned: the
// lease's threads are held at their wake until share has returned, then let
// go, and each looks at the run that has ended and stays out. A second run
// that waits for every one of them shows them all still at work.
TEST(WorkerPool, AThreadThatWakesAfterTheCallersTaskHasReturnedDoesNotRunIt)
{
    WorkerPool pool;
    WorkerPool::Lease lease = pool.lease(4);
    HeldWakes held; // after the pool: lets its threads go before it joins them
    std::atomic<int> first{0};
    lease.share([&](int worker) {
        ++first;
        if (worker == 0)
            while (wakesHeld < 3) // every other thread has woken, and is held
                std::this_thread::yield();
    });
    EXPECT_EQ(first, 1);
    held.letGo();
    while (wakesStayingOut < 3 && first == 1)
        std::this_thread::yield();
    EXPECT_EQ(wakesStayingOut, 3);
    EXPECT_EQ(first, 1);
    std::atomic<int> second{0};
    lease.share([&](int worker) {
        ++second;
        if (worker == 0)
            while (second < 4)
                std::this_thread::yield();
    });
    EXPECT_EQ(second, 4);
    EXPECT_EQ(first, 1);
}

// A worker of a shared run that fails stops the run: the others see
// stopped(), and the caller gets the error once every started task is back.
TEST(WorkerPool, ASharedRunGivesAWorkersErrorToTheCaller)
{
    WorkerPool pool;
    for (const bool everyWorkerFails : {false, true}) {
        WorkerPool::Lease lease = pool.lease(3);
        std::atomic<int> inTask{0};
        const auto task = [&](int worker) {
            ++inTask;
            if (worker == 0 || everyWorkerFails) {
                --inTask;
                throw std::runtime_error("worker failed");
            }
            while (!lease.stopped())
                std::this_thread::yield();
            --inTask;
        };
        EXPECT_THROW(lease.share(task), std::runtime_error) << "every worker fails: " << everyWorkerFails;
        EXPECT_EQ(inTask, 0) << "every worker fails: " << everyWorkerFails;
    }
}

} // namespace
} // namespace kvadrik
