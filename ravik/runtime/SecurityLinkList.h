#pragma once
// A doubly linked list whose every operation, Count included, takes its lock.
// First, Last, RemoveFirst and RemoveLast require a non-empty list (they throw std::out_of_range otherwise).
#include <algorithm>
#include <list>
#include <mutex>
#include <stdexcept>

namespace ravik {

template <class T>
class SecurityLinkList {
public:
    void AddFirst(T item) {
        std::lock_guard lock(mutex_);
        items_.push_front(std::move(item));
    }
    void AddLast(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    T RemoveFirst() {
        std::lock_guard lock(mutex_);
        requireItems();
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    T RemoveLast() {
        std::lock_guard lock(mutex_);
        requireItems();
        T item = std::move(items_.back());
        items_.pop_back();
        return item;
    }
    // Removes the first element equal to the item; false when there is none.
    bool Remove(const T& item) {
        std::lock_guard lock(mutex_);
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    bool Constains(const T& item) const {
        std::lock_guard lock(mutex_);
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    T First() const {
        std::lock_guard lock(mutex_);
        requireItems();
        return items_.front();
    }
    T Last() const {
        std::lock_guard lock(mutex_);
        requireItems();
        return items_.back();
    }
    int Count() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(items_.size());
    }

private:
    void requireItems() const {
        if (items_.empty()) throw std::out_of_range("security link list is empty");
    }
    mutable std::mutex mutex_;
    std::list<T> items_;
};

}  // namespace ravik
