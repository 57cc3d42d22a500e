// The storyboard actor in a running storyboard scene: expressions of both model generations, blinking and
// speaking on the simulated clock, props on bones and under the animation mount, and props and speaking going
// to the actor whose entry names them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "avatar/morph/TavioMorphPlayer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/Random.h"
#include "engine/ui/Text.h"
#include "storyboard/Role.h"
#include "tests/storyboard/FakeShotListEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {
namespace {

class ActorTest : public StoryboardTest {
protected:
    // Creation finishes some frames later, and the dictionary may hold the name before the actor
    // exists, so the wait checks both. On a timeout the expectation fails but the helper goes on
    // and returns an empty reference; callers therefore assert on the result before using it.
    engine::Ref<Role> actor(const std::string& name, const std::string& model, int generation) {
        auto d = director();
        d->CreateActor(name, model, "1.0", generation, false);
        EXPECT_TRUE(run().pumpUntil([&] { return d->m_roles.count(name) && d->m_roles.at(name); }));
        return d->m_roles.count(name) ? d->m_roles.at(name) : engine::Ref<Role>{};
    }
    // Reads the morph player of the first model generation. It is false for a morph that is not
    // applied and also for a model without a player. Expressions of the second generation are read
    // from the animator instead.
    static bool showing(Role& role, const std::string& morph) {
        auto player = role.m_model->GetComponent<TavioMorphPlayer>();
        return player && player->getMorphByname(morph);
    }
    // The shot names actor "a", so its expression only concerns an actor created under that name.
    static PlotFrame shotWithMorph(const std::string& morph) {
        PlotFrame frame;
        frame.AddActor("a", "m1001", "2", "1", 1, "1.0");
        frame.setMorph("a", morph, 1);
        return frame;
    }
    // The asset store takes ownership of the clip, and the test holds only a reference. Just name
    // and length matter here.
    static engine::Ref<engine::AnimationClip> clip(const std::string& name, float length) {
        return engine::Engine::current().assets().add(std::make_unique<engine::AnimationClip>(name, length));
    }
};

TEST_F(ActorTest, FirstGenerationBlinksEveryFourSecondsWithTheDrawnShape) {
    start();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role);
    // The two draws sit on either side of the boundary: 84 is the last value for the first eye
    // shape, 85 the first for the second. One draw is used per blink, so a second repeating call
    // would use them up too early.
    engine::Engine::current().random().scriptInts({84, 85});
    role->StartBlink();
    role->StartBlink();  // one repeating call at a time
    EXPECT_TRUE(role->IsInvoking("Blink"));
    // The first blink is due between 0.45 and 0.55 seconds after the start, and the next one four
    // seconds after it.
    run().advance(0.45);
    EXPECT_FALSE(showing(*role, "眨眼1"));
    run().advance(0.1);
    EXPECT_TRUE(showing(*role, "眨眼1"));  // draws 1 to 84
    run().advance(4.0);
    EXPECT_TRUE(showing(*role, "眨眼2"));  // 85 to 100
    EXPECT_FALSE(showing(*role, "眨眼1"));  // the face was reset to "正常" first
    role->EndBlink();
    EXPECT_FALSE(role->IsInvoking("Blink"));
}

TEST_F(ActorTest, SpeakingMovesTheMouthUnlessTheSelectedShotSetsAnExpression) {
    start();
    auto editor = FakeShotListEditor::install();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role);
    // An expression chosen in the shot takes precedence: the mouth shapes would overwrite it, so
    // speaking does not even begin.
    editor->selectShot(shotWithMorph("微笑"));
    role->StartSpeaking();
    EXPECT_FALSE(role->speaking);
    EXPECT_FALSE(role->IsInvoking("Speaking"));

    // "正常" is the neutral face and counts as no expression, so speaking may start.
    editor->selectShot(shotWithMorph("正常"));
    // The draws pick the mouth shape by number: 3 gives "张嘴3" within the first frame, then 1 gives
    // "张嘴1" at the next change, less than a second later.
    engine::Engine::current().random().scriptInts({3, 1});
    role->StartSpeaking();
    EXPECT_TRUE(role->speaking);
    run().frames(1);
    EXPECT_TRUE(showing(*role, "张嘴3"));
    run().advance(0.8);
    EXPECT_TRUE(showing(*role, "张嘴1"));
    role->EndSpeaking();
    EXPECT_FALSE(role->speaking);
    EXPECT_FALSE(role->IsInvoking("Speaking"));
}

TEST_F(ActorTest, AClipStartShowsTheSelectedShotsExpressionOrStartsBlinking) {
    start();
    auto editor = FakeShotListEditor::install();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role);
    editor->selectShot(shotWithMorph("生气"));
    // Blinking is started first so that the following Play has something to stop.
    role->StartBlink();
    role->Play(clip("wave", 2), "20");
    EXPECT_TRUE(showing(*role, "生气"));
    EXPECT_FALSE(role->IsInvoking("Blink"));
    // With an empty expression name there is nothing to show, and Play starts the blinking
    // instead.
    editor->selectShot(shotWithMorph(""));
    role->Play(clip("jump", 2), "20");
    EXPECT_TRUE(role->IsInvoking("Blink"));
    EXPECT_TRUE(role->PlayMorphing());
}

TEST_F(ActorTest, SecondGenerationExpressionsAreStatesOfTheFaceLayer) {
    start();
    auto role = actor("b", "m1002", 2);
    ASSERT_TRUE(role && role->m_animator);
    role->Play(engine::Resources::Load<engine::AnimationClip>("anim/Apose"), "20");
    role->playMorph("微笑", 1);
    // Layer 1 of the animator is the face, and the Chinese expression name is translated to a
    // state name.
    EXPECT_EQ(role->m_animator->currentState(1), "Smile");
    // Blinking is a state here too: StartBlink enters "Normal" and EndBlink leaves the layer in
    // "Blank", where the first generation uses a repeating call.
    role->StartBlink();
    EXPECT_EQ(role->m_animator->currentState(1), "Normal");
    role->EndBlink();
    EXPECT_EQ(role->m_animator->currentState(1), "Blank");
    role->playMorph("没有这个", 1);  // unknown: nothing
    EXPECT_EQ(role->m_animator->currentState(1), "Blank");
    EXPECT_FALSE(role->IsInvoking("Blink"));
}

TEST_F(ActorTest, OnePropAtATimeOnABoneOrUnderTheAnimationMount) {
    start();
    auto editor = FakeShotListEditor::install();
    auto d = director();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role && role->m_animator);
    auto hand = role->m_animator->GetBoneTransform(engine::HumanBodyBones::RightHand);
    ASSERT_TRUE(hand);
    // AddProp rewrites only the prop line of this text and keeps the action line. The name loses
    // its "(Clone)" suffix, so "2001(Clone)" is shown as 2001.
    d->actionInfo->setText("动作:5001\n道具名称：旧\n");
    const int rightHand = static_cast<int>(engine::HumanBodyBones::RightHand);

    auto sword = engine::GameObject::Create("2001(Clone)");
    // The last argument selects the kind of prop: 1 hangs it on the given bone, 2 puts it under
    // the animation mount, where the bone number plays no part.
    role->AddProp(sword, rightHand, {1, 2, 3}, {0, 90, 0}, 5, 1);
    EXPECT_EQ(role->Prop, sword);
    EXPECT_EQ(sword->transform().parent(), hand.tryGet());
    EXPECT_EQ(sword->transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(d->actionInfo->text(), "动作:5001\n道具名称：2001\n");

    // An animated prop only hides the bone prop.
    role->m_model->transform().setLocalScale({2, 2, 2});
    auto ball = engine::GameObject::Create("2002(Clone)");
    role->AddProp(ball, 0, {}, {}, 1, 2);
    EXPECT_EQ(role->Prop, ball);
    EXPECT_FALSE(sword->activeSelf());
    EXPECT_EQ(sword->transform().parent(), hand.tryGet());
    ASSERT_TRUE(role->m_propMount);
    EXPECT_EQ(role->m_propMount->name(), "propAnimMount");
    EXPECT_EQ(role->m_propMount->transform().parent(), &role->m_model->transform());
    // The mount cancels the scale of the model: at a model scale of 2 it gets 0.5, so the prop
    // keeps its own size.
    EXPECT_FLOAT_EQ(role->m_propMount->transform().localScale().x, 0.5f);
    EXPECT_EQ(ball->transform().parent(), &role->m_propMount->transform());
    role->PlayProp(clip("spin", 1), "20");
    ASSERT_TRUE(role->m_propAnimator);
    EXPECT_EQ(role->m_propAnimator->currentState(0), "PropAnim");

    // A bone prop drops the animated one with its controller.
    auto propAnimator = role->m_propAnimator;
    // The hidden sword is handed in again and has to be made active, since adding the animated
    // prop had switched it off.
    role->AddProp(sword, rightHand, {}, {}, 1, 1);
    EXPECT_EQ(role->Prop, sword);
    EXPECT_TRUE(sword->activeSelf());
    EXPECT_FALSE(ball->activeSelf());
    EXPECT_FALSE(role->m_propAnimator);
    // The field is cleared at once, but the component itself is destroyed only as the frame runs.
    // The copy taken before the call makes that visible.
    run().frames(1);
    EXPECT_FALSE(propAnimator);

    // A model without the bone: a warning, and the earlier prop is already dropped.
    auto other = actor("b", "m1002", 1);
    ASSERT_TRUE(other);
    // The order inside AddProp matters: the old prop goes before the bone is looked up, so a
    // failed lookup leaves the actor with no prop at all.
    other->AddProp(ball, rightHand, {}, {}, 1, 1);
    EXPECT_FALSE(other->Prop);
    ASSERT_FALSE(editor->warnings.empty());
    EXPECT_EQ(editor->warnings.back(), "当前模型不支持该道具");
}

TEST_F(ActorTest, AClipMarkedLoopingStartsAgainAtItsEndAndEitherReportsItsEnd) {
    start();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role && role->m_animator);
    // The second argument is the loop mark as text: "10" repeats the clip, "20" plays it once.
    role->Play(clip("wave", 1), "10");
    EXPECT_TRUE(role->Playing());
    run().advance(1.5);
    // The clip runs on from its start, but its first run has ended (the shot bounds loops by time).
    EXPECT_FALSE(role->Playing());
    EXPECT_TRUE(role->IsLoop());
    EXPECT_TRUE(role->m_animator->enabled());
    EXPECT_EQ(role->m_animator->currentClip(0)->name(), "wave");
    // After 1.5 seconds a restarted clip of one second stands near 0.5, whereas one that ran on
    // without a restart would be at 1 or more.
    EXPECT_LT(role->m_animator->normalizedTime(0), 0.75f);
    role->Play(clip("bow", 1), "20");
    run().advance(0.5);
    EXPECT_TRUE(role->Playing());
    run().advance(1.0);
    EXPECT_FALSE(role->Playing());
    EXPECT_FALSE(role->IsLoop());
    EXPECT_GE(role->m_animator->normalizedTime(0), 1.0f);  // held at its end
}

TEST_F(ActorTest, AnActorWhoseControllerIsDestroyedReturnsToTheRestPoseWithoutItsProp) {
    start();
    auto role = actor("a", "m1001", 1);
    ASSERT_TRUE(role && role->m_animator);
    // A looping clip of three seconds cannot end within the single frame below, so the return to
    // the rest pose can only come from the lost controller.
    role->Play(clip("wave", 3), "10");
    role->AddProp(engine::GameObject::Create("2001(Clone)"), static_cast<int>(engine::HumanBodyBones::RightHand), {}, {}, 1, 1);
    ASSERT_TRUE(role->Prop);
    // The bundle that held the controller goes.
    engine::DestroyImmediate(*role->m_animator->runtimeAnimatorController());
    // The actor notices the loss in its next update, then gets a controller again, drops the prop
    // and plays the rest pose unlooped.
    run().frames(1);
    EXPECT_TRUE(role->m_animator->runtimeAnimatorController());
    EXPECT_EQ(role->m_isLoop, "20");
    EXPECT_FALSE(role->Prop);
    ASSERT_TRUE(role->m_animator->currentClip(0));
    EXPECT_EQ(role->m_animator->currentClip(0)->name(), "Apose");
}

TEST_F(ActorTest, PropsAndSpeakingGoToTheActorOfTheEntry) {
    start();
    auto d = director();
    // The actor with prop, action and subtitles comes second on purpose: code that simply took the
    // first actor would hand them to "a" and fail here.
    const std::string plot =
        R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1002","m_physicalVersion":1},)"
        R"({"m_name":"b","m_model":"m1001","m_physicalVersion":1,"m_action":"5001","m_subtitles":"一二三四五六七八九十",)"
        R"("m_propID":"2001","m_isSupportProps":1,"m_propMount":18}]}]})";
    // The plot is JSON text carried as a string inside the command's own JSON, so building the
    // record with the library takes care of the escaping.
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    command("PlayCurPlot:{\"frame\":0}");
    // Both flags have to clear before the actors are looked up, because at throws for a name that
    // is not there yet.
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    auto a = d->m_roles.at("a");
    auto b = d->m_roles.at("b");
    // The prop may arrive after the shot is ready, so it is waited for separately.
    ASSERT_TRUE(run().pumpUntil([&] { return static_cast<bool>(b->Prop); }));
    EXPECT_FALSE(a->Prop);
    run().advance(0.5);
    EXPECT_TRUE(b->speaking);
    EXPECT_FALSE(a->speaking);
    playUntilIdle();
    EXPECT_FALSE(b->speaking);
}

}  // namespace
}  // namespace avm::storyboard_testing

namespace avm::storyboard_testing {
namespace {

// Its own fixture, as it needs none of the helpers above.
class ActorInstanceTest : public StoryboardTest {};

TEST_F(ActorInstanceTest, TheSingleInstanceIsTheFirstActorFoundAndNoneIsMadeWithoutActors) {
    start();
    auto d = director();
    EXPECT_FALSE(Role::Instance());
    // Asking for the instance must not create a holder object as a side effect, so this is checked
    // before the first actor exists.
    EXPECT_FALSE(engine::GameObject::Find("Singleton_Role"));
    d->CreateActor("a", "m1001", "1.0", 1, false);
    d->CreateActor("b", "m1002", "1.0", 1, false);
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.size() == 2; }));
    auto first = Role::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(Role::Instance(), first);  // kept while it lives
    // The name is copied because the actor dies with its model. Destroy takes effect as the frame
    // runs, hence the frame before the next lookup.
    const std::string firstName = first->m_name;
    engine::Destroy(first->m_model);
    run().frames(1);
    auto next = Role::Instance();  // the other actor, once the first is gone
    ASSERT_TRUE(next);
    EXPECT_NE(next->m_name, firstName);
}

}  // namespace
}  // namespace avm::storyboard_testing
