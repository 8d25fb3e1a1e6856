// A thread that runs tasks one after another, off the GUI thread, for as long
// as the program runs. It is never joined: a task that cannot stop at once
// (one long library call) must not hold up the program that ends, and what
// the libraries keep per thread stays with the one thread instead of being
// left behind by a thread per task.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

class QObject;

namespace kvadrik::ui {

class BackgroundThread {
public:
    // The thread of the solutions, and the thread of the files being saved.
    static BackgroundThread& solving();
    static BackgroundThread& saving();

    // Queues task; it runs after the ones queued before it.
    void post(std::function<void()> task);

private:
    BackgroundThread();
    struct Queue;
    Queue* queue_; // shared with the thread, never freed
};

// The way back from a background task to a receiver on the GUI thread. The
// receiver's owner closes it when the receiver goes; a task that ends later
// delivers nothing.
class Delivery {
public:
    static std::shared_ptr<Delivery> to(QObject* receiver);

    // Runs f on the receiver's thread soon, unless closed; from any thread.
    void deliver(std::function<void()> f);
    void close();

private:
    std::mutex mutex_;
    QObject* receiver_ = nullptr;
};

} // namespace kvadrik::ui
