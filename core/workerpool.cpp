// The engine's thread count, and the pool's threads: started on first need,
// asleep between runs, joined at the end of the process.
#include "core/workerpool.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "core/corecount.h"
#include "core/errors.h"
#include "core/extended.h"

namespace kvadrik {
namespace {

std::atomic<int> threadCount{0};      // 0: not set, availableCores()
std::atomic<int> assumedIdleCores{0}; // 0: none assumed, idleCores()
std::atomic<PoolWakeHook> wakeHook{nullptr};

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

WorkerPool::Lease leaseEngineThreads(int wanted)
{
    // Never destroyed: its threads sleep between calculations, and at the
    // end of the process they end with it instead of being woken and joined
    // one by one (which, right after a short calculation, also waited for
    // threads still being started: order 16 took a tenth longer on all
    // cores than on one).
    static WorkerPool& pool = *new WorkerPool;
    wanted = std::min(wanted, engineThreads());
    // A thread that has to share its core with another program is
    // descheduled for milliseconds at a time, and the layer whose block it
    // holds waits for it: no more threads than there are cores nobody uses.
    if (wanted > 1) {
        const int assumed = assumedIdleCores.load(std::memory_order_relaxed);
        wanted = std::min(wanted, assumed > 0 ? assumed : idleCores());
    }
    return pool.lease(wanted);
}

int assumeIdleCores(int count)
{
    return assumedIdleCores.exchange(std::max(count, 0));
}

PoolWakeHook setPoolWakeHook(PoolWakeHook hook)
{
    return wakeHook.exchange(hook);
}

WorkerPool::~WorkerPool()
{
    {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        // A thread being started is joined with the others.
        created_.wait(lock, [this] { return creating_ == 0; });
    }
    wake_.notify_all();
    for (auto& thread : threads_)
        if (thread.joinable())
            thread.join();
}

WorkerPool::Lease WorkerPool::lease(int wanted)
{
    return Lease(*this, wanted);
}

void WorkerPool::reserve(int count)
{
    std::unique_lock lock(mutex_);
    target_ = std::max(target_, static_cast<std::size_t>(std::max(count - 1, 0)));
    // All of them from here, one after another: a start is a tenth of a
    // millisecond, and threads started at once wake at once. Threads that
    // started each other (up to four each) woke in waves a few milliseconds
    // apart on a virtual machine whose cores had been idle: at order 22, one
    // process per matrix, the last thread joined after 5–9 ms instead of
    // 0.3 ms, and the calculation took 11–16 ms instead of 7–9 ms.
    startMore(lock);
}

int WorkerPool::reserveReady(int count)
{
    std::unique_lock lock(mutex_);
    const std::size_t helpers = static_cast<std::size_t>(std::max(count - 1, 0));
    target_ = std::max(target_, helpers);
    startMore(lock);
    created_.wait(lock, [this] { return creating_ == 0; });
    // Worker w runs on thread w − 1; a thread the system refused leaves the
    // run the workers before it.
    std::size_t ready = 0;
    while (ready < helpers && ready < threads_.size() && threads_[ready].joinable())
        ++ready;
    return static_cast<int>(ready) + 1;
}

void WorkerPool::startMore(std::unique_lock<std::mutex>& lock)
{
    while (!stopping_ && started_ < target_) {
        if (threads_.empty())
            threads_.resize(kMaxEngineThreads - 1); // never moved again: threads are put in their places unlocked
        const std::size_t slot = started_++;
        // A thread started during an open shared run joins it.
        const std::uint64_t seen = open_ ? generation_ - 1 : generation_;
        ++creating_;
        lock.unlock();
        std::thread thread;
        try {
            thread = std::thread([this, worker = static_cast<int>(slot) + 1, seen] { work(worker, seen); });
        } catch (const std::system_error&) {
            // No new thread: runs on the threads there are.
        } catch (const std::bad_alloc&) {
            // No room for another thread's stack or its state: the same.
        }
        lock.lock();
        const bool refused = !thread.joinable();
        threads_[slot] = std::move(thread);
        if (--creating_ == 0)
            created_.notify_all();
        if (refused) {
            target_ = slot; // none after it either
            return;
        }
    }
}

void WorkerPool::start(Lease& lease, int helpers, bool shared)
{
    {
        std::lock_guard lock(mutex_);
        lease_ = &lease;
        wanted_ = helpers;
        shared_ = shared;
        open_ = shared;
        running_ = shared ? 0 : helpers;
        ++generation_;
    }
    wake_.notify_all();
}

void WorkerPool::close()
{
    std::lock_guard lock(mutex_);
    open_ = false;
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
        const PoolWakeHook hook = wakeHook.load(std::memory_order_relaxed);
        if (hook) {
            lock.unlock();
            hook(worker, true);
            lock.lock();
        }
        if (stopping_)
            return;
        seen = generation_;
        if (worker > wanted_ || (shared_ && !open_)) {
            if (hook) {
                lock.unlock();
                hook(worker, false);
                lock.lock();
            }
            continue;
        }
        if (shared_)
            ++running_;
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
    if (claim_.owns_lock()) {
        pool.reserve(wanted);
        threads_ = wanted;
    }
}

void WorkerPool::Lease::run(const std::function<void(int worker)>& task)
{
    if (threads_ > 1)
        threads_ = pool_.reserveReady(threads_);
    runOnAll(task, false);
}

void WorkerPool::Lease::share(const std::function<void(int worker)>& task)
{
    runOnAll(task, true);
}

void WorkerPool::Lease::runOnAll(const std::function<void(int worker)>& task, bool shared)
{
    if (threads_ == 1) {
        task(0);
        return;
    }
    stopped_ = false;
    error_ = nullptr;
    task_ = &task;
    pool_.start(*this, threads_ - 1, shared);
    runWorker(0);
    if (shared)
        pool_.close(); // a thread that wakes from now on stays out
    pool_.waitFinished();
    task_ = nullptr;
    if (error_)
        std::rethrow_exception(error_);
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
}

} // namespace kvadrik
