#pragma once
// Routine: a step-by-step task written as a C++20 coroutine and owned by a Behaviour. Its first step runs at once
// inside StartCoroutine; each co_await suspends it until the frame driver resumes it. It ends, calling nothing
// more, when its owner's object is deactivated or destroyed, when it is stopped, or when it throws (logged).
//
//   engine::Routine Poller::poll() {
//       co_await engine::NextFrame{};             // next frame, after Update
//       co_await engine::seconds(0.1);            // game time
//       co_await engine::EndOfFrame{};            // end of this frame
//       co_await engine::waitUntil([&] { return ready; });   // checked once a frame
//       auto op = co_await bundleOpen;            // a std::shared_ptr<T: AsyncOperation>, resumes once done
//       co_await child();                         // a nested Routine, to its end
//   }
//   StartCoroutine(poll(), "poll");
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/time/AsyncOperation.h"

namespace engine {

class RoutineScheduler;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    double seconds;
};
inline WaitSeconds seconds(double s) { return {s}; }
struct WaitUntil {
    std::function<bool()> condition;
};
inline WaitUntil waitUntil(std::function<bool()> condition) { return {std::move(condition)}; }

// Identifies a started routine; empty when nothing was started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, EndOfFrame, Until, Operation, Nested };
    RoutineWait(Kind k = Kind::None) : kind(k) {}
    Kind kind;
    std::int64_t durationNs = 0;
    std::int64_t untilNs = 0;
    std::uint64_t frame = 0;  // frame in which it suspended
    std::function<bool()> condition;
    std::shared_ptr<AsyncOperation> operation;
    std::uint64_t child = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct Routine::promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    RoutineWait wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    struct WaitAwaiter {
        promise_type* promise;
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) { promise->wait = std::move(wait); }
        void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame) { return {this, {RoutineWait::Kind::NextFrame}}; }
    WaitAwaiter await_transform(EndOfFrame) { return {this, {RoutineWait::Kind::EndOfFrame}}; }
    WaitAwaiter await_transform(WaitSeconds w) {
        RoutineWait wait{RoutineWait::Kind::Seconds};
        wait.durationNs = static_cast<std::int64_t>(w.seconds * 1e9 + (w.seconds >= 0 ? 0.5 : -0.5));
        return {this, std::move(wait)};
    }
    WaitAwaiter await_transform(WaitUntil w) {
        RoutineWait wait{RoutineWait::Kind::Until};
        wait.condition = std::move(w.condition);
        return {this, std::move(wait)};
    }

    template <class T>
        requires std::derived_from<T, AsyncOperation>
    struct OperationAwaiter {
        promise_type* promise;
        std::shared_ptr<T> operation;
        bool await_ready() const noexcept { return !operation || operation->isDone(); }
        void await_suspend(Handle) {
            promise->wait = RoutineWait{RoutineWait::Kind::Operation};
            promise->wait.operation = operation;
        }
        std::shared_ptr<T> await_resume() noexcept { return std::move(operation); }
    };
    template <class T>
        requires std::derived_from<T, AsyncOperation>
    OperationAwaiter<T> await_transform(std::shared_ptr<T> operation) {
        return {this, std::move(operation)};
    }

    struct NestedAwaiter {
        promise_type* promise;
        Routine child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle);
        void await_resume() const noexcept {}
    };
    NestedAwaiter await_transform(Routine child) { return {this, std::move(child)}; }
};

}  // namespace engine
