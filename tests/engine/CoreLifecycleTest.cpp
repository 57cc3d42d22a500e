/*
 * Checks when components receive their hooks, from creation and activation through frames to
 * destruction and scene changes. A probe component writes each hook with its object's name into a
 * journal owned by the fixture. A test performs one step, takes the journal's lines, which also
 * empties it, and compares them with the exact expected sequence. Hooks that run inside a call are
 * therefore told apart from those that wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Records every hook it receives, with the object's name, into a shared journal.
struct Journal {
    std::vector<std::string> lines;
};
// The fixture sets this when it's built and clears it in its destructor. The base class is torn
// down after the journal is gone, so a hook that runs that late must find null here and record
// nothing.
Journal* journal = nullptr;

class Probe : public Behaviour {
public:
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    // A plain value is copied, while a reference goes through remap, which turns an object of the
    // source tree into its counterpart in the copy. Without that, the copy would still point into
    // the source tree.
    void cloneInto(Component& target, const CloneRemap& remap) const override {
        auto& t = static_cast<Probe&>(target);
        t.value = value;
        t.other = remap(other);
    }
    int value = 0;
    Ref<GameObject> other;

private:
    void note(const char* hook) {
        if (journal) journal->lines.push_back(gameObject().name() + ":" + hook);
    }
};

class CoreLifecycleTest : public engine::testing::EngineTest {
protected:
    CoreLifecycleTest() { journal = &j; }
    ~CoreLifecycleTest() override { journal = nullptr; }
    // Hands over the lines and leaves the journal empty, so each comparison covers just the hooks
    // since the last call.
    std::vector<std::string> take() { return std::exchange(j.lines, {}); }
    Journal j;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(CoreLifecycleTest, AwakeAndEnableRunInsideAddComponentStartOnceBeforeFirstUpdate) {
    auto go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // No frame has run yet, so both hooks came from inside AddComponent.
    EXPECT_EQ(take(), (Lines{"a:Awake", "a:OnEnable"}));
    runFrames(2);
    EXPECT_EQ(take(), (Lines{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreLifecycleTest, InactiveObjectAwakesAtFirstActivationAndDeactivationDisables) {
    auto parent = GameObject::Create("p");
    auto child = GameObject::Create("c");
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // The child's own flag is still set, but its parent is inactive, so Awake is put off until the
    // parent is activated.
    child->AddComponent<Probe>();
    runFrames(1);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(take(), (Lines{"c:Awake", "c:OnEnable"}));
    runFrames(1);
    EXPECT_EQ(take(), (Lines{"c:Start", "c:Update", "c:LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(take(), (Lines{"c:OnDisable"}));
    parent->SetActive(true);
    runFrames(1);
    EXPECT_EQ(take(), (Lines{"c:OnEnable", "c:Update", "c:LateUpdate"}));  // no second Awake or Start
}

TEST_F(CoreLifecycleTest, DisabledBehaviourGetsNoStepsUntilEnabled) {
    auto go = GameObject::Create("a");
    auto p = go->AddComponent<Probe>();
    p->setEnabled(false);
    // Drops the lines written while the component was added and then disabled.
    take();
    runFrames(1);
    EXPECT_EQ(take(), (Lines{}));
    p->setEnabled(true);
    runFrames(1);
    // Start didn't run while the component was disabled. It's still due and comes before the first
    // Update.
    EXPECT_EQ(take(), (Lines{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreLifecycleTest, TemplateGetsNoHooksButEachInstanceDoes) {
    auto tplRoot = GameObject::CreateDetached("item");
    // The raw pointer stays valid after the move below, because the move passes on ownership and
    // leaves the object where it is.
    auto* holder = tplRoot.get();
    auto tpl = engine().assets().add(std::make_unique<ObjectTemplate>(std::move(tplRoot)));
    auto child = GameObject::CreateDetached("icon");
    // The handle is taken before the child is moved into the tree, since the unique pointer is
    // empty afterwards.
    Ref<GameObject> icon(child.get());
    holder->addChild(std::move(child));
    auto probe = holder->AddComponent<Probe>();
    probe->value = 7;
    probe->other = icon;
    EXPECT_TRUE(take().empty());  // a template is in no scene

    auto a = Instantiate(tpl->root());
    auto b = Instantiate(tpl->root());
    // The first copy gets both hooks before the second copy is made, so the lines come in pairs by
    // instance.
    EXPECT_EQ(take(), (Lines{"item(Clone):Awake", "item(Clone):OnEnable", "item(Clone):Awake", "item(Clone):OnEnable"}));
    EXPECT_EQ(a->templateId(), tpl->instanceId());
    auto pa = a->GetComponent<Probe>();
    EXPECT_EQ(pa->value, 7);
    // The reference into the tree points at the copy's own child, not the template's.
    ASSERT_TRUE(pa->other);
    EXPECT_EQ(pa->other, Ref<GameObject>(&a->transform().GetChild(0).gameObject()));
    EXPECT_EQ(pa->other->name(), "icon");
    // Each copy has its own icon, so the two references must differ.
    EXPECT_FALSE(b->GetComponent<Probe>()->other == pa->other);
}

TEST_F(CoreLifecycleTest, DeferredDestroyAtFrameEndImmediateAtOnce) {
    auto a = GameObject::Create("a");
    auto child = GameObject::Create("a1");
    child->transform().SetParent(&a->transform());
    child->AddComponent<Probe>();
    auto b = GameObject::Create("b");
    b->AddComponent<Probe>();
    runFrames(1);
    take();

    // Reads the target right after asking for its destruction, in the same Update, to record what
    // other code would still see during that frame.
    struct Killer : Behaviour {
        Ref<GameObject> target;
        void Update() override {
            Destroy(target);
            alive = target.alive();
            children = target->transform().childCount();
        }
        bool alive = false;
        int children = 0;
    };
    auto killer = GameObject::Create("k")->AddComponent<Killer>();
    killer->target = a;
    runFrames(1);  // killer starts and destroys a during Update
    EXPECT_TRUE(killer->alive);  // still there inside the frame
    EXPECT_EQ(killer->children, 1);
    EXPECT_FALSE(a.alive());
    EXPECT_FALSE(child.alive());
    // The frame may also hold update lines of the doomed probe, so the checks count OnDisable and
    // look at the last line instead of comparing the whole list.
    Lines lines = take();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a1:OnDisable"), 1);
    EXPECT_EQ(lines.back(), "a1:OnDestroy");
    killer->target = {};

    // No frame runs after this call, so both hooks must have run inside it.
    DestroyImmediate(b);
    EXPECT_FALSE(b.alive());
    EXPECT_EQ(take(), (Lines{"b:OnDisable", "b:OnDestroy"}));
}

TEST_F(CoreLifecycleTest, DeadHandleThrowsAndReadsFalse) {
    auto go = GameObject::Create("x");
    auto p = go->AddComponent<Probe>();
    DestroyImmediate(go);
    EXPECT_FALSE(go);
    // Destroying the object also ends its components, so a handle to one of them reads false too.
    EXPECT_FALSE(p);
    EXPECT_TRUE(p == nullptr);
    EXPECT_THROW(go->name(), DestroyedObjectError);
    EXPECT_THROW(p->value = 1, DestroyedObjectError);
    // tryGet() returns null for a dead object, where the arrow operator throws.
    EXPECT_EQ(p.tryGet(), nullptr);
}

TEST_F(CoreLifecycleTest, ExceptionInHookEndsOnlyThatCall) {
    struct Thrower : Behaviour {
        void Update() override { throw EngineError("boom"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Probe>();
    take();
    runFrames(2);
    // One entry for each of the two frames: a component that throws isn't switched off and gets
    // its next Update as usual.
    EXPECT_EQ(log.count("boom"), 2u);
    EXPECT_TRUE(log.contains(LogLevel::Exception, "boom"));
    Lines lines = take();
    // The probe's updates go on although another component throws in the same frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a:Update"), 2);
}

TEST_F(CoreLifecycleTest, SceneActivationDestroysAllButKeptObjects) {
    auto kept = GameObject::Create("MsgMgr");
    DontDestroyOnLoad(kept);
    auto scene = GameObject::Create("old");
    // The function builds the scene's content and runs when the scene is activated, not when it's
    // registered.
    engine().scenes().setBuildScene(1, [] { GameObject::Create("new")->AddComponent<Probe>(); });
    take();
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    // Holds the loaded scene back. Progress stops at 0.9 however many frames pass, and the old
    // scene stays alive until the flag is set again.
    op->allowSceneActivation = false;
    runFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(scene.alive());
    op->allowSceneActivation = true;
    runFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(scene.alive());
    EXPECT_TRUE(kept.alive());
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    // Made, awoken and started within the activating frame.
    EXPECT_EQ(take(), (Lines{"new:Awake", "new:OnEnable", "new:Start", "new:Update", "new:LateUpdate"}));
}
