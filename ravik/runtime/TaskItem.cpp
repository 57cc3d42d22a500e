#include "ravik/runtime/TaskItem.h"

#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Utils.h"

namespace ravik {

void TaskItem::Init(Action work, Action completion) {
    if (IsValid()) return;
    threadId_ = Utils::GetCurrentThreadID();
    work_ = std::move(work);
    completion_ = std::move(completion);
    inUse_.store(true, std::memory_order_release);
}

void TaskItem::Execute() {
    if (work_) work_();
    if (IsValid() && completion_) ThreadTask::QueueOnMainThread(completion_);
}

void TaskItem::Dispose() {
    work_ = nullptr;
    completion_ = nullptr;
    threadId_ = -1;
    inUse_.store(false, std::memory_order_release);
}

}  // namespace ravik
