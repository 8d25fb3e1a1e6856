// The pool's threads: started on first need, asleep between runs, joined at
// the end of the process.
#include "workerpool.h"

#include <algorithm>
#include <system_error>

#include "extended.h"

namespace kvadrik {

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

int WorkerPool::reserve(int count)
{
    std::lock_guard lock(mutex_);
    try {
        while (static_cast<int>(threads_.size()) < count - 1) {
            const int worker = static_cast<int>(threads_.size()) + 1;
            threads_.emplace_back([this, worker, seen = generation_] { work(worker, seen); });
        }
    } catch (const std::system_error&) {
        return static_cast<int>(threads_.size()) + 1;
    }
    return std::max(count, 1);
}

void WorkerPool::run(int count, const std::function<void(int worker)>& task)
{
    const int helpers = count - 1;
    if (helpers <= 0) {
        task(0);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        wanted_ = helpers;
        running_ = helpers;
        ++generation_;
    }
    wake_.notify_all();
    task(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    task_ = nullptr;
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
        const auto* task = task_;
        lock.unlock();
        // The calculation is defined in one x87 state; a new thread's state
        // is whatever the system starts threads with.
        initFloatingPoint();
        (*task)(worker);
        lock.lock();
        if (--running_ == 0)
            finished_.notify_one();
    }
}

} // namespace kvadrik
