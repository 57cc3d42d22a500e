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

// A request for a consumer outside the library (the download transport).
class NonBlockingWorkItem {
public:
    enum class Status : int32_t { NONE = 0, READY = 1, WORKING = 2, OVER = 3, ERROR = 4, GOINGTORUNNING = 5 };
    virtual ~NonBlockingWorkItem() = default;
    std::atomic<Status> status{Status::READY};
};

// The process-wide first-in first-out queue of non-blocking items; its consumer is registered by the
// initialisation step and woken on every Add.
class NonBlockingWorkPool {
public:
    using Consumer = std::function<void()>;
    static void Add(std::shared_ptr<NonBlockingWorkItem> item);
    // The oldest queued item, or none.
    static std::shared_ptr<NonBlockingWorkItem> Take();
    static void Create(Consumer consumer);
    static void Destroy();
    static bool Exists();
};

}  // namespace ravik
