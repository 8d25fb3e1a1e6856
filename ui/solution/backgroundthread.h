// A thread that runs tasks one after another, off the GUI thread, for as long
// as the program runs. It is never joined: a task that cannot stop at once
// (one long library call) must not hold up the program that ends, and what
// the libraries keep per thread stays with the one thread instead of being
// left behind by a thread per task.
//
// Every task is guarded: an error that escapes it (a long document that runs
// out of memory, a printer that fails) goes to the task's failure handler
// instead of ending the program, and the thread goes on with the next task.
#pragma once

#include <exception>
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

    // Runs on the background thread with an error that escaped a task. It
    // is how the user learns of the failure: it delivers a box or a line to
    // the GUI thread. An error that escapes the handler too is only logged.
    using FailureHandler = std::function<void(std::exception_ptr)>;

    // Queues task; it runs after the ones queued before it.
    void post(std::function<void()> task, FailureHandler failed);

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
