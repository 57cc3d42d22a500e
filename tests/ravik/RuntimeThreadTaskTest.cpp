/*
 * Drives the ThreadTask dispatcher through its main-thread queue, its assist-thread queue and its
 * pool of async tasks. Tests on ThreadTaskManual have no assist thread and step the dispatcher by
 * hand with Frame and RunAssistPass, so timing comes from the fixture's clock and is exact. Tests
 * on ThreadTaskThreads use real threads and poll for results with a time limit. Completions of
 * pool work return through the main-thread queue, so those tests need a Frame before they look at
 * them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/thread/JavaVm.h"
#include "engine/time/WallClock.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Utils.h"
#include "tests/ravik/support/RuntimeFixture.h"

using engine::LogLevel;
using ravik::ThreadTask;

namespace {

// Polls a condition that another thread makes true; fails after a second of real time.
template <class Pred>
bool eventually(Pred pred) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The condition is tested before the deadline, so one that already holds succeeds without any
    // sleep.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Keeps the assist thread from starting, so queued assist work runs when the test calls
// RunAssistPass. The base constructor has already run when the flag is set, so the fixture has to
// read it after construction.
class ThreadTaskManual : public ravik::testing::RuntimeFixture {
protected:
    ThreadTaskManual() { startAssistThread = false; }
    ThreadTask& dispatcher() { return *ThreadTask::Current(); }
};

using ThreadTaskThreads = ravik::testing::RuntimeFixture;

}  // namespace

TEST_F(ThreadTaskManual, FrameBudgetOfFiveMilliseconds) {
    std::vector<std::string> ran;
    // Builds an action that notes its name and then moves the clock by 3 ms, which makes its cost
    // independent of the machine. The name is copied because the action runs after this call has
    // returned.
    auto costly = [&](std::string name) {
        return [&, name] {
            ran.push_back(name);
            AdvanceReal(0.003);
        };
    };
    ThreadTask::QueueOnMainThread(costly("a"));
    ThreadTask::QueueOnMainThread(costly("b"));
    ThreadTask::QueueOnMainThread(costly("c"));
    // Queued after the three plain actions but run before them: actions with a parameter go first
    // in a frame.
    ThreadTask::QueueOnMainThread([&](std::any p) { ran.push_back(std::any_cast<std::string>(p)); },
                                  std::any(std::string("param first")));
    ThreadTask::QueueOnMainThread([&] { ran.push_back("delayed"); }, 0.01f);
    // The budget is checked between actions: 3 ms after "a" is still below 5, so "b" starts and
    // brings the total to 6. The delayed action is past its 0.01 s by now but has to wait as well.
    Frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"param first", "a", "b"}));  // 6 ms > 5: the frame ends, delayed too
    // The new frame has a fresh budget, and "c" uses 3 ms of it, which leaves room for the delayed
    // action.
    Frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"param first", "a", "b", "c", "delayed"}));
}

TEST_F(ThreadTaskManual, DelayedActionRunsOnceEngineTimeIsPastItsDueTime) {
    int runs = 0;
    ThreadTask::QueueOnMainThread([&] { ++runs; }, 0.5f);
    // A quarter is exact in binary, so two frames add up to exactly 0.5 and really test the
    // boundary.
    Frame(0.25);
    Frame(0.25);  // engine time 0.5: not strictly past the due time
    EXPECT_EQ(runs, 0);
    Frame(0.02);
    EXPECT_EQ(runs, 1);
    Frame(1.0);
    EXPECT_EQ(runs, 1);
}

TEST_F(ThreadTaskManual, MainThreadActionsFromWorkersAndFailures) {
    engine::testing::LogCapture log;
    std::vector<int> threadIds;
    std::thread worker([&] {
        // The exception must be caught per action: it is logged, and the two actions queued behind
        // it still run in the same frame.
        ThreadTask::QueueOnMainThread([] { throw std::runtime_error("boom"); });
        ThreadTask::QueueOnMainThread([&] { threadIds.push_back(ravik::Utils::GetCurrentThreadID()); });
        // Off the main thread this call queues like the others, which is why -2 comes last.
        ThreadTask::QueueOnMainThreadIfRunImmediately([&] { threadIds.push_back(-2); });
    });
    worker.join();
    ThreadTask::QueueOnMainThreadIfRunImmediately([&] { threadIds.push_back(-3); });  // main thread: at once
    // The worker has finished, yet none of its actions has run, since they wait for a frame.
    EXPECT_EQ(threadIds, (std::vector<int>{-3}));
    Frame();
    EXPECT_EQ(threadIds, (std::vector<int>{-3, ravik::Utils::GetCurrentThreadID(), -2}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "thread task queue on main task action execute error->boom"));
}

TEST_F(ThreadTaskManual, SlowActionsAreReportedWithDetailLogging) {
    engine::testing::LogCapture log;
    // The limit is strict: 31 ms is reported and 30 ms is not. Each action alone exceeds the 5 ms
    // frame budget, so two frames are needed to run both.
    ThreadTask::QueueOnMainThread([&] { AdvanceReal(0.031); });
    ThreadTask::QueueOnMainThread([&] { AdvanceReal(0.030); });
    Frame();
    Frame();
    EXPECT_EQ(log.count("thread task run main action cost too much time->31^"), 1u);
    EXPECT_EQ(log.count("cost too much time->30^"), 0u);
}

TEST_F(ThreadTaskManual, AssistDelayCountsWholeMonotonicSeconds) {
    std::vector<std::string> ran;
    AdvanceReal(0.5);  // queued half-way through a second
    // Taking the test's start as 0, this is queued in second 0 and due in second 2. It runs once
    // the whole-second count is above 2, so 2.9 is too early and 3.0 is enough. The delay is an
    // int64_t of whole seconds, unlike the float of the main-thread queue.
    ThreadTask::QueueOnAssistThread([&] { ran.push_back("delayed"); }, int64_t{2});
    ThreadTask::QueueOnAssistThread([&] { ran.push_back("now"); });
    // The any is built from a literal and holds a const char*, so casting it to std::string would
    // throw.
    ThreadTask::QueueOnAssistThread([&](std::any p) { ran.push_back(std::any_cast<const char*>(p)); },
                                    std::any("param"));
    // The result tells whether the pass ran something; a pass that finds only work not yet due
    // returns false.
    EXPECT_TRUE(dispatcher().RunAssistPass());
    EXPECT_EQ(ran, (std::vector<std::string>{"param", "now"}));
    AdvanceReal(1.9);  // 2.4 s after queueing
    EXPECT_FALSE(dispatcher().RunAssistPass());
    clock.SetUtcOffsetMinutes(9 * 60);  // the zone moves
    EXPECT_FALSE(dispatcher().RunAssistPass());
    AdvanceReal(0.5);  // 2.9 s: still within the due second
    EXPECT_FALSE(dispatcher().RunAssistPass());
    AdvanceReal(0.1);  // 3.0 s: the second after the due second has begun
    EXPECT_TRUE(dispatcher().RunAssistPass());
    EXPECT_EQ(ran.back(), "delayed");
}

TEST_F(ThreadTaskManual, DisabledDispatcherDropsWorkAndIsNotMadeAgain) {
    int runs = 0;
    // Holds on to the dispatcher, because Current returns null after OnDisable and Update is still
    // to be called on it.
    auto kept = ThreadTask::Current();
    kept->OnDisable();
    EXPECT_EQ(ThreadTask::Current(), nullptr);
    ThreadTask::QueueOnMainThread([&] { ++runs; });
    kept->Update();
    EXPECT_EQ(runs, 0);
}

TEST_F(ThreadTaskThreads, AssistThreadRunsQueuedWorkAndNestedCallsAtOnce) {
    std::promise<std::vector<std::string>> done;
    std::atomic<bool> delayedRan{false};
    int mainId = ravik::Utils::GetCurrentThreadID();
    ThreadTask::QueueOnAssistThread([&] {
        std::vector<std::string> order;
        order.push_back(ThreadTask::IsAssistThread() && ravik::Utils::GetCurrentThreadID() != mainId ? "assist"
                                                                                                   : "wrong thread");
        // On the assist thread an undelayed call runs inside the caller. That is what lets these
        // lambdas use the local vector by reference.
        ThreadTask::QueueOnAssistThread([&] { order.push_back("nested"); });
        ThreadTask::QueueOnAssistThread([&] { delayedRan = true; }, int64_t{1});  // a delay queues it, even here
        ThreadTask::RunAsync([&] { order.push_back("async work"); }, [&] { order.push_back("async completion"); });
        order.push_back("after");
        done.set_value(order);
    });
    auto result = done.get_future();
    // Checked before get, which would otherwise block without limit if the action never ran.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(1)), std::future_status::ready);
    EXPECT_EQ(result.get(),
              (std::vector<std::string>{"assist", "nested", "async work", "async completion", "after"}));
    // Assist delays follow the fixture's clock, which this test does not advance, so the
    // one-second delay cannot run out.
    EXPECT_FALSE(delayedRan);
    ASSERT_TRUE(eventually([&] {
        auto s = sleeper.requested();
        return std::find(s.begin(), s.end(), 10) != s.end() && std::find(s.begin(), s.end(), 500) != s.end();
    }));  // 10 ms after a busy pass, 500 ms after an idle one
}

TEST_F(ThreadTaskThreads, QuitEndsTheAssistThreadWithItsVmAttachmentUndone) {
    auto task = ThreadTask::Current();
    // At least one pass must have happened, otherwise the thread might not be attached yet and the
    // counts below would prove nothing.
    ASSERT_TRUE(eventually([&] { return task->AssistPassCount() > 0; }));
    EXPECT_GT(engine::JavaVm::attachCount(), engine::JavaVm::detachCount());
    ravik::Global::SetApplicationQuit();
    // The thread ends by itself once the flag is clear, detaching from the VM as it goes.
    EXPECT_TRUE(eventually([] { return engine::JavaVm::attachCount() == engine::JavaVm::detachCount(); }));
    int64_t passes = task->AssistPassCount();
    ThreadTask::QueueOnAssistThread([] { ADD_FAILURE() << "ran after quit"; });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(task->AssistPassCount(), passes);
}

TEST_F(ThreadTaskThreads, FifthRunAsyncWaitsForAFreeTask) {
    engine::testing::LogCapture log;
    std::promise<void> release;
    // Shared, so that each of the four actions can hold its own copy and wait on the same release.
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<int> started{0};
    std::vector<int> completions;
    for (int i = 0; i < 4; ++i)
        ThreadTask::RunAsync(
            [&, gate] {
                ++started;
                gate.wait();
            },
            [&, i] { completions.push_back(i); });
    // All four tasks must be taken before the fifth call, or that call would not have to wait.
    ASSERT_TRUE(eventually([&] { return started.load() == 4; }));
    EXPECT_EQ(ThreadTask::RunningTaskCount(), 4);
    // The release needs a thread of its own, since the main thread is blocked inside the fifth
    // RunAsync.
    std::thread releaser([&] {
        // Frees the tasks once the main thread reports that it waits.
        if (eventually([&] { return log.contains(LogLevel::Warning, "thread pool full->4^4"); })) release.set_value();
    });
    bool fifthRan = false;
    ThreadTask::RunAsync([&] { fifthRan = true; }, [&] { completions.push_back(4); });  // blocks until one ends
    releaser.join();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "thread pool full->4^4"));
    ASSERT_TRUE(eventually([&] { return ThreadTask::RunningTaskCount() == 0; }));
    EXPECT_TRUE(fifthRan);
    EXPECT_TRUE(completions.empty());  // completions come back through the main-thread queue
    Frame();
    // The tasks may end in any order, so the numbers are sorted before comparing.
    std::sort(completions.begin(), completions.end());
    EXPECT_EQ(completions, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(ThreadTaskThreads, FailedPoolWorkIsLoggedAndFreesItsTask) {
    engine::testing::LogCapture log;
    bool completed = false;
    std::atomic<bool> paramRan{false};
    ThreadTask::RunAsync([] { throw std::runtime_error("disk gone"); }, [&] { completed = true; });
    // Throws an int, which is not a std::exception and has no message, so the log says "unknown
    // exception".
    ThreadTask::RunAsync([&](std::any p) { paramRan = std::any_cast<int>(p) == 5; throw 1; }, std::any(5));
    ASSERT_TRUE(eventually([&] { return ThreadTask::RunningTaskCount() == 0; }));
    Frame();
    // A failed action does not get its completion, even after a frame has emptied the main-thread
    // queue.
    EXPECT_FALSE(completed);
    EXPECT_TRUE(paramRan);
    EXPECT_TRUE(log.contains(LogLevel::Error, "thread task run action error->disk gone"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "thread task run action with param error->unknown exception"));
}
