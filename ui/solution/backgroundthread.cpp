// The background threads and their queues.
#include "ui/solution/backgroundthread.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

namespace kvadrik::ui {

namespace {

struct Task {
    std::function<void()> run;
    BackgroundThread::FailureHandler failed;
};

// Nothing may leave a task: an exception out of the thread's function would
// end the program through std::terminate.
void runGuarded(Task& task) noexcept
{
    try {
        task.run();
        return;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            if (task.failed) {
                task.failed(error);
                return;
            }
        } catch (...) {
        }
        // Reached when the task has no handler or the handler itself threw.
        qWarning("A background task failed and its failure could not be reported");
    }
}

} // namespace

struct BackgroundThread::Queue {
    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Task> tasks;
};

BackgroundThread::BackgroundThread() : queue_(new Queue)
{
    // The detached thread loops without end on its copy of the queue pointer, so the queue must
    // stay allocated until the process ends.
    std::thread([queue = queue_] {
        for (;;) {
            // Made anew each round, so a finished task's captures are destroyed on this thread,
            // outside the lock, before the next wait.
            Task task;
            {
                std::unique_lock lock(queue->mutex);
                // The predicate covers spurious wakeups and a task posted before the wait began,
                // whose notification nobody received.
                queue->ready.wait(lock, [queue] { return !queue->tasks.empty(); });
                task = std::move(queue->tasks.front());
                queue->tasks.pop_front();
            }
            runGuarded(task);
        }
    }).detach();
}

BackgroundThread& BackgroundThread::solving()
{
    // The first call starts the thread; a local static is initialised once even when several
    // threads call together.
    static BackgroundThread* thread = new BackgroundThread;
    return *thread;
}

BackgroundThread& BackgroundThread::saving()
{
    static BackgroundThread* thread = new BackgroundThread;
    return *thread;
}

void BackgroundThread::post(std::function<void()> task, FailureHandler failed)
{
    {
        const std::lock_guard lock(queue_->mutex);
        queue_->tasks.push_back({std::move(task), std::move(failed)});
    }
    queue_->ready.notify_one();
}

std::shared_ptr<Delivery> Delivery::to(QObject* receiver)
{
    auto delivery = std::make_shared<Delivery>();
    delivery->receiver_ = receiver;
    return delivery;
}

void Delivery::deliver(std::function<void()> f)
{
    // Held across both the check and the posting: once close() has returned, no call here can
    // still touch the receiver. The owner must therefore call close() before deleting it.
    const std::lock_guard lock(mutex_);
    // Posted, not run: an event for a receiver deleted before it is handled
    // is dropped with the receiver.
    if (receiver_)
        QMetaObject::invokeMethod(receiver_, std::move(f), Qt::QueuedConnection);
}

void Delivery::close()
{
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

} // namespace kvadrik::ui
