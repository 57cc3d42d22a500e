#include "engine/recorder/Recorder.h"

namespace engine {

std::optional<std::string> RecorderFinish::wait() {
    std::unique_lock lock(mutex_);
    settledChanged_.wait(lock, [this] { return settled_; });
    return settledError_;
}

void RecorderFinish::settle(std::optional<std::string> error) {
    {
        std::lock_guard lock(mutex_);
        settled_ = true;
        settledError_ = std::move(error);
    }
    settledChanged_.notify_all();
}

void RecorderFinish::completeSettled() {
    {
        std::lock_guard lock(mutex_);
        error_ = settledError_;
    }
    complete();
}

void RecorderFinish::fail(std::string error) {
    settle(std::move(error));
    completeSettled();
}

}  // namespace engine
