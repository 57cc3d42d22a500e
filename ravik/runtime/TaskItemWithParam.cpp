#include "ravik/runtime/TaskItemWithParam.h"

#include "ravik/runtime/Utils.h"

namespace ravik {

void TaskItemWithParam::Init(ParamAction work, std::any param) {
    if (IsValid()) return;
    threadId_ = Utils::GetCurrentThreadID();
    work_ = std::move(work);
    param_ = std::move(param);
    inUse_.store(true, std::memory_order_release);
}

void TaskItemWithParam::Execute() {
    if (work_) work_(param_);
}

void TaskItemWithParam::Dispose() {
    work_ = nullptr;
    param_.reset();
    threadId_ = -1;
    inUse_.store(false, std::memory_order_release);
}

}  // namespace ravik
