#pragma once
// Base of every item of a WorkPool. The item's own Run() does the work and sets its status to OVER or ERROR when
// it ends (the pool never sets OVER). The status is written by a pool thread and read by the main thread: atomic.
#include <atomic>
#include <cstdint>

namespace ravik {

class BlockingWorkItem {
public:
    enum class Status : int32_t { NONE = 0, READY = 1, WORKING = 2, OVER = 3, ERROR = 4 };
    static constexpr int64_t kTimeOutSeconds = 60;

    // isThread: run on a pool thread (true) or on the main thread inside the pool's frame step (false).
    explicit BlockingWorkItem(bool isThread) : isThread_(isThread) {}
    virtual ~BlockingWorkItem() = default;

    bool IsThread() const { return isThread_; }
    bool IsOver() const { return status_.load() == Status::OVER; }
    bool IsError() const { return status_.load() == Status::ERROR; }
    bool IsDisposed() const { return isDisposed_.load(); }
    // A disposed item is dropped when the pool takes it from its queue.
    void Dispose() { isDisposed_.store(true); }
    Status GetStatus() const { return status_.load(); }
    // Marks the start; time-outs are counted on the monotonic clock from here.
    void Reset();
    // More than 60 seconds since the last start.
    bool TimeOut() const;

    virtual void Run() = 0;
    // Writes a description of the item to the log.
    virtual void Print() = 0;
    virtual void ForceOver() { status_.store(Status::ERROR); }

protected:
    void SetStatus(Status status) { status_.store(status); }

private:
    std::atomic<Status> status_{Status::READY};
    const bool isThread_;
    std::atomic<bool> isDisposed_{false};
    std::atomic<int64_t> startTime_{0};
};

}  // namespace ravik
