#pragma once
// Pooled records of the work with a parameter handed to the platform's thread pool by ThreadTask::RunAsync; as
// TaskItem, without a completion.
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>

namespace ravik {

class TaskItemWithParam {
public:
    using ParamAction = std::function<void(std::any)>;
    void Init(ParamAction work, std::any param);
    void Execute();
    bool IsValid() const { return inUse_.load(std::memory_order_acquire); }
    void Dispose();

private:
    int32_t threadId_ = -1;
    ParamAction work_;
    std::any param_;
    std::atomic<bool> inUse_{false};
};

}  // namespace ravik
