#pragma once
// Repeating callbacks on pooled timer objects (kept scene objects with a TD component, numbered 1, 2, 3 ... in
// order of making; never destroyed, reused once their timer ends). A timer calls its callback every `interval`
// seconds of engine time, `count` times (-1: until disposed; 0 or below -1: once).
//
//   auto timer = Timer::CreateTimer(5.0f, 1, [](std::any) { save(); }, {});   // once, 5 s after it starts
//   Timer::AddDispose(timer, false);                                           // ends it early
//
// CreateTimer and AddDispose may be called from any thread; everything that touches the timer objects runs on the
// main thread through the dispatcher. From another thread, CreateTimer returns the handle at once and the main
// thread makes or takes the timer object in its next step (td() is none until then).
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace ravik {

class TD;

class Timer {
public:
    using DoSomething = std::function<void(std::any)>;

    // A running timer, or none for an interval of 0 or less, no callback, or no dispatcher.
    static std::shared_ptr<Timer> CreateTimer(float interval, int32_t count, DoSomething callback, std::any param);
    // Ends the timer that owns the object (without a last call), when the object still exists.
    static void DisposeTimer(const engine::Ref<TD>& td);
    // Ends a timer; with callNow its callback runs once more at once, on the calling thread. Nothing for a missing
    // or already disposed handle.
    static void AddDispose(const std::shared_ptr<Timer>& handle, bool callNow);

    // Only marks the handle: the routine then ends at its next step, without returning its object to the pool.
    void SetDispose() { dispose_.store(true); }
    bool dispose() const { return dispose_.load(); }
    // The timer object (main thread), or none once it went back to the pool.
    engine::Ref<TD> td() const { return td_; }
    void set_td(engine::Ref<TD> td) { td_ = std::move(td); }

    // Timer objects waiting for reuse (tests), and the library's shutdown.
    static int FreeCount();
    static void ResetPool();

private:
    static void SetUp(const std::shared_ptr<Timer>& handle, float interval, int32_t count);

    std::atomic<bool> dispose_{false};
    std::atomic<bool> made_{false};  // the main thread has given the handle its object
    engine::Ref<TD> td_;             // main thread only
    DoSomething callback_;           // unchanged after CreateTimer, so any thread may call it
    std::any param_;
};

}  // namespace ravik
