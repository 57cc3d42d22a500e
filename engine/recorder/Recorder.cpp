/*
 * Carries a recording's outcome from the thread that settles it to blocked waiters and to the main
 * thread's completion, and gives recorders a copying fallback for swapped frames.
 */
#include "engine/recorder/Recorder.h"

#include "engine/time/MainThreadQueue.h"

namespace engine {

std::optional<std::string> RecorderFinish::wait() {
    std::unique_lock lock(mutex_);
    // The flag is checked before sleeping, so an outcome settled earlier returns at once.
    settledChanged_.wait(lock, [this] { return settled_; });
    return settledError_;
}

void RecorderFinish::settle(std::optional<std::string> error) {
    {
        std::lock_guard lock(mutex_);
        settledError_ = std::move(error);
    }
    // Posted before waiters wake, so a caller that waited finds the completion queued.
    MainThreadQueue::instance().post([self = std::static_pointer_cast<RecorderFinish>(shared_from_this())] {
        {
            std::lock_guard lock(self->mutex_);
            // error() reads error_ without the lock, so it is set here, where the queue is
            // drained, just before completion.
            self->error_ = self->settledError_;
        }
        self->complete();
    });
    {
        std::lock_guard lock(mutex_);
        settled_ = true;
    }
    settledChanged_.notify_all();
}

void Recorder::swapVideoFrame(std::vector<Color32>& pixels) {
    addVideoFrame({reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)});
}

void RecorderFinish::fail(std::string error) {
    {
        std::lock_guard lock(mutex_);
        settledError_ = error;
        // Set together with both errors, so waiters and completion callbacks see the same outcome.
        settled_ = true;
        error_ = std::move(error);
    }
    settledChanged_.notify_all();
    complete();
}

}  // namespace engine
