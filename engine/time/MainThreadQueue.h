#pragma once
// Work posted from any thread (HTTP completions, file reads, pool workers, host texts) and run on the
// main thread, in arrival order, when the frame driver drains the queue.
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // The process's queue; the frame driver drains it each frame.
    static MainThreadQueue& instance();

    void post(Task task);
    // Runs every task posted before the call (tasks posted meanwhile wait for the next drain).
    // Returns how many ran.
    size_t drain();
    bool empty() const;
    // Drops every waiting task without running it (a test's fresh start). Returns how many were dropped.
    size_t discard();

    // The thread that drains is the main thread; the first drain (or bindMainThread) fixes it.
    void bindMainThread();
    bool isMainThread() const;

private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    std::thread::id mainThread_{};
};

inline bool isMainThread() { return MainThreadQueue::instance().isMainThread(); }

}  // namespace engine
