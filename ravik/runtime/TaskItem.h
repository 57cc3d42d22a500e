#pragma once
// Pooled records of the work handed to the platform's thread pool by ThreadTask::RunAsync. The main thread fills
// a free record; the pool thread runs it and marks it free again (the in-use flag is the hand-over point).
#include <atomic>
#include <cstdint>
#include <functional>

namespace ravik {

class TaskItem {
public:
    using Action = std::function<void()>;
    void Init(Action work, Action completion);
    // Runs the work, then queues the completion on the main thread.
    void Execute();
    bool IsValid() const { return inUse_.load(std::memory_order_acquire); }
    void Dispose();

private:
    int32_t threadId_ = -1;
    Action work_;
    Action completion_;
    std::atomic<bool> inUse_{false};
};

}  // namespace ravik
