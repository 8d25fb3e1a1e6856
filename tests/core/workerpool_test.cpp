// The pool's lease: its thread count, and a shared run that the threads join
// as they come, with a worker that fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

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

// The caller does not wait for threads that have not come: a thread that
// wakes after the caller's task has returned does not run it, and none runs
// it after share has returned.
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
    const int startedAtReturn = started;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(started, startedAtReturn);
    EXPECT_GE(startedAtReturn, 50);
    EXPECT_LE(startedAtReturn, 50 * 4);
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
