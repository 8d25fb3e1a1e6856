// The background threads and their queues.
#include "backgroundthread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kvadrik::ui {

struct BackgroundThread::Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<std::function<void()>> tasks;
};

BackgroundThread::BackgroundThread() : queue_(new Queue)
{
    std::thread([queue = queue_] {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(queue->mutex);
                queue->ready.wait(lock, [queue] { return !queue->tasks.empty(); });
                task = std::move(queue->tasks.front());
                queue->tasks.pop_front();
            }
            task();
        }
    }).detach();
}

BackgroundThread& BackgroundThread::solving()
{
    static BackgroundThread* thread = new BackgroundThread;
    return *thread;
}

BackgroundThread& BackgroundThread::saving()
{
    static BackgroundThread* thread = new BackgroundThread;
    return *thread;
}

void BackgroundThread::post(std::function<void()> task)
{
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->tasks.push_back(std::move(task));
    }
    queue_->ready.notify_one();
}

} // namespace kvadrik::ui
