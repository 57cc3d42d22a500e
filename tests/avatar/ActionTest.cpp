// Actions on every animator of the character: clip caches of the editor and the showcase, frozen poses,
// placement, the latest request winning over late clips, and the six idle resets.
#include <gtest/gtest.h>

#include <set>

#include "avatar/SceneHooks.h"
#include "engine/input/BoxCollider.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// Checks how AvatarModel swaps the idle clip on the body and its items, caches clips and places
// the character. The two fakes stand in for the editor and showcase scenes and hand out their clip
// maps by reference, so a test can fill a cache beforehand or look at what an action stored. Tests
// build a body, issue an action or reset, and release requested clips through the pool. The gap
// between request and delivery lets them see what happens before a clip arrives and when it comes
// too late.
class FakeDirector : public engine::Behaviour, public AvatarEditorHooks {
public:
    AnimationClipMap& AllAnimationClip() override { return clips; }
    void SetStyleKnob(bool) override {}
    AnimationClipMap clips;
};

class FakeShowcase : public engine::Behaviour, public ShowcaseHooks {
public:
    AnimationClipMap& AllAnimationClip() override { return clips; }
    Ref<engine::Transform> mainCamera() override { return {}; }
    void PlayClickEffeect(engine::Vector2) override {}
    AnimationClipMap clips;
};

class ActionTest : public AvatarTest {
protected:
    Ref<FakeDirector> director;
    Ref<FakeShowcase> showcase;

    void withDirector() {
        director = engine::GameObject::Create("AvatarCanvasDirector")->AddComponent<FakeDirector>();
        SceneHooks::current().setEditor(director);
    }
    void withShowcase() {
        showcase = engine::GameObject::Create("SceneCMainGame")->AddComponent<FakeShowcase>();
        SceneHooks::current().setShowcase(showcase);
    }
    // A loaded item with its own animator, as dressing adds it.
    Ref<engine::Animator> addItem(const std::string& name) {
        // Loading through the avatar adds the copy's animator to AllAnimators behind the body's,
        // so index 0 stays the body and idles() lists the body first.
        auto copy = FakeResources::makeItem(name);
        avatar->LoadAvatarMesh(copy, name);
        return copy->GetComponent<engine::Animator>();
    }
    static std::string idleOf(const engine::Animator& a) {
        auto clip = a.currentClip(0);
        return clip ? clip->name() : "none";
    }
    std::vector<std::string> idles() const {
        std::vector<std::string> out;
        for (auto& a : avatar->AllAnimators) out.push_back(idleOf(*a));
        return out;
    }
    static Ref<engine::AnimationClip> clip(const std::string& name) {
        return engine::Engine::current().assets().add(std::make_unique<engine::AnimationClip>(name, 2.0f, true));
    }
    engine::Transform& role() { return avatar->roleModel->transform(); }
    // Plays an action and lets its clip arrive.
    void shown(const std::string& id, float x, float y, float z, float roty) {
        // A last argument of -1 asks for normal playing instead of a frozen frame. Delivering
        // right after the call makes the action take effect before the helper returns.
        avatar->PlayAction(id, x, y, z, roty, -1);
        pool->deliverAll();
    }
};

void expectVec(engine::Vector3 got, engine::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The last argument 50 is a percentage of the clip: it gives normalized time 0.5 at speed 0. After
// a further second it must still be 0.5, on the item as well as the body.
TEST_F(ActionTest, FrozenFrameHoldsEveryAnimatorUntilAPlayingActionReleasesIt) {
    build(kMale);
    withDirector();
    auto item = addItem("jacket1");
    avatar->PlayAction("12", 0.3f, 0, 0.1f, 40, 50);

    // Placed at once, before the clip is there.
    expectVec(role().localPosition(), {0.3f, 0, 0.1f});
    expectVec(role().localEulerAngles(), {0, 40, 0});
    ASSERT_EQ(pool->log.back(), "anim boy_12 ");
    pool->deliverAll();

    ASSERT_EQ(avatar->AllAnimators.size(), 2u);
    for (auto& a : avatar->AllAnimators) {
        EXPECT_EQ(idleOf(*a), "boy_12");
        EXPECT_EQ(a->currentState(), "Idel");
        EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
        EXPECT_EQ(a->speed(), 0.0f);
    }
    advance(1.0);
    for (auto& a : avatar->AllAnimators) EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);

    // The clip is cached now: the playing form applies at once and the character moves again.
    avatar->PlayAction("12", 0, 0, 0, 0, -1);
    EXPECT_TRUE(pool->pending.empty());
    for (auto& a : avatar->AllAnimators) {
        EXPECT_EQ(a->speed(), 1.0f);
        EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    }
    advance(0.5);
    for (auto& a : avatar->AllAnimators) EXPECT_GT(a->normalizedTime(), 0.0f);
}

TEST_F(ActionTest, DirectorCacheIsFilledUnderTheGenderedNameAndUsedTheSecondTime) {
    build(kFemale);
    withDirector();
    pool->log.clear();  // what assembly asked for
    director->clips["12"] = clip("bare 12");  // the panels' bare-id entries are not what actions look up
    avatar->PlayAction("12", 0, 0, 0, 0, -1);
    ASSERT_EQ(pool->log, std::vector<std::string>{"anim girl_12 "});
    pool->deliverAll();
    ASSERT_TRUE(director->clips.contains("girl_12"));
    auto stored = director->clips["girl_12"];
    EXPECT_EQ(idles(), std::vector<std::string>{"girl_12"});

    // Playing the same clip again must restart the motion, so comparing clips is not enough: the
    // counter is read first and has to grow, while the log stays at the one earlier request.
    const int restarts = avatar->AllAnimators[0]->restartCount();
    avatar->PlayAction("12", 0, 0, 0, 0, -1);
    EXPECT_EQ(pool->log.size(), 1u);
    EXPECT_TRUE(pool->pending.empty());
    EXPECT_EQ(avatar->AllAnimators[0]->currentClip(), stored);
    EXPECT_GT(avatar->AllAnimators[0]->restartCount(), restarts);
}

TEST_F(ActionTest, ClipNamesFollowTheBodysGender) {
    struct Case {
        const char* gender;
        const char* request;
    };
    // Gender 10 gives the prefix boy_, 20 gives girl_, and 30 leaves the bare id. The requests are
    // dropped undelivered, because just the requested name matters here.
    for (const Case& c : {Case{"10", "anim boy_7 "}, Case{"20", "anim girl_7 "}, Case{"30", "anim 7 "}}) {
        SCOPED_TRACE(c.gender);
        build(c.gender);
        pool->log.clear();
        pool->pending.clear();
        avatar->PlayAction("7", 0, 0, 0, 0, -1);
        EXPECT_EQ(pool->log, std::vector<std::string>{c.request});
        pool->pending.clear();
    }
}

TEST_F(ActionTest, WithoutAnEditorTheClipIsStillPlayed) {
    build(kMale);
    avatar->PlayAction("8", 0, 0, 0, 0, -1);
    pool->deliverAll();
    EXPECT_EQ(idles(), std::vector<std::string>{"boy_8"});
}

TEST_F(ActionTest, ClipThatNeverArrivesLeavesTheMotionButThePlacementIsDone) {
    build(kMale);
    withDirector();
    shown("1", 0, 0, 0, 0);
    // The pool will answer boy_5 without a clip. The freeze at 20 must then not take hold either:
    // boy_1 keeps playing at speed 1 and the cache gets no entry, while position and yaw were
    // already set by the call.
    pool->missing.insert("boy_5");
    avatar->PlayAction("5", 1, 2, 3, 90, 20);
    pool->deliverAll();
    EXPECT_EQ(idles(), std::vector<std::string>{"boy_1"});
    EXPECT_EQ(avatar->AllAnimators[0]->speed(), 1.0f);
    EXPECT_FALSE(director->clips.contains("boy_5"));
    expectVec(role().localPosition(), {1, 2, 3});
    expectVec(role().localEulerAngles(), {0, 90, 0});
}

TEST_F(ActionTest, LateClipIsDroppedAfterANewerActionOrReset) {
    build(kMale);
    withDirector();
    addItem("jacket1");

    // Slow action, then a reset: the reset's idle stays.
    avatar->PlayAction("1", 0, 0, 0, 0, -1);
    avatar->ResetChangeClothAction();
    // boy_1 arrives after the reset has made its request outdated. It must be neither shown nor
    // cached, and it is unloaded because nothing uses it.
    pool->deliver("boy_1");
    EXPECT_EQ(idles(), (std::vector<std::string>{"Idel_boy", "Idel_boy"}));
    EXPECT_EQ(pool->unloaded, std::vector<std::string>{"anim_boy_1.r"});
    EXPECT_FALSE(director->clips.contains("boy_1"));

    // Slow action, then a cached one: the cached one stays.
    director->clips["boy_2"] = clip("boy_2");
    avatar->PlayAction("3", 0, 0, 0, 0, -1);
    avatar->PlayAction("2", 0, 0, 0, 0, -1);
    pool->deliver("boy_3");
    EXPECT_EQ(idles(), (std::vector<std::string>{"boy_2", "boy_2"}));

    // Two slow ones answered out of order: the later request wins.
    avatar->PlayAction("4", 0, 0, 0, 0, -1);
    avatar->PlayAction("6", 0, 0, 0, 0, -1);
    // Delivered newest first: boy_6 is applied, and boy_4, although it arrives last, belongs to
    // the older call and is dropped. The order of requests counts, not the order of arrival.
    pool->deliver("boy_6");
    pool->deliver("boy_4");
    EXPECT_EQ(idles(), (std::vector<std::string>{"boy_6", "boy_6"}));
}

TEST_F(ActionTest, SwapRestartsActiveAnimatorsAndLeavesHiddenItemsHidden) {
    build(kMale);
    auto hidden = addItem("hat1");
    hidden->gameObject().SetActive(false);
    // The growing counter shows that the swap restarts the body. The hidden item gets the new clip
    // too, but must not be switched on by it, or it would appear on the character.
    const int bodyRestarts = avatar->AllAnimators[0]->restartCount();
    shown("9", 0, 0, 0, 0);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_EQ(idleOf(*hidden), "boy_9");
    EXPECT_TRUE(avatar->roleModel->activeSelf());
    EXPECT_GT(avatar->AllAnimators[0]->restartCount(), bodyRestarts);
}

TEST_F(ActionTest, ShowcaseActionUsesItsSceneCacheAndMayMoveTheParent) {
    // Both hooks are installed to show which cache is chosen: boy_3 has to land in the showcase's
    // map and not in the director's.
    withShowcase();
    withDirector();
    build(kMale);
    auto stage = engine::GameObject::Create("stage");
    role().SetParent(&stage->transform(), false);

    // Position 1, 2, 3 and angles 10, 20, 30 are followed by hierarchy 1, which sends the position
    // to the parent and leaves the angles on the character. This is why the role is first put
    // under a stage object.
    avatar->PlaySceneCAction("3", 1, 2, 3, 10, 20, 30, 1);
    expectVec(stage->transform().localPosition(), {1, 2, 3});
    expectVec(role().localPosition(), {0, 0, 0});
    expectVec(role().localEulerAngles(), {10, 20, 30});
    pool->deliverAll();
    EXPECT_EQ(idles(), std::vector<std::string>{"boy_3"});
    EXPECT_TRUE(showcase->clips.contains("boy_3"));
    EXPECT_FALSE(director->clips.contains("boy_3"));

    // The short form with hierarchy 0: the character takes the position, the clip comes from the cache.
    avatar->PlaySceneCAction("3", 4, 5, 6, 70, 0);
    EXPECT_TRUE(pool->pending.empty());
    expectVec(role().localPosition(), {4, 5, 6});
    expectVec(role().localEulerAngles(), {0, 70, 0});
    expectVec(stage->transform().localPosition(), {1, 2, 3});
}

TEST_F(ActionTest, ShowroomActionAsksThePoolEveryTime) {
    withShowcase();
    build(kFemale);
    pool->log.clear();  // what assembly asked for
    // The cached clip has a name of its own, so it can be told from the pool's girl_4. Two plays
    // must give two requests, show the pool's clip and leave the cached entry as it was.
    showcase->clips["girl_4"] = clip("girl_4 cached");
    for (int i = 0; i < 2; ++i) {
        avatar->PlaySceneDAction("4", 0.5f, 0, 0, 180, 0);
        pool->deliverAll();
    }
    EXPECT_EQ(pool->log, (std::vector<std::string>{"anim girl_4 ", "anim girl_4 "}));
    EXPECT_EQ(idles(), std::vector<std::string>{"girl_4"});
    EXPECT_EQ(showcase->clips["girl_4"]->name(), "girl_4 cached");
    expectVec(role().localPosition(), {0.5f, 0, 0});
    expectVec(role().localEulerAngles(), {0, 180, 0});
}

TEST_F(ActionTest, ResetsShowTheirIdleChooseTheDefaultAndPlace) {
    using Op = void (AvatarModel::*)();
    struct Case {
        const char* name;
        Op reset;
        const char* gender;
        const char* idle;
        const char* becomesDefault;  // null: defaultAction stays unset
        engine::Vector3 position;
        float roty;
    };
    // kept is the placement set before the reset and has no zero component, so a reset that moves
    // the character to the origin can be told from one that leaves it alone. The starting yaw of
    // 40 does the same for the rotation.
    const engine::Vector3 kept{0.3f, 0.2f, 0.1f}, origin{0, 0, 0};
    const Case cases[] = {
        {"scene C", &AvatarModel::ResetSceneCAction, "10", "Idel_SceneC_boy", nullptr, kept, 40},
        {"scene C", &AvatarModel::ResetSceneCAction, "20", "Idel_SceneC_girl", nullptr, kept, 40},
        {"face", &AvatarModel::ResetChangeFaceAction, "10", "Idel_boy", "Idel_boy", origin, 0},
        {"face", &AvatarModel::ResetChangeFaceAction, "20", "Idel_girl", "Idel_girl", origin, 0},
        {"cloth", &AvatarModel::ResetChangeClothAction, "10", "Idel_boy", "Idel_boy", kept, 0},
        {"cloth", &AvatarModel::ResetChangeClothAction, "20", "Idel_girl", "Idel_girl", kept, 0},
        {"head size", &AvatarModel::ResetChangeHeadSizeAction, "10", "Apose_boy", "Apose_boy", kept, 0},
        {"head size", &AvatarModel::ResetChangeHeadSizeAction, "20", "Apose_girl", "Apose_girl", kept, 0},
        {"close head size", &AvatarModel::ResetCloseHeadSizeAction, "10", "Idel_boy", "Idel_boy", origin, 0},
        {"close head size", &AvatarModel::ResetCloseHeadSizeAction, "20", "Idel_girl", "Idel_girl", origin, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.gender);
        build(c.gender);
        addItem("jacket1");
        shown("9", kept.x, kept.y, kept.z, 40);
        (avatar.get()->*c.reset)();
        EXPECT_EQ(idles(), (std::vector<std::string>{c.idle, c.idle}));
        if (c.becomesDefault) {
            ASSERT_TRUE(avatar->defaultAction);
            EXPECT_EQ(avatar->defaultAction->name(), c.becomesDefault);
        } else {
            EXPECT_FALSE(avatar->defaultAction);
        }
        expectVec(role().localPosition(), c.position);
        expectVec(role().localEulerAngles(), {0, c.roty, 0});
    }
}

TEST_F(ActionTest, PreviewResetDrawsFromFourBoyAndSixGirlPoses) {
    struct Case {
        const char* gender;
        std::set<std::string> poses;
    };
    const Case cases[] = {
        {"10", {"preview_action_boy1", "preview_action_boy2", "preview_action_boy3", "preview_action_boy4"}},
        {"20",
         {"preview_action_girl1", "preview_action_girl2", "preview_action_girl3", "preview_action_girl4",
          "preview_action_girl5", "preview_action_girl6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        build(c.gender);
        std::set<std::string> seen;
        // The pose is random, so the loop has to draw often enough to see each one. With even
        // draws, the chance of missing one of six poses in 200 tries is about 6 times (5/6)^200,
        // below one in 10^15. The placement is disturbed again before each draw, so each call has
        // to restore it.
        for (int i = 0; i < 200; ++i) {
            role().setLocalPosition({1, 0, 0});
            role().setLocalEulerAngles({0, 30, 0});
            avatar->ResetPreviewAction();
            seen.insert(idleOf(*avatar->AllAnimators[0]));
            EXPECT_EQ(avatar->defaultAction, avatar->AllAnimators[0]->currentClip());
            expectVec(role().localPosition(), {0, 0, 0});
            expectVec(role().localEulerAngles(), {0, 0, 0});
        }
        // Equality works both ways: a pose outside the list fails, and so does a listed pose that
        // was not drawn.
        EXPECT_EQ(seen, c.poses);
    }
}

TEST_F(ActionTest, AnotherGenderResetsToTheDefaultActionOrChangesNothing) {
    // Gender 30 has no idle of its own, and no default has been chosen yet. The face, cloth and
    // preview resets then stop before placement, so the character stays at 0.3 with yaw 40.
    build("30");
    shown("9", 0.3f, 0, 0, 40);
    using Op = void (AvatarModel::*)();
    // Without a default action: no swap and no placement.
    for (Op reset : {&AvatarModel::ResetChangeFaceAction, &AvatarModel::ResetChangeClothAction,
                     &AvatarModel::ResetPreviewAction}) {
        (avatar.get()->*reset)();
        EXPECT_EQ(idles(), std::vector<std::string>{"9"});
        expectVec(role().localPosition(), {0.3f, 0, 0});
        expectVec(role().localEulerAngles(), {0, 40, 0});
    }
    // Scene C removes the override: the controller's own idle plays.
    avatar->ResetSceneCAction();
    EXPECT_EQ(idles(), std::vector<std::string>{"Idel"});

    // With a default action, that one is shown.
    avatar->defaultAction = clip("earlier idle");
    avatar->ResetChangeFaceAction();
    EXPECT_EQ(idles(), std::vector<std::string>{"earlier idle"});
    expectVec(role().localPosition(), {0, 0, 0});
}

// Unlike the face reset, these two do part of their work without a clip: for gender 30 the clip 9
// stays, yet the yaw goes from 40 to 0 and both colliders come back on.
TEST_F(ActionTest, HeadSizeResetsEnableTheTapTargetsAndTurnBackEvenWithoutAClip) {
    using Op = void (AvatarModel::*)();
    struct Case {
        const char* gender;
        Op reset;
        const char* idle;
    };
    const Case cases[] = {
        {"10", &AvatarModel::ResetChangeHeadSizeAction, "Apose_boy"},
        {"10", &AvatarModel::ResetCloseHeadSizeAction, "Idel_boy"},
        {"30", &AvatarModel::ResetChangeHeadSizeAction, "9"},
        {"30", &AvatarModel::ResetCloseHeadSizeAction, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        build(c.gender);
        shown("9", 0, 0, 0, 40);
        // Switched off first, otherwise the check after the reset could pass without the reset
        // doing anything.
        for (const char* part : {"body", "body_head"})
            avatar->RoleParts[part]->GetComponent<engine::BoxCollider>()->setEnabled(false);
        (avatar.get()->*c.reset)();
        for (const char* part : {"body", "body_head"})
            EXPECT_TRUE(avatar->RoleParts[part]->GetComponent<engine::BoxCollider>()->enabled()) << part;
        expectVec(role().localEulerAngles(), {0, 0, 0});
        EXPECT_EQ(idles(), std::vector<std::string>{c.idle});
    }
}

TEST_F(ActionTest, ItemsLoadedAfterASceneCResetTakeTheEarlierEditorIdle) {
    build(kFemale);
    avatar->ResetChangeClothAction();
    // The scene C reset changes what the body shows but leaves defaultAction at Idel_girl. An item
    // loaded later takes its idle from defaultAction, so body and item differ here.
    avatar->ResetSceneCAction();
    EXPECT_EQ(avatar->defaultAction->name(), "Idel_girl");
    auto item = addItem("dress1");
    EXPECT_EQ(idleOf(*item), "Idel_girl");
    EXPECT_EQ(idleOf(*avatar->AllAnimators[0]), "Idel_SceneC_girl");
}

TEST_F(ActionTest, ActionsOneAfterAnotherLeaveNoOverridesBehind) {
    build(kMale);
    withDirector();
    addItem("jacket1");
    shown("12", 0, 0, 0, 0);
    // Counted after action 12 is loaded, so the baseline already holds its clip and the overrides
    // in use. The loop alternates 13 and 12 and, with the final reset, makes 21 swaps; one
    // override left behind by each would push the count far past the allowed two.
    const size_t assets = engine().assets().count();
    for (int i = 0; i < 20; ++i) shown(i % 2 ? "12" : "13", 0, 0, 0, 0);
    avatar->ResetChangeClothAction();
    EXPECT_LE(engine().assets().count(), assets + 2);  // the second clip and the idle clip, each loaded once
    // Removing old overrides must not take away the one still in use.
    for (auto& a : avatar->AllAnimators) EXPECT_TRUE(a->runtimeAnimatorController());
}

}  // namespace
}  // namespace avm::testing
