#pragma once
// AsyncOperation: work that finishes later (web request, bundle open, scene load, recorder finish). Its state is
// changed on the main thread only; workers post to the main-thread queue, which the frame driver drains.
// Routines await it (co_await op) and code may poll it each frame.
//
//   class MyOp : public engine::AsyncOperation { ... void finish() { complete(); } };
//   auto op = std::make_shared<MyOp>();
//   op->onCompleted([](engine::AsyncOperation&) { ... });   // at once when already done
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const { return done_; }
    // 0..1; 1 once done.
    virtual float progress() const { return done_ ? 1.0f : progress_; }
    // Called on the main thread when the operation completes, in registration order; at once when it is done.
    void onCompleted(Callback callback);

protected:
    void setProgress(float p) { progress_ = p; }
    // Marks the operation done and runs the completion callbacks (each guarded: one that throws is logged).
    void complete();

private:
    bool done_ = false;
    float progress_ = 0;
    std::vector<Callback> callbacks_;
};

}  // namespace engine
