#include "ravik/runtime/Timer.h"

#include <future>

#include "engine/core/GameObject.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/SecurityQueue.h"
#include "ravik/runtime/TD.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

namespace {
SecurityQueue<engine::Ref<TD>>& freeTimers() {
    static SecurityQueue<engine::Ref<TD>> queue;
    return queue;
}
std::atomic<int16_t> lastId{0};

// A free timer object that still exists (objects of an engine that has gone are dropped).
engine::Ref<TD> takeFree() {
    engine::Ref<TD> td;
    while (freeTimers().Dequeue(td))
        if (td) return td;
    return {};
}
}  // namespace

std::shared_ptr<Timer> Timer::CreateTimer(float interval, int32_t count, DoSomething callback, std::any param) {
    if (interval <= 0 || !callback) return nullptr;
    if (!ThreadTask::Current()) return nullptr;
    auto handle = std::make_shared<Timer>();
    handle->callback_ = std::move(callback);
    handle->param_ = std::move(param);
    if (Config::IsMainThread()) {
        SetUp(handle, interval, count);
        return handle;
    }
    // A worker waits until the main thread has made the timer's object, so the timer exists when this returns.
    // Should the step be dropped unrun (the dispatcher shut down), the promise goes with it and the wait ends.
    auto made = std::make_shared<std::promise<void>>();
    auto ready = made->get_future();
    ThreadTask::QueueOnMainThread([handle, interval, count, made] {
        SetUp(handle, interval, count);
        made->set_value();
    });
    ready.wait();
    return handle;
}

void Timer::SetUp(const std::shared_ptr<Timer>& handle, float interval, int32_t count) {
    if (handle->dispose()) return;  // disposed before its object was made
    engine::Ref<TD> td = takeFree();
    if (td) {
        ThreadTask::QueueOnMainThread([td] {
            if (td) td->gameObject().SetActive(true);
        });
    } else {
        auto object = engine::GameObject::Create("ravik timer");
        engine::DontDestroyOnLoad(object);
        td = object->AddComponent<TD>();
        td->id = static_cast<int16_t>(lastId.fetch_add(1) + 1);
    }
    td->interval = interval;
    td->count = static_cast<int16_t>(count);
    td->doSomething = handle->callback_;
    td->param = handle->param_;
    td->timer = handle;
    handle->td_ = td;
    handle->made_.store(true);
    ThreadTask::QueueOnMainThread([td] {
        if (td) td->StartTimer();
    });
}

void Timer::DisposeTimer(const engine::Ref<TD>& td) {
    if (td) AddDispose(td->timer, false);
}

void Timer::AddDispose(const std::shared_ptr<Timer>& handle, bool callNow) {
    if (!handle || handle->dispose()) return;
    if (!handle->made_.load()) {
        // Its object is not made yet: the set-up will find the handle disposed and start nothing.
        if (callNow && handle->callback_) handle->callback_(handle->param_);
        handle->SetDispose();
        return;
    }
    if (callNow && handle->callback_) handle->callback_(handle->param_);
    ThreadTask::QueueOnMainThread([handle] {
        handle->SetDispose();
        engine::Ref<TD> td = handle->td_;
        if (!td || freeTimers().Contains(td)) return;
        td->doSomething = nullptr;
        td->param.reset();
        td->StopAllCoroutines();
        td->gameObject().SetActive(false);
        td->timer.reset();
        freeTimers().Enqueue(td);
        handle->td_.reset();
    });
}

int Timer::FreeCount() { return freeTimers().Count(); }

void Timer::ResetPool() {
    engine::Ref<TD> td;
    while (freeTimers().Dequeue(td)) {
    }
    lastId.store(0);
}

}  // namespace ravik
