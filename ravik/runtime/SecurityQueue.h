#pragma once
// A first-in first-out queue whose operations take its lock, shared between the library's threads.
// Count reads without the lock (an atomic), so it may be a moment behind.
#include <atomic>
#include <algorithm>
#include <deque>
#include <mutex>

namespace ravik {

template <class T>
class SecurityQueue {
public:
    void Enqueue(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
        count_.store(static_cast<int>(items_.size()));
    }
    bool Contains(const T& item) const {
        std::lock_guard lock(mutex_);
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    int Count() const { return count_.load(); }
    // False, with the item reset to T{}, when the queue is empty.
    bool Dequeue(T& item) {
        std::lock_guard lock(mutex_);
        if (items_.empty()) {
            item = T{};
            return false;
        }
        item = std::move(items_.front());
        items_.pop_front();
        count_.store(static_cast<int>(items_.size()));
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
    std::atomic<int> count_{0};
};

}  // namespace ravik
