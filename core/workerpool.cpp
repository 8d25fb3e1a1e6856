// The engine's thread count, and the pool's threads: started on first need,
// asleep between runs, joined at the end of the process.
#include "workerpool.h"

#include <algorithm>
#include <new>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

#include "errors.h"
#include "extended.h"

namespace kvadrik {
namespace {

std::atomic<int> threadCount{0}; // 0: not set, availableCores()

} // namespace

void setEngineThreads(int count)
{
    if (count < 1 || count > kMaxEngineThreads)
        throw ERangeError();
    threadCount = count;
}

int engineThreads()
{
    const int count = threadCount;
    return count > 0 ? count : std::min(availableCores(), kMaxEngineThreads);
}

int availableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int cores = CPU_COUNT(&set);
        if (cores > 0)
            return cores;
    }
#endif
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? int(cores) : 1;
}

WorkerPool::Lease leaseEngineThreads(int wanted)
{
    static WorkerPool pool;
    return pool.lease(std::min(wanted, engineThreads()));
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

WorkerPool::Lease WorkerPool::lease(int wanted)
{
    return Lease(*this, wanted);
}

int WorkerPool::reserve(int count)
{
    std::lock_guard lock(mutex_);
    try {
        threads_.reserve(static_cast<std::size_t>(count - 1));
        while (static_cast<int>(threads_.size()) < count - 1) {
            const int worker = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, worker, seen = generation_] { work(worker, seen); });
        }
    } catch (const std::system_error&) {
        return static_cast<int>(threads_.size()) + 1;
    } catch (const std::bad_alloc&) {
        // No room for another thread's stack or its state: a run on the
        // threads there are.
        return static_cast<int>(threads_.size()) + 1;
    }
    return count;
}

void WorkerPool::start(Lease& lease, int helpers)
{
    {
        std::lock_guard lock(mutex_);
        lease_ = &lease;
        wanted_ = helpers;
        running_ = helpers;
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::waitFinished()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    lease_ = nullptr;
}

void WorkerPool::work(int worker, std::uint64_t seen)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_)
            return;
        seen = generation_;
        if (worker > wanted_)
            continue;
        Lease* lease = lease_;
        lock.unlock();
        // The calculation is defined in one x87 state; a new thread's state
        // is whatever the system starts threads with.
        initFloatingPoint();
        lease->runWorker(worker);
        lock.lock();
        if (--running_ == 0)
            finished_.notify_one();
    }
}

WorkerPool::Lease::Lease(WorkerPool& pool, int wanted) : pool_(pool)
{
    wanted = std::min(wanted, kMaxEngineThreads);
    if (wanted <= 1)
        return;
    claim_ = std::unique_lock(pool.claim_, std::try_to_lock);
    if (claim_.owns_lock())
        threads_ = pool.reserve(wanted);
    if (threads_ <= 1 && claim_.owns_lock())
        claim_.unlock();
}

void WorkerPool::Lease::run(const std::function<void(int worker)>& task)
{
    if (threads_ == 1) {
        task(0);
        return;
    }
    // Everything the run needs exists before a worker starts: a failure
    // here leaves nothing running.
    barrier_.emplace(threads_);
    stopped_ = false;
    error_ = nullptr;
    task_ = &task;
    pool_.start(*this, threads_ - 1);
    runWorker(0);
    pool_.waitFinished();
    task_ = nullptr;
    if (error_)
        std::rethrow_exception(error_);
}

bool WorkerPool::Lease::sync()
{
    if (!barrier_)
        return !stopped();
    if (stopped())
        return false;
    barrier_->arrive_and_wait();
    return !stopped();
}

void WorkerPool::Lease::runWorker(int worker) noexcept
{
    try {
        (*task_)(worker);
    } catch (...) {
        {
            std::lock_guard lock(errorMutex_);
            if (!error_)
                error_ = std::current_exception();
        }
        stopped_ = true;
    }
    // A worker that leaves a stopped run before its last sync leaves the
    // barrier too, so that the others' syncs do not wait for it. (One that
    // had passed its last sync is waited for by nobody.)
    if (stopped())
        barrier_->arrive_and_drop();
}

} // namespace kvadrik
