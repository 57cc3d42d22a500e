/*
 * Hands tasks from any thread to the draining thread through a mutex-guarded deque. Tasks run and
 * are destroyed outside the lock, so they can post again without deadlocking.
 */
#include "engine/time/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(Task task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
    std::deque<Task> batch;
    {
        std::lock_guard lock(mutex_);
        // The first drain claims its thread as the main one unless bindMainThread already did.
        if (mainThread_ == std::thread::id{}) mainThread_ = std::this_thread::get_id();
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        // A throwing task is logged so that the rest of the batch, already taken off the queue,
        // still runs.
        try {
            task();
        } catch (const std::exception& e) {
            Log::exception(e.what());
        } catch (...) {
            Log::exception("unknown exception");
        }
    }
    return batch.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

size_t MainThreadQueue::discard() {
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    return dropped.size();
}

void MainThreadQueue::bindMainThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
}

bool MainThreadQueue::isMainThread() const {
    std::lock_guard lock(mutex_);
    // Until a thread is bound, every thread counts as the main one.
    return mainThread_ == std::thread::id{} || mainThread_ == std::this_thread::get_id();
}

}  // namespace engine
