#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Notes named calls and routine steps with the game time (ms) at which they happened.
class Clocked : public Behaviour {
public:
    Clocked() {
        expose("Blink", [this] { note("Blink"); });
        expose("Load", [this] {
            note("Load");
            if (++loads == stopAfter) CancelInvoke("Load");
        });
    }
    void note(const std::string& what) {
        events.push_back(what + "@" + std::to_string(static_cast<long long>(Time::timeAsDouble() * 1000 + 0.5)));
    }
    std::vector<std::string> events;
    int loads = 0;
    int stopAfter = -1;
};

class TimeSchedulerTest : public engine::testing::EngineTest {
protected:
    Ref<Clocked> make() { return GameObject::Create("c")->AddComponent<Clocked>(); }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(TimeSchedulerTest, DelayedCallFiresOnceCancelAndPendingWork) {
    auto c = make();
    c->Invoke("Blink", 0.1f);
    c->Invoke("Blink", 0.2f);
    EXPECT_TRUE(c->IsInvoking("Blink"));
    advance(0.15, 0.05);
    EXPECT_EQ(c->events, (Events{"Blink@100"}));
    c->CancelInvoke("Blink");
    EXPECT_FALSE(c->IsInvoking("Blink"));
    advance(1, 0.05);
    EXPECT_EQ(c->events, (Events{"Blink@100"}));
    // Delay 0: the next frame, not this one.
    c->Invoke("Blink", 0);
    EXPECT_EQ(c->events.size(), 1u);
    runFrames(1, 0.05);
    EXPECT_EQ(c->events.back(), "Blink@1200");
}

TEST_F(TimeSchedulerTest, RepeatingCallKeepsItsRhythmAndCancelsFromInside) {
    auto c = make();
    c->stopAfter = 3;
    c->InvokeRepeating("Load", 1.0f, 5.0f);
    c->InvokeRepeating("Load", 1.0f, 5.0f);  // a second one beside it ends with it
    advance(30, 0.3);
    // First at 1 s (the first frame at or after it), then every 5 s from the due time, not from the frame.
    EXPECT_EQ(c->events, (Events{"Load@1200", "Load@1200", "Load@6000"}));
    EXPECT_FALSE(c->IsInvoking());
}

TEST_F(TimeSchedulerTest, CallsOfDestroyedOwnerAreDroppedButSurviveDeactivation) {
    auto c = make();
    c->Invoke("Blink", 0.5f);
    c->gameObject().SetActive(false);
    advance(1);
    EXPECT_EQ(c->events.size(), 1u);  // inactive owners still get their delayed calls
    c->Invoke("Blink", 0.5f);
    DestroyImmediate(c->gameObject().ref());
    advance(1);  // nothing fires, nothing crashes
    EXPECT_FALSE(c);
}

TEST_F(TimeSchedulerTest, RoutineWaitsResumeInTheirPhases) {
    auto c = make();
    bool ready = false;
    auto routine = [&]() -> Routine {
        c->note("first");
        co_await NextFrame{};
        c->note("frame");
        co_await seconds(0.1);
        c->note("seconds");
        co_await waitUntil([&] { return ready; });
        c->note("until");
        co_await EndOfFrame{};
        c->note("eof");
    };
    c->StartCoroutine(routine(), "r");
    EXPECT_EQ(c->events, (Events{"first@0"}));  // first step at once
    runFrames(1, 0.05);
    runFrames(1, 0.05);
    runFrames(1, 0.05);
    EXPECT_EQ(c->events, (Events{"first@0", "frame@50", "seconds@150"}));
    runFrames(2, 0.05);
    ready = true;
    runFrames(1, 0.05);
    EXPECT_EQ(c->events, (Events{"first@0", "frame@50", "seconds@150", "until@300", "eof@300"}));
}

TEST_F(TimeSchedulerTest, StopFromInsideFinishesTheStepAndDeactivationEndsRoutines) {
    auto c = make();
    auto selfStopping = [&]() -> Routine {
        c->StopAllCoroutines();
        c->note("after stop");  // the current step still finishes
        co_await NextFrame{};
        c->note("never");
    };
    EXPECT_FALSE(c->StartCoroutine(selfStopping()));
    runFrames(2);
    EXPECT_EQ(c->events, (Events{"after stop@0"}));

    auto poller = [&]() -> Routine {
        for (;;) {
            co_await NextFrame{};
            c->note("tick");
        }
    };
    auto h = c->StartCoroutine(poller(), "poll");
    EXPECT_TRUE(engine().routines().running(h));
    runFrames(1);
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
    runFrames(3);
    EXPECT_EQ(std::count(c->events.begin(), c->events.end(), "tick@100"), 1);
    EXPECT_EQ(c->events.size(), 2u);
    EXPECT_FALSE(engine().routines().running(h));
}

TEST_F(TimeSchedulerTest, NestedRoutineAndOperationAwait) {
    struct Op : AsyncOperation {
        void finish() { complete(); }
    };
    auto op = std::make_shared<Op>();
    auto c = make();
    auto child = [&]() -> Routine {
        c->note("child");
        co_await seconds(0.1);
        c->note("child done");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        c->note("parent");
        auto got = co_await op;
        c->note(got == op ? "op" : "wrong op");
    };
    c->StartCoroutine(parent());
    advance(0.2, 0.05);
    EXPECT_EQ(c->events, (Events{"child@0", "child done@100", "parent@100"}));
    EXPECT_TRUE(engine().busy());  // a routine waits on an operation
    op->finish();
    runFrames(1, 0.05);
    EXPECT_EQ(c->events.back(), "op@250");
}

TEST_F(TimeSchedulerTest, ParentGoesOnWhenTheRoutineItAwaitsIsStopped) {
    auto c = make();
    auto child = [&]() -> Routine {
        c->note("child");
        for (;;) co_await NextFrame{};
    };
    auto parent = [&]() -> Routine {
        co_await child();
        c->note("parent");
    };
    c->StartCoroutine(parent());
    runFrames(1, 0.05);
    c->StopCoroutine(RoutineHandle{2});  // the child: started second
    runFrames(2, 0.05);
    EXPECT_EQ(c->events, (Events{"child@0", "parent@100"}));
}

// A routine whose owner is gone (here it never had one) is stopped at its next wait instead of resumed, in the
// frame pass and in the end-of-frame pass alike.
TEST_F(TimeSchedulerTest, ARoutineWithoutALiveOwnerIsStoppedAtItsNextWait) {
    std::vector<std::string> steps;
    auto nextFrame = [&]() -> Routine {
        steps.push_back("frame first");
        co_await NextFrame{};
        steps.push_back("frame resumed");
    };
    auto endOfFrame = [&]() -> Routine {
        steps.push_back("eof first");
        co_await EndOfFrame{};
        steps.push_back("eof resumed");
    };
    auto& routines = engine().routines();
    auto a = routines.start(nextFrame(), Ref<Behaviour>{}, "frame");
    auto b = routines.start(endOfFrame(), Ref<Behaviour>{}, "eof");
    EXPECT_TRUE(routines.running(a));
    EXPECT_TRUE(routines.running(b));
    runFrames(2);
    EXPECT_EQ(steps, (Events{"frame first", "eof first"}));
    EXPECT_FALSE(routines.running(a));
    EXPECT_FALSE(routines.running(b));
    EXPECT_EQ(routines.count(), 0u);
}
