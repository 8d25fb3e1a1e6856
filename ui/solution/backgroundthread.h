// A thread that runs tasks one after another, off the GUI thread, for as long
// as the program runs. It is never joined: a task that cannot stop at once
// (one long library call) must not hold up the program that ends, and what
// the libraries keep per thread stays with the one thread instead of being
// left behind by a thread per task.
#pragma once

#include <functional>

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

} // namespace kvadrik::ui
