// Expression morph players of MMD-format models: configuration, command steps, the player's end and
// conflict rules, resets, the authoring editor, rig records.
#include <gtest/gtest.h>

#include <map>

#include "avatar/morph/MorphEditor.h"
#include "avatar/morph/RigRecords.h"
#include "avatar/morph/TavioMorphManager.h"
#include "avatar/morph/TavioMorphPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace avm {
namespace {

// Keeps both weights as plain members, so a test can read what a command wrote without an engine
// model.
class FakeMorph : public MorphHandle {
public:
    float weight() const override { return w; }
    void setWeight(float v) override { w = v; }
    float weight2() const override { return w2; }
    void setWeight2(float v) override { w2 = v; }
    float w = 0, w2 = 0;
};

// Stands in for a model with a fixed set of morph names and counts its initializations.
class FakeModel : public MorphModel {
public:
    explicit FakeModel(std::initializer_list<const char*> names) {
        for (const char* n : names) morphs[n] = std::make_shared<FakeMorph>();
    }
    void Initialize() override { ++inits; }
    // An unknown name gives null, the case behind the "ghost" expression below.
    std::shared_ptr<MorphHandle> GetMorph(const std::string& name) override {
        auto it = morphs.find(name);
        return it == morphs.end() ? nullptr : it->second;
    }
    // Throws on an unknown name, so a typing error in a test cannot pass as weight 0.
    float w(const char* name) const { return morphs.at(name)->w; }
    std::map<std::string, std::shared_ptr<FakeMorph>> morphs;
    int inits = 0;
};

// Frame length in seconds; the weights expected below are multiples of this step.
constexpr double kDt = 0.1;

// The constructor fills the manager and binds one player to the fake model. Speeds are seconds for
// the whole way, not rates: "up" takes 0.5 s to rise and 0.5 s to fall within a duration of 2 s.
// "up" and "late" share morph "a", which is what the conflict test relies on.
class MorphTest : public engine::testing::EngineTest {
protected:
    MorphTest() {
        manager = engine::GameObject::Create("TavioMorphManager")->AddComponent<TavioMorphManager>();
        manager->InitData(R"({"data":[
            {"_Time":2,"_morphname":"up","_cmds":[
                {"morphName":"a","morphWeight":1.5,"morphSpeed":0.5,"reset":true,"resetSpeed":0.5,"startTime":0}]},
            {"_Time":0,"_morphname":"flash","_cmds":[{"morphName":"b","morphWeight":1,"morphSpeed":0.5}]},
            {"_Time":2,"_morphname":"late","_cmds":[{"morphName":"a","morphWeight":1,"morphSpeed":0.2,"startTime":0},
                                                    {"morphName":"b","morphWeight":1,"morphSpeed":0.2,"startTime":0}]},
            {"_Time":1,"_morphname":"ghost","_cmds":[{"morphName":"nope","morphWeight":1}]},
            {"_Time":3,"_morphname":"hold","_cmds":[{"morphName":"b","morphWeight":1,"morphSpeed":0}]}
        ]})");
        auto go = engine::GameObject::Create("Actor");
        player = go->AddComponent<TavioMorphPlayer>();
        // The model has to be set before Setup, which initializes it.
        player->setModel(model);
        player->Setup();
    }

    engine::Ref<TavioMorphManager> manager;
    engine::Ref<TavioMorphPlayer> player;
    // The initializer runs before the constructor body, so the model exists when the player is set
    // up, although it is declared last.
    std::shared_ptr<FakeModel> model = std::make_shared<FakeModel>(std::initializer_list<const char*>{"a", "b"});
};

TEST_F(MorphTest, ManagerReadsTheBuiltInConfigurationsWhenItStarts) {
    // The built-in configurations are read when the component starts, which happens in its first
    // frame.
    runFrames(1);
    ASSERT_NE(manager->getMorph("正常"), nullptr);
    EXPECT_FALSE(manager->getMorph("正常")->cmds.empty());
    EXPECT_EQ(manager->getMorph2("正常"), "Normal");
    EXPECT_EQ(manager->getMorph2("unknown"), "");
    EXPECT_EQ(manager->getMorph("unknown"), nullptr);
    ASSERT_GT(manager->getMorph3Count(), 0);
    EXPECT_EQ(manager->getMorph3(0), "Normal");
}

TEST(MorphManager, RegisteredForTheBridgesKeptObject) {
    TavioMorphManager::Register();
    // The component is made from its name alone, so the registered name must stay the same as the
    // one used here.
    auto component = engine::ComponentRegistry::instance().create("TavioMorphManager");
    EXPECT_NE(dynamic_cast<TavioMorphManager*>(component.get()), nullptr);
}

TEST(MorphManager, FirstDefinitionWinsAndDefaultsFillMissingKeys) {
    TavioMorphManager m;
    // The second "x" with time 9 is dropped. The entry without a name is not stored under the
    // empty name, and the unknown key "extra" is ignored.
    m.InitData(R"({"data":[{"_morphname":"x","_Time":1,"_cmds":[{"morphName":"a","extra":5}]},
                           {"_morphname":"x","_Time":9},{"_Time":4}]})");
    ASSERT_NE(m.getMorph("x"), nullptr);
    EXPECT_FLOAT_EQ(m.getMorph("x")->time, 1);
    const PlayMorphData& step = m.getMorph("x")->cmds.at(0);
    EXPECT_FLOAT_EQ(step.morphSpeed, 0.1f);
    EXPECT_FLOAT_EQ(step.resetSpeed, 0.1f);
    EXPECT_FALSE(step.reset);
    EXPECT_EQ(m.getMorph(""), nullptr);
}

TEST(MorphManager, ConfigurationTexts) {
    // Pairs end with a semicolon and split at the slash; blanks around the parts are trimmed, a
    // third part is ignored and a piece without a slash is skipped. For a repeated name the map
    // keeps the last value (a gives S3), while the list keeps all values in order.
    struct Case {
        const char* text;
        std::map<std::string, std::string> map;
        std::vector<std::string> list;
    } cases[] = {
        {"a/S1;b/S2;a/S3;", {{"a", "S3"}, {"b", "S2"}}, {"S1", "S2", "S3"}},
        {" a / S1 /ignored ; nothing;\n", {{"a", "S1"}}, {"S1"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        TavioMorphManager m;
        m.InitData2(c.text);
        for (const auto& [name, value] : c.map) EXPECT_EQ(m.getMorph2(name), value) << c.text;
        ASSERT_EQ(m.getMorph3Count(), static_cast<int>(c.list.size())) << c.text;
        for (size_t i = 0; i < c.list.size(); ++i) EXPECT_EQ(m.getMorph3(static_cast<int>(i)), c.list[i]);
    }
    TavioMorphManager broken;
    // Unreadable or empty text must leave the manager usable and without definitions, not throw.
    broken.InitData("{not json");
    broken.InitData("");
    EXPECT_EQ(broken.getMorph("up"), nullptr);
}

TEST(MorphCmd, MovesLinearlyToTheTargetAndBack) {
    FakeModel model{"a"};
    PlayMorphData step;
    step.morphName = "a";
    step.morphWeight = 3;   // clamped to 1
    step.morphSpeed = 0.4f;
    step.reset = true;
    step.resetSpeed = 0;    // back at once
    PlayMorphCmd cmd(step, &model);
    EXPECT_FLOAT_EQ(cmd.morphWeight, 1);
    cmd.runPlay(0.1f);
    EXPECT_FLOAT_EQ(model.w("a"), 0) << "a command not handed over does not move";
    // Handing a command over means setting this state; before that runPlay leaves the morph alone.
    cmd._state = MPS_PLAYING;
    // 0.2 s of 0.4 s is half the way.
    cmd.runPlay(0.2f);
    EXPECT_FLOAT_EQ(model.w("a"), 0.5f);
    EXPECT_FLOAT_EQ(model.morphs["a"]->w2, 0.5f);
    EXPECT_EQ(cmd._state, MPS_PLAYING);
    // 0.5 + 0.3 / 0.4 would be 1.25, so the weight is cut off at the target, and the state changes
    // within the same call.
    cmd.runPlay(0.3f);
    EXPECT_FLOAT_EQ(model.w("a"), 1);
    EXPECT_EQ(cmd._state, MPS_RESETING);
    // With a reset speed of 0 any step, however small, goes the whole way back.
    cmd.runPlay(0.01f);
    EXPECT_FLOAT_EQ(model.w("a"), 0);
    EXPECT_EQ(cmd._state, MPS_DONE);
}

TEST_F(MorphTest, TimedExpressionRisesFallsAndEndsAfterItsDuration) {
    player->PlayMorph("up");
    EXPECT_TRUE(player->isAnimating());
    EXPECT_EQ(model->inits, 1);
    runFrames(3, kDt);
    // 0.3 s of a 0.5 s rise gives 0.6; the configured weight of 1.5 counts as 1.
    EXPECT_NEAR(model->w("a"), 0.6, 1e-4);
    runFrames(3, kDt);   // 0.6 s: at the top, falling
    // Five frames reach 1, and the sixth falls by 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(model->w("a"), 0.8, 1e-4);
    runFrames(5, kDt);   // 1.1 s
    EXPECT_FLOAT_EQ(model->w("a"), 0);
    // The command is finished, but the expression lasts for its configured 2 s.
    EXPECT_TRUE(player->isAnimating());
    runFrames(8, kDt);   // 1.9 s
    EXPECT_TRUE(player->isAnimating());
    // Two frames instead of one, because the summed frame times may fall just short of 2.
    runFrames(2, kDt);   // the clock has passed 2 s
    EXPECT_FALSE(player->isAnimating());
}

TEST_F(MorphTest, SameExpressionTwiceIsRefused) {
    player->PlayMorph("up");
    player->PlayMorph("up");
    EXPECT_TRUE(log.contains("相同的表情不能同时播放:up"));
    runFrames(1, kDt);
    // The refused second call must not end the one that is running.
    EXPECT_TRUE(player->isAnimating());
    player->PlayMorph("no such");
    EXPECT_FALSE(player->hasMorph("no such"));
}

TEST_F(MorphTest, UntimedExpressionEndsAtOnceWhileItsStepGoesOn) {
    player->PlayMorph("flash");
    runFrames(1, kDt);
    // A duration of 0 ends the expression in its first frame. The step has been handed to the
    // helper by then and goes on there until it is done.
    EXPECT_FALSE(player->isAnimating());
    EXPECT_NEAR(model->w("b"), 0.2, 1e-4);
    runFrames(4, kDt);
    // Five frames of 0.1 s fill the 0.5 s rise.
    EXPECT_FLOAT_EQ(model->w("b"), 1);
    EXPECT_FALSE(player->helper().isProcessing());
}

TEST_F(MorphTest, CollidingStepWaitsUntilTheFirstCommandIsDone) {
    player->PlayMorph("up");
    runFrames(1, kDt);
    player->PlayMorph("late");
    runFrames(2, kDt);
    // The waiting step is tried again in each frame and logs each time, so two frames give at
    // least two lines.
    EXPECT_GE(log.count("表情单元动作冲突  单元名字:a  所属表情:late"), 2u);
    EXPECT_TRUE(player->hasMorph("late"));
    // The step on "b" needs 0.2 s, exactly the two frames run so far.
    EXPECT_FLOAT_EQ(model->w("b"), 1) << "its other step plays meanwhile";
    // "up" finishes its command after about 1 s; the waiting step starts in the frame after it moved aside.
    runFrames(9, kDt);
    // Counted after 1.2 s, when "up" has let go of morph "a". An unchanged count later shows that
    // the step is no longer refused.
    const size_t conflicts = log.count("表情单元动作冲突");
    runFrames(2, kDt);
    EXPECT_EQ(log.count("表情单元动作冲突"), conflicts);
    EXPECT_GT(model->w("a"), 0);
}

TEST_F(MorphTest, ResetAllZeroesEveryTouchedMorph) {
    player->PlayMorph("up");
    player->PlayMorph("flash");
    runFrames(3, kDt);
    // Both morphs must have moved, or the zeros below would prove nothing.
    ASSERT_GT(model->w("a"), 0);
    ASSERT_GT(model->w("b"), 0);
    player->resetAll();
    EXPECT_FALSE(player->isAnimating());
    EXPECT_FALSE(player->helper().isProcessing());
    EXPECT_FLOAT_EQ(model->w("a"), 0);
    EXPECT_FLOAT_EQ(model->w("b"), 0);
    // A command left behind would raise the weight again in these frames.
    runFrames(3, kDt);
    EXPECT_FLOAT_EQ(model->w("a"), 0);
}

TEST_F(MorphTest, ClearMorphStopsOneExpression) {
    player->PlayMorph("up");
    player->PlayMorph("hold");
    runFrames(2, kDt);
    // "hold" has speed 0 and is still within its 3 s, so it is cleared while playing; "up" must go
    // on.
    ASSERT_FLOAT_EQ(model->w("b"), 1);
    player->clearMorph("hold");
    EXPECT_FALSE(player->hasMorph("hold"));
    EXPECT_TRUE(player->hasMorph("up"));
    EXPECT_FLOAT_EQ(model->w("b"), 0);
    // An untimed expression's finished commands stay aside until cleared by name.
    player->PlayMorph("flash");
    // 0.6 s is past the 0.5 s rise, so the command is done and the weight would otherwise stay at
    // 1.
    runFrames(6, kDt);
    ASSERT_FLOAT_EQ(model->w("b"), 1);
    player->clearMorph("flash");
    EXPECT_FLOAT_EQ(model->w("b"), 0);
}

TEST_F(MorphTest, MissingMorphIsLoggedAndPassesThrough) {
    player->PlayMorph("ghost");
    runFrames(2, kDt);
    EXPECT_TRUE(log.contains("模型没有对应部位: nope"));
    // Twelve frames make 1.2 s, past the expression's 1 s, so a missing morph does not keep it
    // from ending.
    runFrames(10, kDt);
    EXPECT_FALSE(player->isAnimating());
}

TEST_F(MorphTest, EditorPlaysOneExpressionAtATime) {
    auto editor = engine::GameObject::Create("Editor")->AddComponent<MorphEditor>();
    editor->setModel(model);
    editor->Setup();
    // With no expression chosen the call does nothing and takes no name.
    editor->PlayMorph();
    EXPECT_EQ(editor->currentName(), "");
    // A copy, so clearing the name on the next line does not touch the manager's definition.
    editor->_morphinfo = *manager->getMorph("up");
    editor->_morphinfo->morphname.clear();
    editor->PlayMorph();
    EXPECT_TRUE(log.contains("没有名字!!!"));
    editor->_morphinfo = *manager->getMorph("up");
    editor->PlayMorph();
    EXPECT_TRUE(log.contains("开始播放!!!"));
    // The refusal must leave the running expression as it is, which the weight after three frames
    // confirms.
    editor->PlayMorph();
    EXPECT_TRUE(log.contains("同一时间只能播放一个表情!!!"));
    runFrames(3, kDt);
    EXPECT_NEAR(model->w("a"), 0.6, 1e-4);
    // 21 frames in all, just past the 2 s duration; the end is logged and the name is free again.
    runFrames(18, kDt);
    EXPECT_TRUE(log.contains("播放完毕"));
    EXPECT_EQ(editor->currentName(), "");
    EXPECT_EQ(manager->getMorph("up")->cmds.size(), 1u) << "the definition is never changed by playing it";
}

TEST(RigRecords, BoneNamesMapToSkeletonNamesOnce) {
    mmdModelData data;
    // Asking while the list is empty must not fix an empty map for good, since bones are added
    // afterwards and have to be found.
    EXPECT_TRUE(data.m_name2skelen().empty());
    for (auto [bone, skeleton] : {std::pair{"頭", "Head"}, {"首", "Neck"}, {"頭", "Other"}}) {
        BoneData b;
        b.setNameJp(bone);
        b.setSkeletonName(skeleton);
        data.m_boneList().m_bones().push_back(b);
    }
    EXPECT_FALSE(data.preNameDic());
    // The bone is listed twice, as "Head" and later as "Other"; the first entry wins.
    EXPECT_EQ(data.m_name2skelen().at("頭"), "Head");
    EXPECT_EQ(data.m_name2skelen().at("首"), "Neck");
}

}  // namespace
}  // namespace avm
