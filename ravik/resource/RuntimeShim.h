#pragma once
// Stand-ins for the timers and the non-blocking work pool used by the resource system until those land;
// names and behaviour follow their operations.
#include <any>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

// One-shot or repeating timer on engine time.
class Timer {
public:
    static std::shared_ptr<Timer> CreateTimer(float interval, int16_t count, std::function<void()> callback);
    void Dispose() { disposed_ = true; }
    bool IsDisposed() const { return disposed_; }
private:
    std::atomic<bool> disposed_{false};
};

}  // namespace ravik

namespace ravik {

class NonBlockingWorkItem {
public:
    enum class Status : int32_t { NONE = 0, READY = 1, WORKING = 2, OVER = 3, ERROR = 4, GOINGTORUNNING = 5 };
    explicit NonBlockingWorkItem(bool flag) : flag_(flag) {}
    virtual ~NonBlockingWorkItem() = default;
    Status GetStatus() const { return status_.load(); }
    void SetStatus(Status status) { status_.store(status); }
    bool Flag() const { return flag_; }

private:
    std::atomic<Status> status_{Status::READY};
    const bool flag_;
};

// The process-wide queue of non-blocking items; its consumer gets every item once, in queue order.
class NonBlockingWorkPool {
public:
    using Item = std::shared_ptr<NonBlockingWorkItem>;
    using Consumer = std::function<void(Item)>;
    static void Create(Consumer consumer);
    static void Destroy();
    static bool Exists();
    static void Add(Item item);
};

}  // namespace ravik
