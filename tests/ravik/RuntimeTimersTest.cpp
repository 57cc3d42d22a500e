/*
 * Tests timers, step-list coroutines, held tasks and quit callbacks in simulated game time. Frame
 * and Advance move that time and run the routines, so call times can be compared almost exactly.
 * Finished timers and coroutine runners go back to free lists, and the tests follow FreeCount to
 * see objects returned and reused. One test creates timers from a worker thread and has to keep
 * frames running while that worker waits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "ravik/runtime/CoroutineFactory.h"
#include "ravik/runtime/CoroutineHelper.h"
#include "ravik/runtime/DllEvent.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/TD.h"
#include "ravik/runtime/TaskManager.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include "tests/ravik/support/RuntimeFixture.h"

using ravik::Timer;

namespace {

class TimersTest : public ravik::testing::RuntimeFixture {
protected:
    TimersTest() { startAssistThread = false; }
    // Game times at which the callback ran.
    std::vector<double> calls;
    // The callback holds a pointer to the fixture and ignores its parameter, so several timers can
    // share the one list of times.
    Timer::DoSomething record() {
        return [this](std::any) { calls.push_back(engine::Time::timeAsDouble()); };
    }
};

}  // namespace

TEST_F(TimersTest, CountedTimerCallsOncePerIntervalThenReturnsItsObject) {
    // Three calls at intervals of 1 s. The first frame ends at 0.05, so the calls come at 1.05,
    // 2.05 and 3.05, and the 4 s below leave a spare second in which a fourth would show.
    auto timer = Timer::CreateTimer(1.0f, 3, record(), {});
    ASSERT_TRUE(timer);
    int16_t id = timer->td()->id;
    EXPECT_EQ(id, 1);
    Advance(4.0, 0.05);
    // Started in the first frame (0.05 s), then every second.
    ASSERT_EQ(calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(calls[i], 0.05 + double(i + 1), 1e-6) << i;
    EXPECT_TRUE(timer->dispose());
    // A finished timer has given its object back, so td() is null; read the id before that point.
    EXPECT_FALSE(timer->td());
    EXPECT_EQ(Timer::FreeCount(), 1);

    auto again = Timer::CreateTimer(5.0f, 1, record(), {});
    EXPECT_EQ(again->td()->id, id);  // the pooled object is reused
    EXPECT_EQ(Timer::FreeCount(), 0);
    Advance(6.0, 0.05);
    EXPECT_EQ(calls.size(), 4u);
    // The clock stood at 4.0 when this timer was made. It starts in the next frame, at 4.05, and
    // calls 5 s later, at 9.05.
    EXPECT_NEAR(calls[3], 4.0 + 0.05 + 5.0, 1e-6);
}

TEST_F(TimersTest, CountsBelowOneCallOnceAndMinusOneRepeats) {
    std::vector<int> seen;
    auto tag = [&](int n) { return [&seen, n](std::any) { seen.push_back(n); }; };
    Timer::CreateTimer(1.0f, 0, tag(0), {});
    // Only -1 means endless; the other negative count behaves like 0 and gives one call.
    Timer::CreateTimer(1.0f, -2, tag(-2), {});
    auto forever = Timer::CreateTimer(1.0f, -1, tag(-1), {});
    Advance(5.5);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -2), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), -1), 5);
    EXPECT_FALSE(forever->dispose());
}

TEST_F(TimersTest, RefusedTimersMakeNothing) {
    EXPECT_EQ(Timer::CreateTimer(0.0f, 1, record(), {}), nullptr);
    EXPECT_EQ(Timer::CreateTimer(-1.0f, 1, record(), {}), nullptr);
    EXPECT_EQ(Timer::CreateTimer(1.0f, 1, nullptr, {}), nullptr);
    // The arguments are checked before the scene object is made, so refused timers leave nothing
    // behind.
    EXPECT_FALSE(engine::GameObject::Find("ravik timer"));
}

TEST_F(TimersTest, DisposeWithALastCallOrOnlyMarked) {
    std::vector<int> params;
    auto collect = [&](std::any p) { params.push_back(std::any_cast<int>(p)); };
    auto a = Timer::CreateTimer(1.0f, -1, collect, std::any(1));
    auto b = Timer::CreateTimer(1.0f, -1, collect, std::any(2));
    Advance(1.5);
    EXPECT_EQ(params, (std::vector<int>{1, 2}));
    // The callback runs inside this call, so its 1 is in the list without another frame.
    Timer::AddDispose(a, true);  // one last call, at once
    EXPECT_EQ(params, (std::vector<int>{1, 2, 1}));
    b->SetDispose();  // only marked: its routine ends without giving its object back
    Advance(3.0);
    EXPECT_EQ(params, (std::vector<int>{1, 2, 1}));
    // Only the object of the first timer came back; the marked one does not count as free.
    EXPECT_EQ(Timer::FreeCount(), 1);
    Timer::AddDispose(a, true);  // already disposed: nothing
    EXPECT_EQ(params.size(), 3u);
}

TEST_F(TimersTest, TimerMadeFromAWorkerThreadStartsOnTheMainThread) {
    std::shared_ptr<Timer> fromWorker, disposedEarly;
    std::atomic<bool> done{false};
    bool madeBeforeReturn = false;
    std::thread worker([&] {
        // The call returns once the main thread has made the timer object, so td() is already set
        // on the next line. Joining the worker before running frames would leave both threads
        // waiting. The frames have length 0, so no interval can run out meanwhile.
        fromWorker = Timer::CreateTimer(1.0f, 1, record(), {});
        madeBeforeReturn = fromWorker && fromWorker->td();
        disposedEarly = Timer::CreateTimer(1.0f, 1, record(), {});
        Timer::AddDispose(disposedEarly, false);
        done = true;
    });
    // The worker waits while the main thread makes each timer object in its steps.
    // Frames run until the worker is through, bounded generously in real time.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < limit) Frame(0.0);
    worker.join();
    ASSERT_TRUE(fromWorker);
    EXPECT_TRUE(madeBeforeReturn);
    Advance(2.5);
    // One call, from the first timer; the one disposed in the worker never calls.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(fromWorker->dispose());
}

TEST_F(TimersTest, StepListWaitsAndFramesInOrder) {
    double actionAt = -1, endedAt = -1;
    auto list = std::vector<ravik::CoroutineFactory::Step>{};
    // A step given as text is read as a number of seconds to wait.
    list.emplace_back(std::string("0.5"));
    list.emplace_back(std::function<void()>([&] { actionAt = engine::Time::timeAsDouble(); }));
    list.emplace_back(2.0f);
    // Awaits the given routine and then notes the time. It takes its values as parameters because
    // a coroutine keeps copies of those, while captures would stay in the lambda object.
    auto wrapped = [](engine::Routine inner, double* ended) -> engine::Routine {
        co_await std::move(inner);
        *ended = engine::Time::timeAsDouble();
    };
    ravik::CoroutineHelper::CreateCoroutineHelper(
        wrapped(ravik::CoroutineFactory::GenerateCoroutine(std::move(list)), &endedAt));
    // Forty frames of 0.1 s reach 4.0, well past the expected end: 0.5 + 0.1 + 0.2 + 2.0 + 0.1 =
    // 2.9.
    for (int i = 0; i < 40; ++i) Frame(0.1);
    // 0.5 s, a frame, the action; two frames, 2 s, a frame, the end.
    EXPECT_NEAR(actionAt, 0.6, 1e-9);
    EXPECT_NEAR(endedAt, 2.9, 1e-9);
    EXPECT_EQ(ravik::CoroutineHelper::FreeCount(), 1);

    double emptyEnded = -1;
    ravik::CoroutineHelper::CreateCoroutineHelper(wrapped(ravik::CoroutineFactory::GenerateCoroutine({}), &emptyEnded));
    EXPECT_EQ(ravik::CoroutineHelper::FreeCount(), 0);  // the runner is reused
    Frame(0.1);
    EXPECT_NEAR(emptyEnded, 4.1, 1e-9);  // one frame
}

TEST_F(TimersTest, TasksAreHeldUntilTheHostStartsThem) {
    int ran = 0;
    std::vector<ravik::CoroutineFactory::Step> list;
    list.emplace_back(std::function<void()>([&] { ++ran; }));
    list.emplace_back(1.0f);
    list.emplace_back(std::function<void()>([&] { ++ran; }));
    auto task = ravik::TaskManager::JSCreateTask(std::move(list));
    ASSERT_TRUE(engine::GameObject::Find("TaskManager"));
    Advance(2.0);
    EXPECT_EQ(ran, 0);
    ravik::TaskManager::Current()->StartCoroutine(std::move(task->routine));
    // Starting runs the routine up to its first wait at once, so the first action has run without
    // a frame.
    EXPECT_EQ(ran, 1);
    // Stops the routine during its 1 s wait, so the second action never runs.
    ravik::TaskManager::StopAllCoroutine();
    Advance(2.0);
    EXPECT_EQ(ran, 1);
}

TEST_F(TimersTest, QuitSavesInOrderThenEndsPlaying) {
    std::vector<std::string> order;
    // The callbacks run in the order they were added, and the playing flag is cleared after them,
    // so saving code can still rely on it.
    ravik::DllEvent::AddQuitSave([&] {
        order.push_back(ravik::Global::ApplicationPlaying() ? "manifests while playing" : "manifests late");
    });
    ravik::DllEvent::AddQuitSave([&] { order.push_back("storage index"); });
    engine().quit();
    EXPECT_EQ(order, (std::vector<std::string>{"manifests while playing", "storage index"}));
    EXPECT_FALSE(ravik::Global::ApplicationPlaying());
}
