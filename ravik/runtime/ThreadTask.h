#pragma once
// The library's dispatcher between threads. Three places to run work:
// - the main thread: queues drained once per frame (Update) within a 5 ms budget, plus actions delayed by engine time;
// - the assist thread: one background thread of the library with its own queues and actions delayed by seconds
//   (counted on the monotonic clock, so clock or time-zone changes do not shift them);
// - short tasks on the platform's thread pool (RunAsync): at most four in flight, the completion back on the main
//   thread.
// Everything here is static; the dispatcher exists after the first Current() on the main thread (the initialisation
// step makes it). Main-thread actions queued while no dispatcher exists are dropped; so are assist-thread ones.
//
//   ThreadTask::QueueOnMainThread([] { ... });            // next frame, on the main thread
//   ThreadTask::QueueOnMainThread([] { ... }, 0.5f);      // first frame more than 0.5 s of engine time later
//   ThreadTask::QueueOnAssistThread([] { ... }, 2);       // assist thread, 2 to 3 s later
//   ThreadTask::RunAsync([] { work(); }, [] { done(); }); // pool thread, then done() on the main thread
#include <any>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ravik {

class TaskItem;
class TaskItemWithParam;

class ThreadTask {
public:
    using Action = std::function<void()>;
    using ParamAction = std::function<void(std::any)>;

    static constexpr int32_t maxRunningTasks = 4;

    struct AssistDelayedQueueItem {
        int64_t time;  // due, whole monotonic seconds
        Action action;
    };
    struct AssistQueueParamItem {
        ParamAction action;
        std::any param;
    };
    struct DelayedQueueItem {
        float time;  // due, engine seconds since start
        Action action;
    };
    struct MainQueueParamItem {
        ParamAction action;
        std::any param;
    };

    // The dispatcher; made on the first call from the main thread while the engine plays, on a new scene object
    // "ThreadTask" kept across scene loads (its assist thread starts then, unless SetAssistThreadEnabled(false) was
    // called). Otherwise the stored one, possibly none.
    static std::shared_ptr<ThreadTask> Current();

    static void QueueOnMainThread(Action action) { QueueOnMainThread(std::move(action), 0.0f); }
    static void QueueOnMainThread(Action action, float delaySeconds);
    static void QueueOnMainThread(ParamAction action, std::any param);
    static void QueueOnMainThreadIfRunImmediately(Action action);
    static void QueueOnMainThreadIfRunImmediately(ParamAction action, std::any param);
    static void QueueOnAssistThread(Action action);
    static void QueueOnAssistThread(Action action, int64_t delaySeconds);
    static void QueueOnAssistThread(ParamAction action, std::any param);
    // From the main thread: waits (blocking) while four tasks are in flight. From any other thread: runs work and
    // completion at once on the calling thread.
    static void RunAsync(Action work, Action completion);
    static void RunAsync(ParamAction work, std::any param);

    static bool IsAssistThread();
    static int32_t RunningTaskCount() { return runningTaskCount.load(); }

    // Whether a dispatcher made later starts its assist thread (on by default). Tests that drive assist passes
    // themselves switch it off.
    static void SetAssistThreadEnabled(bool enabled);
    // Ends the dispatcher and its assist thread and forgets that one was made: the library's shutdown, after which
    // the initialisation step may run again. Main thread only.
    static void Reset();

    // The per-frame main-thread step, called by the dispatcher's scene object.
    void Update();
    // The scene object was disabled: this dispatcher stops being the stored one, and none is made again.
    void OnDisable();
    // One pass over the assist queues; returns whether anything ran. Run by the assist thread (or by a test).
    bool RunAssistPass();
    // Passes the assist thread has finished (tests wait on it).
    int64_t AssistPassCount() const { return assistPasses_.load(); }

    ThreadTask();
    ~ThreadTask();
    ThreadTask(const ThreadTask&) = delete;
    ThreadTask& operator=(const ThreadTask&) = delete;

private:
    void StartAssistThread();
    void StopAssistThread();
    void AssistThreadMain();
    // Runs one main-thread action and returns the milliseconds it took.
    int64_t TimedRun(const Action& action);
    int64_t TimedRun(const MainQueueParamItem& item);

    static std::atomic<int32_t> runningTaskCount;
    static std::atomic<int32_t> assistThreadId;

    std::mutex assistQueueLock_, assistParamQueueLock_, assistDelayedQueueLock_;
    std::vector<Action> assistQueue_, assistWorkList_;
    std::vector<AssistQueueParamItem> assistParamQueue_, assistParamWorkList_;
    std::vector<AssistDelayedQueueItem> assistDelayedQueue_, assistDueList_;

    std::mutex mainQueueLock_, mainParamQueueLock_, mainDelayedQueueLock_;
    std::vector<Action> mainQueue_;
    std::deque<Action> mainRunQueue_;
    std::vector<MainQueueParamItem> mainParamQueue_;
    std::deque<MainQueueParamItem> mainParamRunQueue_;
    std::vector<DelayedQueueItem> mainDelayedQueue_;
    std::deque<DelayedQueueItem> mainDueQueue_;

    engine::Ref<engine::GameObject> object_;  // main thread only
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> assistPasses_{0};
    std::thread assistThread_;
};

}  // namespace ravik
