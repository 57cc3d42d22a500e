#pragma once
// Base of the download requests that go through the NonBlockingWorkPool. The status is shared between the
// adding thread and the transport's threads: atomic.
#include <atomic>
#include <cstdint>

namespace ravik {

class NonBlockingWorkItem {
public:
    enum class Status : int32_t { NONE = 0, READY = 1, WORKING = 2, OVER = 3, ERROR = 4, GOINGTORUNNING = 5 };

    explicit NonBlockingWorkItem(bool flag) : flag_(flag) {}
    virtual ~NonBlockingWorkItem() = default;

    Status GetStatus() const { return status_.load(); }
    void SetStatus(Status status) { status_.store(status); }
    // Two flags the item carries for its consumer: the first given when made, the second false when made.
    bool Flag() const { return flag_; }
    bool SecondFlag() const { return secondFlag_.load(); }
    void SetSecondFlag(bool value) { secondFlag_.store(value); }

private:
    std::atomic<Status> status_{Status::READY};
    const bool flag_;
    std::atomic<bool> secondFlag_{false};
};

}  // namespace ravik
