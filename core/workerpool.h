// A small pool of threads that run one task together: the engine's way of
// spreading a calculation over the cores. Kept apart from the engine so that
// the engine reads as arithmetic and the pool as plain thread handling.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kvadrik {

class WorkerPool {
public:
    WorkerPool() = default;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Stops and joins every thread; a run must not be in progress.
    ~WorkerPool();

    // Runs task(worker) for worker = 0 … count − 1 at the same time, worker 0
    // on the calling thread, the others on threads of the pool (started on
    // first need and kept for later runs), and returns when every one has
    // returned. Each pool thread first puts its x87 unit into the
    // calculation's state. count must not exceed what reserve returned. The
    // task must not throw. One run at a time: a caller that may race another
    // claims the pool first.
    void run(int count, const std::function<void(int worker)>& task);

    // Starts the threads for a run of count workers and returns how many a
    // run can have: count, or fewer when the system refuses a new thread.
    int reserve(int count);

    // Claims the pool for one run; false while another caller has it. Named
    // so that std::unique_lock can hold the claim.
    bool try_lock() { return busy_.try_lock(); }
    void unlock() { busy_.unlock(); }

private:
    // A pool thread's life: each run after the one numbered seen, until the
    // pool stops.
    void work(int worker, std::uint64_t seen);

    std::mutex busy_; // held by the caller of run, see try_lock

    std::mutex mutex_; // guards everything below
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* task_ = nullptr;
    std::uint64_t generation_ = 0; // counts runs, so a thread sees each once
    int wanted_ = 0;               // pool threads the current run uses
    int running_ = 0;              // of those, still in the task
    bool stopping_ = false;
};

} // namespace kvadrik
