/*
 * Pins down the order of the fifteen steps of one frame. Phase hooks, a component, a coroutine, a
 * queued task, a scene load and a deferred destroy each append a numbered label to the same list.
 * Everything is set up before the single runFrame call, so the list shows the order of the steps
 * and not the order in which the work was requested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/MainThreadQueue.h"

using namespace engine;

namespace {

// Points at a vector local to the test, so it's set back to null before that vector goes away.
// OnDestroy checks for null because a probe may be destroyed later than that.
std::vector<std::string>* trace = nullptr;

struct PhaseProbe : Behaviour {
    PhaseProbe() {
        // Registers the callback under a name, which is how Invoke("Due", ...) finds it.
        expose("Due", [] { trace->push_back("8 delayed call"); });
    }
    void Start() override { trace->push_back("4 start"); }
    void Update() override { trace->push_back("6 update"); }
    void LateUpdate() override { trace->push_back("11 late update"); }
    void OnDestroy() override {
        if (trace) trace->push_back("15 destroy");
    }
};

EngineSettings oneFrameLoads() {
    auto s = engine::testing::testSettings();
    // With a one-frame load the scene activates in the first frame run. A longer load would move
    // step 3 out of the recorded frame.
    s.sceneLoadFrames = 1;
    return s;
}

class CoreFrameOrderTest : public engine::testing::EngineTest {
protected:
    CoreFrameOrderTest() : EngineTest(oneFrameLoads()) {}
};

}  // namespace

TEST_F(CoreFrameOrderTest, OneFrameRunsTheFifteenPhasesInOrder) {
    std::vector<std::string> seen;
    trace = &seen;
    std::vector<FramePhaseHook> hooks;
    for (auto [phase, text] : {std::pair{FramePhase::AdvanceClocks, "1 clocks"}, {FramePhase::Input, "5 input"},
                               {FramePhase::Tweens, "9 tweens"}, {FramePhase::Animators, "10 animators"},
                               {FramePhase::UI, "12 ui"}, {FramePhase::Render, "13 render"}})
        hooks.emplace_back(engine(), phase, [&seen, t = std::string(text)] { seen.push_back(t); });

    auto probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    // A delay of 0 still waits for the delayed-call step of the frame and doesn't run here.
    probe->Invoke("Due", 0);
    // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
    // variable that outlives the coroutine's last step.
    auto routine = [&]() -> Routine {
        co_await NextFrame{};
        seen.push_back("7 routine");
        co_await EndOfFrame{};
        seen.push_back("14 end of frame");
    };
    probe->StartCoroutine(routine());
    engine().scenes().setBuildScene(1, [&] { seen.push_back("3 scene activation"); });
    SceneManager::LoadSceneAsync(1);
    MainThreadQueue::instance().post([&] { seen.push_back("2 queue"); });
    // The destroy is only requested here and carried out at the end of the frame, so the probe
    // still gets its start and update steps first.
    Destroy(probe->gameObject().ref());
    // Keep the probe across the activation so its steps show in the same frame.
    DontDestroyOnLoad(probe->gameObject().ref());

    engine().runFrame(1.0 / 30);
    const std::vector<std::string> expected = {
        "1 clocks",  "2 queue",          "3 scene activation", "4 start", "5 input",
        "6 update",  "7 routine",        "8 delayed call",     "9 tweens", "10 animators",
        "11 late update", "12 ui",       "13 render",          "14 end of frame", "15 destroy"};
    EXPECT_EQ(seen, expected);
    trace = nullptr;
}
