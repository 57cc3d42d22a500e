#pragma once
// The platform's thread pool: a fixed set of worker threads taking submitted work in order.
// Callers bound how much they keep in flight themselves (the base library allows four).
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class ThreadPool {
public:
    explicit ThreadPool(size_t workers);
    ~ThreadPool();  // finishes the queued work, then joins
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Work must not throw; whatever escapes is dropped.
    void submit(std::function<void()> work);
    size_t workerCount() const { return workers_.size(); }

    // The process's pool, made on first use with 8 workers.
    static ThreadPool& shared();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
