// The barrier at which the workers of one run meet between steps: the part
// of std::barrier the pool uses, on a mutex and a condition variable. Not
// std::barrier itself, because MinGW's libstdc++ (GCC 12) builds that on an
// atomic wait for Windows that can miss a wake-up between its check and its
// sleep, and a worker then waits at the barrier for good.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kvadrik {

class StepBarrier {
public:
    explicit StepBarrier(int count) : expected_(count) {}
    StepBarrier(const StepBarrier&) = delete;
    StepBarrier& operator=(const StepBarrier&) = delete;

    // Arrives at the current step and waits until every expected worker has.
    void arrive_and_wait()
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t step = step_;
        if (++arrived_ >= expected_)
            next();
        else
            passed_.wait(lock, [&] { return step_ != step; });
    }

    // Arrives at the current step and is expected at no later one.
    void arrive_and_drop()
    {
        std::lock_guard lock(mutex_);
        --expected_;
        if (arrived_ >= expected_)
            next();
    }

private:
    void next()
    {
        arrived_ = 0;
        ++step_;
        passed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable passed_;
    int expected_;
    int arrived_ = 0;
    std::uint64_t step_ = 0;
};

} // namespace kvadrik
