#include "ravik/runtime/ThreadTask.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/thread/JavaVm.h"
#include "engine/thread/Sleeper.h"
#include "engine/thread/ThreadPool.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/LibraryClock.h"
#include "ravik/runtime/TaskItem.h"
#include "ravik/runtime/TaskItemWithParam.h"
#include "ravik/runtime/Utils.h"

namespace ravik {

std::atomic<int32_t> ThreadTask::runningTaskCount{0};
std::atomic<int32_t> ThreadTask::assistThreadId{-1};

namespace {

// The dispatcher's scene object "ThreadTask": runs the main-thread step every frame.
class ThreadTaskObject : public engine::Behaviour {
public:
    std::shared_ptr<ThreadTask> task;
    void Update() override {
        if (task) task->Update();
    }
    void OnDisable() override {
        if (task) task->OnDisable();
    }
};

std::mutex instanceMutex;
std::shared_ptr<ThreadTask> instance;
bool instanceCreated = false;
std::atomic<bool> assistEnabled{true};

// Searched and grown by the main thread only; pool threads only free their own record.
std::deque<std::unique_ptr<TaskItem>> taskItemPool;
std::deque<std::unique_ptr<TaskItemWithParam>> taskItemWithParamPool;

// Lets the assist thread's pauses end early when the dispatcher goes.
std::mutex wakeMutex;
std::condition_variable wake;

std::shared_ptr<ThreadTask> stored() {
    std::lock_guard lock(instanceMutex);
    return instance;
}

int64_t monotonicSeconds() { return LibraryClock::Current().MonotonicMilliseconds() / 1000; }

template <class Pool>
auto& freeItem(Pool& pool) {
    for (auto& item : pool)
        if (!item->IsValid()) return *item;
    pool.push_back(std::make_unique<typename Pool::value_type::element_type>());
    return *pool.back();
}

// Main thread: wait while four tasks are in flight.
void waitForPoolSlot() {
    while (ThreadTask::RunningTaskCount() > ThreadTask::maxRunningTasks - 1) {
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("thread pool full->{0}^{1}", ThreadTask::RunningTaskCount(), ThreadTask::maxRunningTasks);
        engine::Sleeper::sleep(std::chrono::milliseconds(1));
    }
}

// Runs a pooled item on the shared thread pool, then frees its record and its slot; a throwing item is logged
// with `errorFormat`.
template <class Item>
void submitPooled(Item& item, std::atomic<int32_t>& running, const char* errorFormat) {
    engine::ThreadPool::shared().submit([&item, &running, errorFormat] {
        engine::JavaVm::attachCurrentThread();
        try {
            item.Execute();
        } catch (...) {
            Debugger::LogError(errorFormat, engine::currentExceptionText());
        }
        item.Dispose();
        running.fetch_sub(1);
        engine::JavaVm::detachCurrentThread();
    });
}

}  // namespace

std::shared_ptr<ThreadTask> ThreadTask::Current() {
    std::lock_guard lock(instanceMutex);
    if (!instanceCreated && Config::IsMainThread() && engine::Engine::hasCurrent() &&
        engine::Engine::current().isPlaying()) {
        instance = std::make_shared<ThreadTask>();
        instanceCreated = true;
        auto object = engine::GameObject::Create("ThreadTask");
        engine::DontDestroyOnLoad(object);
        object->AddComponent<ThreadTaskObject>()->task = instance;
        instance->object_ = object;
        if (assistEnabled.load()) instance->StartAssistThread();
    }
    return instance;
}

void ThreadTask::SetAssistThreadEnabled(bool enabled) { assistEnabled.store(enabled); }

void ThreadTask::Reset() {
    std::shared_ptr<ThreadTask> old;
    {
        std::lock_guard lock(instanceMutex);
        old = std::move(instance);
        instance.reset();
        instanceCreated = false;
    }
    if (old && old->object_ && engine::Engine::hasCurrent()) engine::DestroyImmediate(old->object_);
    // Joined here, so that whichever thread drops the last reference has no thread left to wait for.
    if (old) old->StopAssistThread();
    old.reset();
    assistThreadId.store(-1);
}

ThreadTask::ThreadTask() = default;

ThreadTask::~ThreadTask() { StopAssistThread(); }

void ThreadTask::StopAssistThread() {
    {
        std::lock_guard lock(wakeMutex);
        stopping_.store(true);
    }
    wake.notify_all();
    if (assistThread_.joinable()) {
        if (assistThread_.get_id() == std::this_thread::get_id())
            assistThread_.detach();
        else
            assistThread_.join();
    }
}

bool ThreadTask::IsAssistThread() {
    int32_t id = assistThreadId.load();
    return id >= 0 && id == Utils::GetCurrentThreadID();
}

void ThreadTask::QueueOnMainThread(Action action, float delaySeconds) {
    auto task = stored();
    if (!task) return;
    if (delaySeconds > 0) {
        float due = static_cast<float>(LibraryClock::Current().EngineSeconds()) + delaySeconds;
        std::lock_guard lock(task->mainDelayedQueueLock_);
        task->mainDelayedQueue_.push_back({due, std::move(action)});
    } else {
        std::lock_guard lock(task->mainQueueLock_);
        task->mainQueue_.push_back(std::move(action));
    }
}

void ThreadTask::QueueOnMainThread(ParamAction action, std::any param) {
    auto task = stored();
    if (!task) return;
    std::lock_guard lock(task->mainParamQueueLock_);
    task->mainParamQueue_.push_back({std::move(action), std::move(param)});
}

void ThreadTask::QueueOnMainThreadIfRunImmediately(Action action) {
    if (Config::IsMainThread()) {
        if (action) action();
    } else {
        QueueOnMainThread(std::move(action));
    }
}

void ThreadTask::QueueOnMainThreadIfRunImmediately(ParamAction action, std::any param) {
    if (Config::IsMainThread()) {
        if (action) action(std::move(param));
    } else {
        QueueOnMainThread(std::move(action), std::move(param));
    }
}

void ThreadTask::QueueOnAssistThread(Action action) {
    if (IsAssistThread()) {
        if (action) action();
        return;
    }
    QueueOnAssistThread(std::move(action), 0);
}

void ThreadTask::QueueOnAssistThread(Action action, int64_t delaySeconds) {
    if (delaySeconds == 0 && IsAssistThread()) {
        if (action) action();
        return;
    }
    auto task = stored();
    if (!task) return;
    if (delaySeconds != 0) {
        std::lock_guard lock(task->assistDelayedQueueLock_);
        task->assistDelayedQueue_.push_back({delaySeconds + monotonicSeconds(), std::move(action)});
    } else {
        std::lock_guard lock(task->assistQueueLock_);
        task->assistQueue_.push_back(std::move(action));
    }
}

void ThreadTask::QueueOnAssistThread(ParamAction action, std::any param) {
    if (IsAssistThread()) {
        if (action) action(std::move(param));
        return;
    }
    auto task = stored();
    if (!task) return;
    std::lock_guard lock(task->assistParamQueueLock_);
    task->assistParamQueue_.push_back({std::move(action), std::move(param)});
}

void ThreadTask::RunAsync(Action work, Action completion) {
    if (!Config::IsMainThread()) {
        engine::JavaVm::attachCurrentThread();
        if (work) work();
        if (completion) completion();
        engine::JavaVm::detachCurrentThread();
        return;
    }
    Current();
    waitForPoolSlot();
    runningTaskCount.fetch_add(1);
    TaskItem& item = freeItem(taskItemPool);
    item.Init(std::move(work), std::move(completion));
    submitPooled(item, runningTaskCount, "thread task run action error->{0}");
}

void ThreadTask::RunAsync(ParamAction work, std::any param) {
    if (!Config::IsMainThread()) {
        engine::JavaVm::attachCurrentThread();
        if (work) work(std::move(param));
        engine::JavaVm::detachCurrentThread();
        return;
    }
    Current();
    waitForPoolSlot();
    runningTaskCount.fetch_add(1);
    TaskItemWithParam& item = freeItem(taskItemWithParamPool);
    item.Init(std::move(work), std::move(param));
    submitPooled(item, runningTaskCount, "thread task run action with param error->{0}");
}

int64_t ThreadTask::TimedRun(const Action& action) {
    auto& clock = LibraryClock::Current();
    int64_t before = clock.MonotonicMilliseconds();
    try {
        if (action) action();
    } catch (...) {
        engine::Log::error("thread task queue on main task action execute error->" +
                           engine::currentExceptionText());
    }
    int64_t cost = clock.MonotonicMilliseconds() - before;
    if (cost > 30 && Config::Detail_Debug_Log())
        Debugger::LogError("thread task run main action cost too much time->{0}^{1}", cost,
                           action ? action.target_type().name() : "");
    return cost;
}

int64_t ThreadTask::TimedRun(const MainQueueParamItem& item) {
    auto& clock = LibraryClock::Current();
    int64_t before = clock.MonotonicMilliseconds();
    try {
        if (item.action) item.action(item.param);
    } catch (...) {
        engine::Log::error("main thread run param action exception->" + engine::currentExceptionText());
    }
    int64_t cost = clock.MonotonicMilliseconds() - before;
    if (cost > 30 && Config::Detail_Debug_Log())
        Debugger::LogError("thread task run main action with param cost too much time->{0}^{1}", cost,
                           item.action ? item.action.target_type().name() : "");
    return cost;
}

void ThreadTask::Update() {
    {
        std::lock_guard lock(mainQueueLock_);
        for (auto& a : mainQueue_) mainRunQueue_.push_back(std::move(a));
        mainQueue_.clear();
    }
    {
        std::lock_guard lock(mainParamQueueLock_);
        for (auto& a : mainParamQueue_) mainParamRunQueue_.push_back(std::move(a));
        mainParamQueue_.clear();
    }
    // The two immediate queues share a budget of about 5 ms; the action that pushes the sum over it is the last.
    int64_t sum = 0;
    while (!mainParamRunQueue_.empty()) {
        MainQueueParamItem item = std::move(mainParamRunQueue_.front());
        mainParamRunQueue_.pop_front();
        sum += TimedRun(item);
        if (sum > 5) return;
    }
    while (!mainRunQueue_.empty()) {
        Action action = std::move(mainRunQueue_.front());
        mainRunQueue_.pop_front();
        sum += TimedRun(action);
        if (sum > 5) return;
    }
    {
        float now = static_cast<float>(LibraryClock::Current().EngineSeconds());
        std::lock_guard lock(mainDelayedQueueLock_);
        std::vector<DelayedQueueItem> waiting;
        for (auto& item : mainDelayedQueue_) {
            if (item.time < now)
                mainDueQueue_.push_back(std::move(item));
            else
                waiting.push_back(std::move(item));
        }
        mainDelayedQueue_.swap(waiting);
    }
    while (!mainDueQueue_.empty()) {
        DelayedQueueItem item = std::move(mainDueQueue_.front());
        mainDueQueue_.pop_front();
        TimedRun(item.action);
    }
}

void ThreadTask::OnDisable() {
    std::lock_guard lock(instanceMutex);
    if (instance.get() == this) instance.reset();
}

bool ThreadTask::RunAssistPass() {
    bool ran = false;
    {
        std::lock_guard lock(assistQueueLock_);
        assistWorkList_.clear();
        assistWorkList_.swap(assistQueue_);
    }
    {
        std::lock_guard lock(assistParamQueueLock_);
        if (!assistParamQueue_.empty()) {
            assistParamWorkList_.clear();
            assistParamWorkList_.swap(assistParamQueue_);
        }
    }
    for (auto& item : assistParamWorkList_) {
        ran = true;
        try {
            if (item.action) item.action(item.param);
        } catch (...) {
            engine::Log::error("assist thread run param action exception->" + engine::currentExceptionText());
        }
    }
    assistParamWorkList_.clear();
    auto runAll = [&ran](std::vector<Action>& list) {
        for (auto& action : list) {
            ran = true;
            try {
                if (action) action();
            } catch (...) {
                engine::Log::error("assist thread run action exception->" + engine::currentExceptionText());
            }
        }
        list.clear();
    };
    runAll(assistWorkList_);
    {
        int64_t now = monotonicSeconds();
        std::lock_guard lock(assistDelayedQueueLock_);
        std::vector<AssistDelayedQueueItem> waiting;
        std::vector<Action> due;
        for (auto& item : assistDelayedQueue_) {
            if (item.time < now)
                due.push_back(std::move(item.action));
            else
                waiting.push_back(std::move(item));
        }
        assistDelayedQueue_.swap(waiting);
        assistDueList_.clear();
        for (auto& a : due) assistDueList_.push_back({0, std::move(a)});
    }
    for (auto& item : assistDueList_) {
        ran = true;
        try {
            if (item.action) item.action();
        } catch (...) {
            engine::Log::error("assist thread run action exception->" + engine::currentExceptionText());
        }
    }
    assistDueList_.clear();
    return ran;
}

void ThreadTask::StartAssistThread() {
    assistThread_ = std::thread([this] { AssistThreadMain(); });
}

void ThreadTask::AssistThreadMain() {
    engine::JavaVm::attachCurrentThread();
    assistThreadId.store(Utils::GetCurrentThreadID());
    auto pause = [this](int ms) {
        if (engine::Sleeper::replaced()) {
            engine::Sleeper::sleep(std::chrono::milliseconds(ms));
            return;
        }
        std::unique_lock lock(wakeMutex);
        wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
    };
    while (Global::ApplicationPlaying() && !stopping_.load()) {
        try {
            bool ran = RunAssistPass();
            assistPasses_.fetch_add(1);
            pause(ran ? 10 : 500);
        } catch (...) {
            engine::Log::error("assist thread run exception->" + engine::currentExceptionText());
            pause(100);
        }
    }
    engine::JavaVm::detachCurrentThread();
}

}  // namespace ravik
