// The edit commands of the current shot through the host, against the sample server on the simulated clock: what
// each records in the storyboard, what it loads, and refusals without a storyboard or a shot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/Effect.h"
#include "storyboard/Role.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {
namespace {

// Adds shorthand for sending a command with a JSON body and for finding its refusal in the log.
class EditCommandsTest : public StoryboardTest {
protected:
    // The host's command text is the name, a colon and the JSON, as in
    // SetSpeakAsideMode:{"b":true}.
    void send(const std::string& name, const nlohmann::json& body) { command(name + ":" + body.dump()); }
    // The log accumulates, so an earlier refusal of the same command still matches; clear the log
    // first when a name is sent repeatedly.
    bool refused(const std::string& name) const { return log.contains(name + "  执行失败"); }
};

// Commands that need a storyboard or a current shot, each with a body that would otherwise be accepted.
const std::pair<const char*, const char*> kNeedAShot[] = {
    {"AddPlotFrame", "{}"},
    {"SetPlotFramePosition", R"({"preId":0,"nowId":0})"},
    {"DeletePlotFrame", R"({"frameId":0})"},
    {"SetCurFrameModel", R"({"name":"a","model":"m1001","scale":"1.0","physicalVersion":1})"},
    {"SetCurFrameModelAction", R"({"name":"a","action":"5001"})"},
    {"SetCurFrameModelSubtitles", R"({"name":"a","subtitles":"x"})"},
    {"SetCurFrameLimitTime", R"({"limittime":3})"},
    {"DeleteCurFrameModel", R"({"name":"a"})"},
    {"SetSpeakAsideMode", R"({"b":true})"},
    {"SetSpeakAside", R"({"speakAside":"x","badCount":0})"},
    {"SetPlotFrameMusic", R"({"music":"4001","loop":false})"},
    {"SetPlotFrameMusicCur", R"({"music":"4001","loop":false})"},
    {"SetPlotFrameBackground", R"({"background":"bg_1"})"},
    {"SetPlotFrameBackgroundWithPure", R"({"r":1,"g":2,"b":3})"},
    {"SetCurFrameEffect", R"({"name":"fx","effect":"3003","durtion":1.0,"loop":false})"},
    {"DeleteCurFrameEffect", R"({"name":"fx"})"},
    {"SetPhotoSticker", R"({"actor":"a","sticker":"6001"})"},
    {"SetPhotoGifSticker", R"({"actor":"a","sticker":"5001.gif"})"},
};

// Runs the same table twice, first with no storyboard and then with a storyboard whose only shot
// was deleted. The bodies are well formed, so a refusal comes from the missing storyboard or shot
// and not from the input.
TEST_F(EditCommandsTest, WithoutAStoryboardOrAfterItsLastShotWentEditsAreRefused) {
    start();
    auto d = director();
    for (const auto& [name, body] : kNeedAShot) {
        // Without this the second pass would find the refusals logged by the first.
        log.clear();
        command(std::string(name) + ":" + body);
        EXPECT_TRUE(refused(name)) << name << " without a storyboard";
    }
    // Storyboard music belongs to the storyboard and not to a shot, so it is kept out of the table
    // and checked only while there is no storyboard.
    command(R"(SetPlotMusic:{"music":"4002","loop":true})");
    EXPECT_TRUE(refused("SetPlotMusic"));
    EXPECT_FALSE(d->m_curPlot);
    // The last shot deleted leaves a storyboard without a current shot.
    command("CreatePlot:{}");
    // CreatePlot already made one shot, number 0, so deleting it empties the storyboard. The
    // storyboard itself stays, with a null current shot and the shot index at 0.
    command(R"(DeletePlotFrame:{"frameId":0})");
    ASSERT_TRUE(d->m_curPlot);
    EXPECT_EQ(d->m_curPlot->getFrameSize(), 0);
    EXPECT_EQ(d->m_curFrame, nullptr);
    EXPECT_EQ(d->m_frame, 0);
    for (const auto& [name, body] : kNeedAShot) {
        // Sending it here would succeed and create a shot, and the commands after it would then no
        // longer be refused.
        if (std::string(name) == "AddPlotFrame") continue;  // needs only the storyboard
        log.clear();
        command(std::string(name) + ":" + body);
        EXPECT_TRUE(refused(name)) << name << " without a shot";
    }
    // The actor commands that do nothing without a shot still answer true.
    for (const char* name : {"setCurFrameActorSubtitles", "setCurFrameActorMorph", "SetCurFrameActorItem"}) {
        // For these three a success answer does not prove that anything was recorded.
        log.clear();
        command(std::string(name) + R"(:{"actor":"a"})");
        EXPECT_TRUE(log.contains(std::string(name) + "  执行成功")) << name;
    }
    // Adding to an empty storyboard also makes the new shot the current one, so editing can go on.
    command("AddPlotFrame:{}");
    EXPECT_EQ(d->m_curFrame, d->m_curPlot->getFrame(0));
}

// Most edits are read back straight after the command, because recording is immediate. Loading
// takes further frames, so each loaded object is awaited with pumpUntil.
TEST_F(EditCommandsTest, EachEditRecordsItsValueOnTheCurrentShotAndLoadsWhatItNames) {
    start();
    auto d = director();
    command("CreatePlot:{}");
    send("SetCurFrameModel", {{"name", "a"}, {"model", "m1001"}, {"scale", "1.0"}, {"physicalVersion", 1}});
    // The count test comes first because at throws for a missing name; the entry must also hold a
    // live role.
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a") && d->m_roles.at("a"); }));
    // This reference stays the current shot because no command below adds, deletes or selects a
    // shot.
    auto& shot = *d->m_curFrame;

    send("SetCurFrameModelSubtitles", {{"name", "a"}, {"subtitles", "你好"}});
    EXPECT_EQ(shot.actor("a")->subtitles(), "你好");
    // An unknown actor is refused here, whereas the setCurFrameActor commands identify the actor
    // by the key "actor" instead of "name".
    send("SetCurFrameModelSubtitles", {{"name", "nobody"}, {"subtitles", "x"}});
    EXPECT_TRUE(refused("SetCurFrameModelSubtitles"));
    send("setCurFrameActorSubtitles", {{"actor", "a"}, {"subtitles", "再见"}, {"badCount", 2}});
    EXPECT_EQ(shot.actor("a")->subtitles(), "再见");
    send("setCurFrameActorMorph", {{"actor", "a"}, {"morph", "smile"}, {"speed", 1.5}});
    EXPECT_EQ(shot.actor("a")->m_morph, std::optional<std::string>("smile"));
    EXPECT_EQ(shot.actor("a")->m_morphspeed, 1.5f);
    // An actor that was never created gets nothing.
    send("setCurFrameActorMorph", {{"actor", "nobody"}, {"morph", "cry"}, {"speed", 1.0}});
    // The lookup must stay empty: the morph command may not create the actor as a side effect.
    EXPECT_FALSE(shot.actor("nobody"));

    // The two requests differ in effect, duration and loop, so the values left show which one was
    // kept: 3003 with 4.0 and not 3002 with 1.0.
    send("SetCurFrameEffect", {{"name", "fx"}, {"effect", "3003"}, {"durtion", 4.0}, {"loop", false}});
    send("SetCurFrameEffect", {{"name", "fx"}, {"effect", "3002"}, {"durtion", 1.0}, {"loop", true}});
    ASSERT_EQ(shot.m_effects.size(), 1u);  // one entry per name: the first stays
    EXPECT_EQ(shot.m_effects[0].m_effect, std::optional<std::string>("3003"));
    EXPECT_EQ(shot.m_effects[0].m_durtion, 4.0f);
    // The director files the loaded effect under its entry name "fx", not under the effect number.
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_effects.count("fx") && d->m_effects.at("fx"); }));
    send("DeleteCurFrameEffect", {{"name", "fx"}});
    EXPECT_TRUE(shot.m_effects.empty());

    send("SetPlotMusic", {{"music", "4002"}, {"loop", true}});
    EXPECT_EQ(d->m_curPlot->m_music, "4002");
    EXPECT_TRUE(d->m_curPlot->m_musicLoop);
    // The Cur variant writes the music and loop flag on the shot only. Neither the queue nor the
    // loaded sounds may contain 4001 yet, which has to be checked before the next command loads
    // it.
    send("SetPlotFrameMusicCur", {{"music", "4001"}, {"loop", true}});
    EXPECT_EQ(shot.m_audio, "4001");
    EXPECT_TRUE(shot.m_audioLoop);
    EXPECT_FALSE(d->m_audiosQue.count("4001") || d->m_audios.count("4001"));  // recorded, not loaded
    // Same music with the loop flag reversed, so the overwrite is visible although m_audio does
    // not change.
    send("SetPlotFrameMusic", {{"music", "4001"}, {"loop", false}});
    EXPECT_FALSE(shot.m_audioLoop);
    // 4002 was requested by SetPlotMusic and 4001 by SetPlotFrameMusic, so both loads are awaited
    // together.
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_audios.count("4002") && d->m_audios.count("4001"); }));

    send("SetPlotFrameBackground", {{"background", "bg_1"}});
    EXPECT_EQ(shot.m_background, "bg_1");
    EXPECT_FALSE(shot.m_IsPureColour);
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_sprites.count("bg_1") > 0; }));
    // The colour flag was false after the picture background, so this shows the command switching
    // the shot over.
    send("SetPlotFrameBackgroundWithPure", {{"r", 10}, {"g", 20}, {"b", 30}});
    EXPECT_TRUE(shot.m_IsPureColour);
    EXPECT_EQ(std::tuple(shot.m_ColourR, shot.m_ColourG, shot.m_ColourB), std::tuple(10, 20, 30));

    send("SetSpeakAsideMode", {{"b", true}});
    send("SetSpeakAside", {{"speakAside", "从前有座山"}, {"badCount", 1}});
    EXPECT_TRUE(shot.m_IsSpeakAside);
    EXPECT_EQ(shot.m_speakAside, "从前有座山");
    EXPECT_EQ(shot.badCount, 1);
    // The narration is also put on the on-screen text at once, without playing the shot.
    ASSERT_TRUE(d->m_curSpeakAside);
    EXPECT_EQ(d->m_curSpeakAside->text(), "从前有座山");

    send("SetCurFrameLimitTime", {{"limittime", 3.5}});
    EXPECT_EQ(shot.m_frameTime, 3.5f);
    send("DeleteCurFrameModel", {{"name", "a"}});
    EXPECT_FALSE(shot.HasRoleName("a"));
}

// An item lives in two places: the shot's m_actorItem list records it at once, and the role's
// m_items receives the object after loading.
TEST_F(EditCommandsTest, AnItemIsLoadedAndGivenToItsActor) {
    start();
    auto d = director();
    command("CreatePlot:{}");
    send("SetCurFrameModel", {{"name", "a"}, {"model", "m1001"}, {"scale", "1.0"}, {"physicalVersion", 1}});
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a") && d->m_roles.at("a"); }));
    // Kept so that the wait below can watch the role's own items.
    auto role = d->m_roles.at("a");
    send("SetCurFrameActorItem", {{"actor", "a"}, {"modelNode", "Head"}, {"itemName", "m1002"}, {"itemNode", "Root"}});
    ASSERT_EQ(d->m_curFrame->m_actorItem.size(), 1u);
    EXPECT_EQ(d->m_curFrame->m_actorItem[0].m_item, std::optional<std::string>("m1002"));
    // Waits for the key alone; the next line then requires that the load produced an object.
    ASSERT_TRUE(run().pumpUntil([&] { return role->m_items.count("m1002") > 0; }));
    EXPECT_TRUE(role->m_items.at("m1002"));
    // Not for an actor that is not on the stage.
    send("SetCurFrameActorItem", {{"actor", "nobody"}, {"modelNode", "Head"}, {"itemName", "m1002"}, {"itemNode", "Root"}});
    EXPECT_EQ(d->m_curFrame->m_actorItem.size(), 1u);
}

// Compares the pool's reference counts of three bundles before and after SetClearScene, one each
// for a model, an effect and a sound.
TEST_F(EditCommandsTest, ClearingReleasesTheBundlesOfModelsEffectsAndSounds) {
    start();
    auto d = director();
    const std::string plot =
        R"({"m_plotFrameList":[{"m_audio":"4001","m_roles":[{"m_name":"a","m_model":"m1001"}],)"
        R"("m_effects":[{"m_name":"fx","m_effect":"3003","m_durtion":1.0,"m_loop":false}]}]})";
    // The storyboard travels as a string inside the JSON body, so dump escapes its inner quotes.
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    command("PlayCurPlot:{\"frame\":0}");
    // Both flags must drop: loading finished and playback no longer getting ready. Only then are
    // the three maps expected to be filled.
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    auto pool = Singleton<PoolManger>::Instance();
    ASSERT_TRUE(pool);
    ASSERT_TRUE(d->m_roles.count("a") && d->m_effects.count("fx") && d->m_audios.count("4001"));
    // Copies the names now, because clearing empties the maps they are read from.
    const std::string bundles[] = {d->m_roles.at("a")->m_bdName, d->m_effects.at("fx")->m_bdname,
                                   d->m_audios.at("4001").bdName};
    std::vector<int> before;
    for (const auto& b : bundles) {
        ASSERT_FALSE(b.empty());
        // A count above zero shows that the bundle is really held, which gives the later drop its
        // meaning.
        before.push_back(pool->refCount(b));
        EXPECT_GT(before.back(), 0) << b;
    }
    command("SetClearScene:{}");
    EXPECT_FALSE(d->m_playing);
    EXPECT_TRUE(d->m_roles.empty() && d->m_effects.empty() && d->m_audios.empty());
    // Asks for a lower count, not for zero, so other holders of the same bundle do not upset the
    // test.
    for (size_t i = 0; i < std::size(bundles); ++i) EXPECT_LT(pool->refCount(bundles[i]), before[i]) << bundles[i];
}

}  // namespace
}  // namespace avm::storyboard_testing
