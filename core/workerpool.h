// The threads that share one calculation: how many the engine may use, and a
// pool of them that a calculation leases as a whole. Kept apart from the
// engine so that the engine reads as arithmetic and the pool as plain thread
// handling.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/corecount.h"
#include "core/limits.h"

namespace kvadrik {

// The number of threads a calculation may use at the orders where threads
// pay; 1 keeps the whole calculation on the calling thread. The result is the
// same bits for every count. Starts at availableCores() (at most
// kMaxEngineThreads); a count outside 1 … kMaxEngineThreads raises
// ERangeError and keeps the count. A calculation takes the count when it
// leases its threads, so a change reaches the next calculation.
void setEngineThreads(int count);
int engineThreads();

class WorkerPool {
public:
    class Lease;

    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Stops and joins every thread; no lease may be held.
    ~WorkerPool();

    // The pool for one calculation that can use up to `wanted` threads, the
    // calling thread included (at most kMaxEngineThreads). The lease has
    // that many, and 1 (the caller alone) while another lease of the pool is
    // held; its runs have fewer where the system refuses a new thread. The
    // threads are started on first need and kept, asleep, for later leases:
    // the lease starts the missing ones one after another, and neither the
    // caller nor a run waits for them to run.
    Lease lease(int wanted);

private:
    friend class Lease;

    // Starts threads until a run can have count workers, without waiting
    // for them to run.
    void reserve(int count);
    // The same, waiting until they exist; the count a run can have (fewer
    // where the system refused a thread).
    int reserveReady(int count);
    // Starts the missing threads, with lock (on mutex_) held between the
    // starts and not during them.
    void startMore(std::unique_lock<std::mutex>& lock);
    // Wakes `helpers` pool threads to run lease's workers 1 … helpers.
    // Shared: only the threads that wake before close() run, and
    // waitFinished waits for those; otherwise every one runs, and
    // waitFinished waits for all of them.
    void start(Lease& lease, int helpers, bool shared);
    void close();
    void waitFinished();
    // A pool thread's life: each run after the one numbered seen, until the
    // pool stops.
    void work(int worker, std::uint64_t seen);

    std::mutex claim_; // held by the one lease of more than one thread

    std::mutex mutex_; // guards everything below
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::condition_variable created_;
    std::vector<std::thread> threads_; // thread w − 1 runs worker w; empty where not (yet) started
    std::size_t target_ = 0;           // threads wanted so far
    std::size_t started_ = 0;          // of those, the ones started or being started
    int creating_ = 0;                 // threads being started now
    Lease* lease_ = nullptr;
    std::uint64_t generation_ = 0; // counts runs, so a thread sees each once
    int wanted_ = 0;               // pool threads the current run uses
    int running_ = 0;              // of those, the ones in the task (or yet to come, in a full run)
    bool shared_ = false;          // the current run is shared: threads join while it is open
    bool open_ = false;            // a waking thread may still join the current shared run
    bool stopping_ = false;
};

// A calculation's hold on the pool: its thread count, and runs of a task
// that up to that many threads share. Held for one calculation on the thread
// that leased it; neither copied nor moved.
class WorkerPool::Lease {
public:
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() = default; // gives the pool back

    // The most workers a run has, the calling thread included; at least 1.
    int threads() const { return threads_; }

    // Runs task(worker) for worker = 0 … threads() − 1 at the same time,
    // worker 0 on the calling thread, the others on the pool's threads, for
    // work cut into a fixed share per worker whose workers wait for each
    // other at steps of their own (each waits for every other, so each must
    // run). Waits until the pool's threads exist; threads() becomes fewer
    // only where the system refused one. A task that throws stops the run as
    // in share(): its waits must then let the others go (stopped()), and
    // run rethrows the first error once every worker has returned.
    void run(const std::function<void(int worker)>& task);

    // Runs task(worker) on the calling thread as worker 0 and on each of the
    // lease's other threads (workers 1 … threads() − 1) that wakes before the
    // caller's own task(0) has returned; a thread that wakes later does not
    // run it, so a late or descheduled thread delays nobody. Each pool thread
    // first puts its x87 unit into the calculation's state. Returns when
    // every task that started has returned. The workers do not know how many
    // they are: they share work by taking it (a counter, say), and wait for
    // each other by what they have done. When a task throws, the run stops:
    // stopped() turns true, and once every started task has returned, share
    // rethrows the first error on the calling thread. So nothing runs on the
    // task's data after share returns, whether it returns or throws.
    void share(const std::function<void(int worker)>& task);

    // True once a worker of this run has failed; a worker that sees it
    // returns from its task.
    bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

private:
    friend class WorkerPool;
    Lease(WorkerPool& pool, int wanted);

    // run() and share(): task on worker 0 here and on the lease's other
    // threads, which join a shared run only until task(0) has returned.
    void runOnAll(const std::function<void(int worker)>& task, bool shared);

    // One worker's part of a run; never throws.
    void runWorker(int worker) noexcept;

    WorkerPool& pool_;
    std::unique_lock<std::mutex> claim_;
    int threads_ = 1;
    const std::function<void(int)>* task_ = nullptr;
    std::atomic<bool> stopped_{false};
    std::mutex errorMutex_;
    std::exception_ptr error_;
};

// For tests: a function each pool thread calls when it wakes for a run,
// before it looks whether it may still join the run (waking true), as if the
// system had kept it from running until the function returns; and again,
// waking false, once it has looked and does not join, before it sleeps
// again. So a test can hold a thread back past the end of a run, and see it
// stay out, instead of hoping the system does. nullptr for none; returns the
// function set before.
using PoolWakeHook = void (*)(int worker, bool waking);
PoolWakeHook setPoolWakeHook(PoolWakeHook hook);

// For tests: leaseEngineThreads takes `count` cores as idle instead of
// asking the system, so that the threads a test's calculation gets do not
// depend on what else the machine runs; 0 asks the system again. Returns the
// count assumed before (0 for none).
int assumeIdleCores(int count);

// A lease of the engine's own pool (kept for the life of the process, its
// threads never joined) for a calculation that can use up to `wanted`
// threads: at most engineThreads(), and no more than idleCores() (the
// caller's own core counted as idle) or the count assumeIdleCores gave.
WorkerPool::Lease leaseEngineThreads(int wanted);

} // namespace kvadrik
