// Actions and hand props through the resource pool on the sample environment: a sample body plays the sample
// clips of its gender and holds the sample props in both hands.
#include <gtest/gtest.h>

#include "avatar/AvatarModel.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

// Starts the module against its own sample server, then for gender "10" with model "boy" and "20"
// with "girl" takes a template from the shared pool, instantiates it and builds an avatar on it.
// Each avatar first takes a frozen pose, then a two-handed prop set with an action. Results may
// need further frames to arrive, so each stage pumps until the state it checks is there. The
// right-hand prop of the first round is kept for comparison in the second.
PoolManger& pool() { return *Singleton<PoolManger>::Instance(); }

// Gives "none" for an avatar without animators or without a current clip, so a wait can poll this
// from the first frame without touching an empty reference.
std::string bodyClip(const AvatarModel& avatar) {
    auto clip = avatar.AllAnimators.empty() ? engine::Ref<engine::AnimationClip>{}
                                            : avatar.AllAnimators[0]->currentClip();
    return clip ? clip->name() : "none";
}

TEST(ActionPropSamplesTest, SampleBodyPlaysSampleClipsAndHoldsSampleProps) {
    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;
    StartupSession run(server, folder.path());
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));

    engine::Ref<engine::GameObject> firstRight;
    for (const auto& [gender, model] : {std::pair{"10", "boy"}, std::pair{"20", "girl"}}) {
        SCOPED_TRACE(model);
        engine::Ref<engine::ObjectTemplate> tpl;
        // Kept apart from tpl so that a callback with an empty template ends the wait at once and
        // fails on the template check, not as a timeout.
        bool loaded = false;
        pool().LoadModel(model, [&](const std::string&, engine::Ref<engine::ObjectTemplate> t) {
            tpl = t;
            loaded = true;
        });
        ASSERT_TRUE(run.pumpUntil([&] { return loaded; }));
        ASSERT_TRUE(tpl);
        auto body = engine::Instantiate(tpl->root());
        auto avatar = body->AddComponent<AvatarModel>();
        auto description = JsonTool::Deserialize<RoleAvatarData>(
            R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}}})");
        avatar->InitRole(body, std::make_shared<RoleAvatarData>(*description), gender);
        ASSERT_FALSE(avatar->AllAnimators.empty());

        // The wardrobe's glove pose, frozen half-way.
        avatar->PlayAction("3749", 0, 0, 0, 0, 50);
        ASSERT_TRUE(run.pumpUntil([&] { return bodyClip(*avatar) == "3749"; }));
        // The last argument of PlayAction acts as a percentage here: 50 gives normalized time 0.5,
        // and speed 0 holds the pose there.
        EXPECT_FLOAT_EQ(avatar->AllAnimators[0]->normalizedTime(), 0.5f);
        EXPECT_EQ(avatar->AllAnimators[0]->speed(), 0.0f);

        // A two-handed set with its action.
        PropModuleData set;
        set.rightPropId = "2001";
        set.leftPropId = "2002";
        set.actionId = "1";
        set.actionRot = {0, 45, 0};
        avatar->SetProp(set);
        // The wait covers the left prop and the clip only, so the right prop is asserted before it
        // is dereferenced.
        ASSERT_TRUE(run.pumpUntil([&] { return avatar->lastLeftProp && bodyClip(*avatar) == "1"; }));
        ASSERT_TRUE(avatar->lastRightProp);
        EXPECT_EQ(avatar->lastRightProp->transform().parentRef(), avatar->PropMountPoint);
        EXPECT_EQ(avatar->lastLeftProp->transform().parentRef(), avatar->PropMountPoint2);
        EXPECT_TRUE(avatar->lastRightProp->activeSelf());
        // The glove pose left the speed at 0; the set's action has to bring it back to 1.
        EXPECT_EQ(avatar->AllAnimators[0]->speed(), 1.0f);
        EXPECT_NEAR(avatar->roleModel->transform().localEulerAngles().y, 45, 1e-3f);

        // The pool keeps one instance per prop name: the next body's set shows the same objects.
        if (!firstRight)
            firstRight = avatar->lastRightProp;
        else
            EXPECT_EQ(avatar->lastRightProp, firstRight);
    }
}

}  // namespace
}  // namespace avm::e2e
