// The storyboard scene in whole sessions: start-up and set-up requests against the sample server, the document
// through the host commands, shot edits, and playback timing on the simulated clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"
#include "engine/core/Transform.h"
#include "engine/camera/PostProcessLayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/CameraController.h"
#include "storyboard/Role.h"
#include "storyboard_editor/VideoEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {
namespace {

// GoogleTest builds a fresh fixture object for each test, so no test sees another's server, folder
// or log. The session behind run() and command() is null until start() has made it, which is why
// start() comes before the first command in each test.
class StoryboardSessionTest : public StoryboardTest {};

// Finds the first recorded request whose path ends in the suffix, or nullptr. The result points
// into the vector passed in, so callers keep their copy of the requests in a local for as long as
// they use the pointer.
const tools::RecordedRequest* findRequest(const std::vector<tools::RecordedRequest>& all, const std::string& suffix) {
    // The length test comes first because the subtraction is unsigned: a path shorter than the
    // suffix would wrap round to a huge start position and make compare throw. For
    // "/open/v1.3.3/env/detail" (23 characters) and "/env/detail" (11) the comparison starts at
    // position 12.
    for (const auto& r : all)
        if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &r;
    return nullptr;
}

// Follows one accepted set-up from its requests to the finished actor, rig and storyboard, then
// sends the identical command again to show that it has no second effect on the server.
TEST_F(StoryboardSessionTest, TopicSetUpSendsItsRequestsBuildsTheActorAndRefusesARepeat) {
    start();
    auto record = setUpRecord("3");
    // The task list is a string holding JSON, not a nested array, just like carryData. Its two
    // entries differ in unlockType, and the ids request checked below carries 5001 from the type 2
    // entry but not 7 from the type 3 entry.
    record["takeList"] = R"([{"unlockType":2,"finishNum":1,"unlockObjIdList":["5001"]},{"unlockType":3,"finishNum":1,"unlockObjIdList":["7"]}])";
    record["recommendActionId"] = R"(["9"])";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    ASSERT_TRUE(d);
    // The key alone is not enough: the wait also needs a live actor behind it. count() is tested
    // first because at() throws for a name that is not there yet.
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("小明") && d->m_roles.at("小明"); }));
    run().frames(5);
    // This is a snapshot: requests sent after this line do not appear in it, hence the five extra
    // frames before it.
    auto requests = server->requests();
    const auto* env = findRequest(requests, "/open/v1.3.3/env/detail");
    ASSERT_TRUE(env);
    EXPECT_EQ(env->method, "POST");
    // The record holds the scene id as the string "1", while the request body carries it as a
    // number.
    EXPECT_EQ(env->body, R"({"envModelId":1})");
    EXPECT_FALSE(env->hasToken);
    const auto* person = findRequest(requests, "/open/v1.1.0/person/detail");
    ASSERT_TRUE(person);
    EXPECT_EQ(person->body, R"({"personModelId":1001})");
    EXPECT_FALSE(person->hasToken);
    ASSERT_TRUE(findRequest(requests, "/open/v1.8.2/getOssConfig"));
    const auto* tags = findRequest(requests, "/auth/v1.1.0/actionTag/findTagTree");
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->query, "tagId=0");
    // The token comes out of the carryData string; the /open/ requests checked above go without
    // it.
    EXPECT_EQ(tags->token, "sample-user-token");
    // The task's action ids are asked for, not its tag ids nor the recommendations.
    const auto* actions = findRequest(requests, "/auth/v1.8.0/action/selectActionListByIds");
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->body, R"({"unlockObjIdList":["5001"]})");
    EXPECT_FALSE(findRequest(requests, "/selectActionListByTagIds"));
    // The x scale of 2.5 shows that the environment reply has been applied and not merely
    // requested, so the fields taken from that reply can be read straight after it.
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_plane && d->m_plane->transform().localScale().x == 2.5f; }));
    EXPECT_EQ(d->m_modelType, "1");
    EXPECT_EQ(d->m_envModeEffectId, "3001");
    // The scene's effect stands under the scene model.
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_curSceneObj && d->m_curSceneObj->transform().Find("3001(Clone)"); }));
    EXPECT_EQ(d->maybeQ, 1);
    EXPECT_EQ(d->framesNumber, 5);
    EXPECT_EQ(d->playerDic.size(), 5u);
    // The rig follows the new actor and keeps the person's head distance.
    auto camera = PlotDirector::rig();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->maybeQ, 1);
    EXPECT_EQ(camera->m_Role, d->roleNumDic.at("小明"));
    ASSERT_TRUE(d->m_curPlot);
    // The set-up also leaves a current storyboard whose first shot already holds the person:
    // personModelId 1001 becomes the model name "m1001".
    EXPECT_EQ(d->m_curPlot->m_plotFrameList.at(0).m_roles.at(0).m_model, std::optional<std::string>("m1001"));

    // Emptying the received messages first makes the 1002 count below cover the repeated command
    // alone.
    run().clearMessages();
    command("SetBusinessScene:" + record.dump());
    EXPECT_TRUE(log.contains("重复调用SetBusinessScene"));
    EXPECT_EQ(run().withId("1002").size(), 1u);
    // The server's count still includes the first set-up, so 1 means that the repeat sent no
    // environment request.
    EXPECT_EQ(server->count("/open/v1.3.3/env/detail"), 1u);
}

// A refused set-up must not count as the one accepted call, or the corrected command would be
// turned away as a repeat. ResetAllBool stays true and the business type stays empty after the bad
// id; both change within the frame that handles the good one.
TEST_F(StoryboardSessionTest, ASetUpWithABadSceneIdChangesNothingAndARetryIsAccepted) {
    start();
    auto record = setUpRecord("4");
    record["envModelId"] = "abc";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    EXPECT_TRUE(d->ResetAllBool);
    EXPECT_TRUE(d->m_businessType.empty());
    record["envModelId"] = "1";
    command("SetBusinessScene:" + record.dump());
    EXPECT_FALSE(d->ResetAllBool);
    EXPECT_EQ(d->m_businessType, "4");
}

// One row per business type: what goes in, and the log line, request and layout expected from it.
// logLine and carriedPath are either both set or both null.
struct BusinessTypeCase {
    const char* type;
    const char* logLine;      // none: no carried-data request
    const char* carriedPath;  // the theatre or person request
    int framesNumber;
    float narrationY;  // -1: left where it was
};

class StoryboardBusinessTypes : public StoryboardTest, public ::testing::WithParamInterface<BusinessTypeCase> {};

TEST_P(StoryboardBusinessTypes, EachTypeSendsItsCarriedDataRequestAndLaysOutItsNarration) {
    start();
    const auto& c = GetParam();
    auto record = setUpRecord(c.type);
    // Type 1 carries a theatre role and a theatre id in place of the plain person data. The
    // conversion to std::string matters, since == on two char pointers would compare addresses.
    if (std::string(c.type) == "1")
        record["carryData"] =
            R"({"theatreRole":{"nickName":"小明","personModelId":1001,"userId":42,"roleSort":1},"token":"sample-user-token","theatreId":"7001"})";
    auto d = director();
    ASSERT_TRUE(d->m_curSpeakAside);
    auto rect = d->m_curSpeakAside->gameObject().GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    // A position that no row expects is planted before the command. Without it, a narration moved
    // to y 0 could not be told from one that was never touched.
    rect->setAnchoredPosition({7, 7});
    command("SetBusinessScene:" + record.dump());
    EXPECT_TRUE(log.contains("SetBusinessScene  执行成功"));
    EXPECT_EQ(d->framesNumber, c.framesNumber);
    // A negative narrationY means "not moved", so the planted 7 must still be there. Type 4 must
    // read 300, type 2 must read 7.
    EXPECT_EQ(rect->anchoredPosition().y, c.narrationY < 0 ? 7.0f : c.narrationY);
    // The environment and the object-store settings, without the user token.
    ASSERT_TRUE(run().pumpUntil([&] { return server->count("/env/detail") && server->count("/getOssConfig"); }));
    auto pool = Singleton<PoolManger>::Instance();
    // The wait above proves only that the requests reached the server. This one proves that the
    // object-store reply has come back and set the pool's site name.
    ASSERT_TRUE(run().pumpUntil([&] { return pool->CDNsiteName == server.get().baseUrl() + "/cdn"; }));
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_plane && d->m_plane->transform().localScale().x == 2.5f; }));
    // A type without carried data offers no event to wait for, so these frames give an unexpected
    // person or theatre request time to appear before its absence is checked.
    run().frames(5);
    // The tag tree is asked for once the carried data's reply has built the actor: a reply of its own to wait for.
    if (c.logLine) {
        ASSERT_TRUE(run().pumpUntil([&] { return server->count("/actionTag/findTagTree") > 0; }));
    }
    const auto requests = server->requests();
    for (const char* open : {"/open/v1.3.3/env/detail", "/open/v1.8.2/getOssConfig"}) {
        const auto* r = findRequest(requests, open);
        ASSERT_TRUE(r) << open;
        EXPECT_FALSE(r->hasToken) << open;
    }
    if (c.logLine) {
        EXPECT_TRUE(log.contains(c.logLine));
        const auto* carried = findRequest(requests, c.carriedPath);
        ASSERT_TRUE(carried) << c.carriedPath;
        EXPECT_FALSE(carried->hasToken);
        // The reply builds the actor and the editor's request for the tag tree carries the token.
        const auto* tags = findRequest(requests, "/actionTag/findTagTree");
        ASSERT_TRUE(tags);
        EXPECT_EQ(tags->token, "sample-user-token");
    } else {
        EXPECT_FALSE(findRequest(requests, "/person/detail") || findRequest(requests, "/theatre/detail"));
    }
}

// Type 2 is the row without a carried-data request, and its -1 works as a marker because no row
// expects a negative height. Type 5 is the one with 10 frames instead of 5. The last argument
// names the cases type1 to type5, as GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(
    Types, StoryboardBusinessTypes,
    ::testing::Values(BusinessTypeCase{"1", "房间模式", "/open/v1.0.0/theatre/detail", 5, 0},
                      BusinessTypeCase{"2", nullptr, nullptr, 5, -1},
                      BusinessTypeCase{"3", "话题模式", "/open/v1.1.0/person/detail", 5, 0},
                      BusinessTypeCase{"4", "竖屏话题模式", "/open/v1.1.0/person/detail", 5, 300},
                      BusinessTypeCase{"5", "PlaneB模式", "/open/v1.1.0/person/detail", 10, 300}),
    [](const auto& info) { return std::string("type") + info.param.type; });

TEST_F(StoryboardSessionTest, AFlatSceneSwitchesPostProcessingOffEvenWithAFilter) {
    // The override is in place before the set-up command sends the environment request. From this
    // reply "2D" turns into model type "2", and size "3" into a plane scale of 3.0.
    server->overrideReply("/env/detail", R"({"code":"200","message":"","data":{"size":"3","effectId":"","modelType":"2D"}})");
    start();
    auto record = setUpRecord("3");
    // A filter is asked for as well, so the disabled layer checked below shows that the flat scene
    // wins over it.
    record["filterId"] = "7";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_modelType == "2"; }));
    auto camera = PlotDirector::rig();
    ASSERT_TRUE(camera && camera->m_postProcessLayer);
    EXPECT_FALSE(camera->m_postProcessLayer->enabled());
    EXPECT_EQ(d->m_plane->transform().localScale().x, 3.0f);
}

TEST_F(StoryboardSessionTest, CreatePlotJsonThenGetPlayJsonGivesTheCanonicalStoryboard) {
    start();
    // The role mixes two spellings of its fields. Where both are given, m_action ("5001") beats
    // Action ("x") and is written back under both names; a lone Model comes back as m_model.
    const std::string text = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","Model":"m1","Action":"x","m_action":"5001"}]}]})";
    // The storyboard travels as a string inside the command's JSON, and dump() escapes its quotes.
    command("CreatePlotJson:" + nlohmann::json{{"data", text}}.dump());
    auto d = director();
    auto back = nlohmann::ordered_json::parse(d->GetPlayJson());
    EXPECT_EQ(back["id"], 1002);
    const auto& role = back["data"]["m_plotFrameList"][0]["m_roles"][0];
    EXPECT_EQ(role["m_action"], "5001");
    EXPECT_EQ(role["Action"], "5001");
    EXPECT_EQ(role["m_model"], "m1");
    // Fields left out of the input: the subtitles read back as null and the green value as 128.
    // The actor table is built from the roles, giving "a" the model "m1".
    EXPECT_TRUE(role["m_subtitles"].is_null());
    EXPECT_EQ(back["data"]["m_plotFrameList"][0]["m_ColourG"], 128);
    EXPECT_EQ(back["data"]["m_actors"]["a"], "m1");
}

// Walks one storyboard through adding, selecting and deleting shots. The rule it checks is that
// m_frame and m_curFrame name the same shot after an edit, with indexes counted from 0.
TEST_F(StoryboardSessionTest, ShotEditsKeepTheCurrentShotAndIndexCoherent) {
    start();
    auto d = director();
    // Without a storyboard the edits refuse and nothing breaks.
    command("AddPlotFrame:{}");
    command("SetCurFrameLimitTime:{\"limittime\":3}");
    EXPECT_FALSE(d->m_curPlot);
    command("CreatePlot:{}");
    command("AddPlotFrame:{}");
    command("AddPlotFrame:{}");
    command("AddPlotFrame:{}");
    // CreatePlot already makes shot 0, so three additions give shots 0 to 3 and the newest one is
    // current.
    EXPECT_EQ(d->m_frame, 3);
    EXPECT_EQ(d->m_curFrame, d->m_curPlot->getFrame(3));
    // Moving a shot onto its own place changes no order but makes it current, so the time limit
    // that follows lands on shot 1.
    command("SetPlotFramePosition:{\"preId\":1,\"nowId\":1}");
    command("SetCurFrameLimitTime:{\"limittime\":3}");
    EXPECT_EQ(d->m_curPlot->getFrame(1)->m_frameTime, 3.0f);
    command("SetPlotFramePosition:{\"preId\":1,\"nowId\":9}");  // out of range: refused
    EXPECT_EQ(d->m_frame, 1);
    command("AddPlotFrame:{}");  // the new last shot is current
    EXPECT_EQ(d->m_frame, 4);
    // Deleting the current last shot falls back to the one before it: 4 becomes 3.
    command("DeletePlotFrame:{\"frameId\":4}");
    EXPECT_EQ(d->m_frame, 3);
    EXPECT_EQ(d->m_curFrame, d->m_curPlot->getFrame(3));
    // Four shots are left here and the current one is 3. Removing shot 0 shifts the rest down, so
    // the same shot is now number 2.
    command("DeletePlotFrame:{\"frameId\":0}");  // before the current one
    EXPECT_EQ(d->m_frame, 2);
    command("SetPlotFramePosition:{\"preId\":0,\"nowId\":0}");
    command("DeletePlotFrame:{\"frameId\":0}");  // the current shot 0: the next first shot becomes current
    EXPECT_EQ(d->m_frame, 0);
    EXPECT_EQ(d->m_curFrame, d->m_curPlot->getFrame(0));
    // Two shots remain, so index 7 matches nothing and the size stays 2.
    command("DeletePlotFrame:{\"frameId\":7}");
    EXPECT_EQ(d->m_curPlot->getFrameSize(), 2);
    // Line number "0" is stored as "1", and the birth point, which the command leaves out, is
    // stored as "2".
    command("SetCurFrameModel:{\"name\":\"a\",\"model\":\"m1001\",\"lineNo\":\"0\",\"scale\":\"1.0\",\"physicalVersion\":2}");
    const auto* a = d->m_curFrame->actor("a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_lineNo, std::optional<std::string>("1"));
    EXPECT_EQ(a->m_birthPoint, std::optional<std::string>("2"));
}

TEST_F(StoryboardSessionTest, LinesAndNarrationTypeOutOnTheShotClock) {
    start();
    const std::string plot = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_subtitles":"一二三四五"}]},)"
                             R"({"m_IsSpeakAside":true,"m_speakAside":"从前有座山"}]})";
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    auto d = director();
    // With two shots the valid indexes are 0 and 1, so both neighbours of that range are refused.
    // The log counts add up over the test, which is why the later refusal is expected as the
    // third.
    for (const char* bad : {R"({"frame":2})", R"({"frame":-1})"}) command(std::string("PlayCurPlot:") + bad);
    EXPECT_EQ(log.count("PlayCurPlot  执行失败"), 2u);
    EXPECT_FALSE(d->m_playing);
    command("PlayCurPlot:{\"frame\":0}");
    command("PlayCurPlot:{\"frame\":0}");  // already playing
    EXPECT_EQ(log.count("PlayCurPlot  执行失败"), 3u);
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    ASSERT_TRUE(d->m_lines && d->linesObj && d->m_curSpeakAside);
    // Waits for a given time within a given shot. The clock moves in whole frames, so the test is
    // "at least", and the moments below leave room for a frame of overshoot.
    auto runUntil = [&](int frame, float seconds) {
        return run().pumpUntil([&] { return d->m_frame == frame && d->m_runTime >= seconds; });
    };
    // One character every 0.15 s after 0.1 s.
    ASSERT_TRUE(runUntil(0, 0.45f));
    EXPECT_TRUE(d->linesObj->activeSelf());
    EXPECT_EQ(d->m_lines->text(), "一二");
    ASSERT_TRUE(runUntil(0, 1.0f));
    EXPECT_EQ(d->m_lines->text(), "一二三四五");
    // The narration: one character every 0.1 s after 0.1 s.
    ASSERT_TRUE(runUntil(1, 0.35f));
    EXPECT_EQ(d->m_curSpeakAside->text(), "从前");
    ASSERT_TRUE(runUntil(1, 0.85f));
    EXPECT_EQ(d->m_curSpeakAside->text(), "从前有座山");
    playUntilIdle();
    EXPECT_EQ(d->m_frame, 0);
}

// A shot must not start while one of its assets is still queued, even when its actor is already
// there.
TEST_F(StoryboardSessionTest, PlaybackWaitsForAnAssetOnItsWayAndStartsTheShotWhenItArrives) {
    start();
    auto d = director();
    const std::string plot = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5002","m_isLoop":"20","m_physicalVersion":1}]}]})";
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    // The action's clip is on its way (its request made elsewhere): the preload joins it and asks for nothing.
    d->m_animsQue.insert("5002");
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a") > 0; }));
    // Three seconds pass with the clip still queued: loading stays on, the actor stands still, and
    // no request for the clip's file reaches the server.
    run().advance(3);
    EXPECT_TRUE(d->m_loading);
    EXPECT_FALSE(d->m_roles.at("a")->Playing());
    EXPECT_EQ(server->count(Singleton<PoolManger>::Instance()->onlineVersion().fileMd5("anim_5002.r")), 0u);
    // It arrives: the shot starts with it.
    auto clip = engine::Engine::current().assets().add(std::make_unique<engine::AnimationClip>("5002", 2.0f));
    // Arrival means both steps: the clip is entered in m_anims and its id leaves the queue. No
    // frame runs between them, so the director never sees one without the other.
    d->m_anims["5002"] = {"anim_5002.r", clip};
    d->m_animsQue.erase("5002");
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    auto role = d->m_roles.at("a");
    EXPECT_TRUE(role->Playing());
    // The role reports playing at once, but its animator is checked for the clip after one more
    // frame.
    run().frames(1);
    EXPECT_EQ(role->m_animator->currentClip(0), clip);
}

// One storyboard of a single shot and the time it should last. The shot text is a JSON object that
// the test splices into the frame list.
struct TimingCase {
    const char* name;
    const char* shot;  // one PlotFrame
    double seconds;    // when the storyboard ends
};

class StoryboardTiming : public StoryboardTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(StoryboardTiming, EachShotLastsAsItsTimingRulesSay) {
    start();
    const auto& c = GetParam();
    const std::string plot = std::string(R"({"m_plotFrameList":[)") + c.shot + "]}";
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    auto d = director();
    // The actor is made before playback, so rows that use "a" find it in place.
    d->CreateActor("a", "m1001", "1.0", 2, false);
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a"); }));
    command("PlayCurPlot:{\"frame\":0}");
    // m_playing is already true while assets load. playUntilIdle() depends on that, as it returns
    // 0 at once when nothing plays.
    ASSERT_TRUE(d->m_playing);
    // Wait out the loading; the shot starts in the step after readiness.
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    // Measured from readiness, so loading time does not count. Each frame adds 1/30 s, which makes
    // the 0.1 s tolerance three frames. A shot that never ended would give about 20 s and fail
    // instead of hanging.
    const double t = playUntilIdle();
    EXPECT_NEAR(t, c.seconds, 0.1) << c.name;
    EXPECT_EQ(d->m_frame, 0);
}

// 2.5 s is the shortest result unless a limit says otherwise: short texts, the short looping
// action, the looping effect and missing assets all end there. Long texts outlast their typing: 30
// narration characters finish at 0.1 + 30 x 0.1 = 3.1 s but the shot lasts 4.5 s, and 20 subtitle
// characters finish at 0.1 + 20 x 0.15 = 3.1 s in a 4.0 s shot. Action 5002 holds its shot for 8 s
// when played once and 5 s when looped, while m_frameTime 3.0 cuts it short.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoryboardTiming,
    ::testing::Values(
        TimingCase{"narration_5", R"({"m_IsSpeakAside":true,"m_speakAside":"一二三四五"})", 2.5},
        TimingCase{"narration_30", R"({"m_IsSpeakAside":true,"m_speakAside":"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"})", 4.5},
        TimingCase{"subtitles_10", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_subtitles":"一二三四五六七八九十"}]})", 2.5},
        TimingCase{"subtitles_20", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_subtitles":"一二三四五六七八九十一二三四五六七八九十"}]})", 4.0},
        TimingCase{"long_looping_action", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5002","m_isLoop":"10"}]})", 5.0},
        TimingCase{"short_looping_action", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5001","m_isLoop":"10"}]})", 2.5},
        TimingCase{"long_action", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5002","m_isLoop":"20"}]})", 8.0},
        TimingCase{"limit_time", R"({"m_frameTime":3.0,"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5002","m_isLoop":"20"}]})", 3.0},
        TimingCase{"non_looping_effect", R"({"m_effects":[{"m_name":"fx","m_effect":"3003","m_durtion":4.0,"m_loop":false}]})", 4.0},
        TimingCase{"looping_effect", R"({"m_effects":[{"m_name":"fx","m_effect":"3003","m_durtion":4.0,"m_loop":true}]})", 2.5},
        TimingCase{"missing_model", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_subtitles":"一二"},{"m_name":"b","m_model":"m404"}]})", 2.5},
        TimingCase{"missing_action", R"({"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"9999"}]})", 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace avm::storyboard_testing

namespace avm::storyboard_testing {
namespace {

class StoryboardStageTest : public StoryboardTest {};

// Two actors ask for a walk in the same shot. "a" gives a time of 2, while "b" gives an empty one,
// which is reported in the log without stopping the shot.
TEST_F(StoryboardStageTest, AWalkNeedsAPositiveSpeedAndEndsAtTheCentre) {
    start();
    auto d = director();
    d->setBirthData();  // the five places, as the start-up makes them
    ASSERT_EQ(d->m_playerInfo.count("player1"), 1u);
    const std::string plot =
        R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5001","m_isMove":"10","m_moveTime":"2","m_birthPoint":"2","m_lineNo":"1"},)"
        R"({"m_name":"b","m_model":"m1002","m_action":"5001","m_isMove":"10","m_moveTime":"","m_birthPoint":"3","m_lineNo":"1"}]}]})";
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    EXPECT_TRUE(log.contains("walk of \"b\": moveTime \"\" is not a positive number"));
    auto a = d->m_roles.at("a");
    ASSERT_TRUE(a && a->m_model);
    // The distance is taken before the walk has run. Without this check, an actor that began at
    // the centre would also satisfy the final one.
    EXPECT_GT(engine::Vector3::Distance(a->m_model->transform().position(), d->centerPos), 3.0f);
    playUntilIdle();
    // The handle is tested again because playback has run since, and a reference to a destroyed
    // object turns false.
    ASSERT_TRUE(a && a->m_model);
    EXPECT_LT(engine::Vector3::Distance(a->m_model->transform().position(), d->centerPos), 0.01f);
    ASSERT_TRUE(d->actionInfo);
    EXPECT_EQ(d->actionInfo->text(), "动作回调完成\n");
}

// Clearing drops actors but keeps loaded clips, so a replay has to fetch the model again and finds
// the action ready.
TEST_F(StoryboardStageTest, ClearingReleasesTheActorsAndAReplayRequestsOnlyTheirModelsAgain) {
    start();
    auto d = director();
    const std::string plot = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5001"}]}]})";
    command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    command("setStopPlay:{}");
    // Taken before the clear, which empties roleNumDic; afterwards there would be no way to reach
    // the model object and watch it go.
    auto model = d->roleNumDic.at("a");
    command("SetClearScene:{}");
    EXPECT_TRUE(d->m_roles.empty());
    EXPECT_TRUE(d->roleNumDic.empty());
    EXPECT_TRUE(d->m_anims.count("5001"));  // clips stay
    // The dictionaries are empty straight after the command, while the object's own removal is
    // checked two frames later.
    run().frames(2);
    EXPECT_FALSE(model);  // the model object is gone
    command("PlayCurPlot:{\"frame\":0}");
    // The model may still be queued or may already have arrived within the command's frame, so
    // either state counts as requested again.
    EXPECT_TRUE(d->m_rolesQue.count("a") || d->m_roles.count("a"));
    EXPECT_FALSE(d->m_animsQue.count("5001"));
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    EXPECT_TRUE(d->m_roles.count("a"));
}

}  // namespace
}  // namespace avm::storyboard_testing

namespace avm::storyboard_testing {
namespace {

class StoryboardEditPreviewTest : public StoryboardTest {};

TEST_F(StoryboardEditPreviewTest, AnEditedActionShowsAtOnceOnItsActor) {
    start();
    auto d = director();
    // An edit needs a current shot, and CreatePlot supplies shot 0 for the two commands that
    // follow.
    command("CreatePlot:{}");
    command(R"(SetCurFrameModel:{"name":"a","model":"m1001","scale":"1.0","physicalVersion":1})");
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a") > 0; }));
    auto role = d->m_roles.at("a");
    const std::string action =
        R"(SetCurFrameModelAction:{"name":"a","action":"5001","isLoop":"20","isMove":"20","birthPoint":"2","lineNo":"1"})";
    command(action);
    // The first use has to load the clip, so the test waits here; the repeat at the end is checked
    // with no wait beyond the frame that command() runs.
    ASSERT_TRUE(run().pumpUntil([&] { return role->Playing(); }));
    auto clip = role->m_animator->currentClip(0);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "5001");
    // isLoop "20" plays the clip once, so a tenth of a second past its length the actor must have
    // stopped. That also makes the restart below visible.
    run().advance(clip->length() + 0.1);
    EXPECT_FALSE(role->Playing());
    // The same action again, already loaded, restarts at once.
    command(action);
    EXPECT_TRUE(role->Playing());
}

// The prop's clip is shown when the incoming action equals lastparamaction, and the command then
// stores its own action there. The same command therefore fails to show the prop the first time
// and shows it the second.
TEST_F(StoryboardEditPreviewTest, ALoadedPropActionIsShownOnlyWhenItWasTheLastActionSet) {
    start();
    auto d = director();
    command("CreatePlot:{}");
    command(R"(SetCurFrameModel:{"name":"a","model":"m1001","scale":"1.0","physicalVersion":1})");
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("a") > 0; }));
    auto role = d->m_roles.at("a");
    // The shot's actor holds an animated prop.
    d->m_curFrame->m_roles.at(0).m_propID = "2002";
    // The prop is written straight into the shot, so readyScene() has to be called for it to be
    // loaded; the wait then sees it on the role.
    d->m_curFrame->m_roles.at(0).m_isSupportProps = 2;
    d->readyScene();
    ASSERT_TRUE(run().pumpUntil([&] { return static_cast<bool>(role->Prop); }));
    // Prop clips are filed under the action's id, apart from the body clips in m_anims. "spin" is
    // thus the prop's part of action 5001.
    d->m_propanims["5001"] = {"", engine::Engine::current().assets().add(std::make_unique<engine::AnimationClip>("spin", 2.0f))};
    // Any id other than 5001 would do: it makes the first command differ from the last action set.
    d->lastparamaction = "5002";
    const std::string action =
        R"(SetCurFrameModelAction:{"name":"a","action":"5001","isLoop":"20","isMove":"20","isSupportProps":2})";
    command(action);
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_anims.count("5001") > 0; }));
    run().frames(1);
    EXPECT_FALSE(role->m_propAnimator);  // not shown: another action was the last one
    EXPECT_EQ(d->lastparamaction, "5001");
    command(action);
    ASSERT_TRUE(role->m_propAnimator);
    EXPECT_EQ(role->m_propAnimator->currentState(0), "PropAnim");
    EXPECT_EQ(role->m_propAnimator->currentClip(0)->name(), "spin");
    // Putting the first actor back to its action plays the body clip and then the prop's.
    engine::Destroy(role->m_propAnimator);
    run().frames(1);
    ASSERT_FALSE(role->m_propAnimator);
    role->stopPlay();
    d->ResetAnim();
    EXPECT_EQ(role->m_animator->currentClip(0)->name(), "5001");
    EXPECT_TRUE(role->m_animator->enabled());
    ASSERT_TRUE(role->m_propAnimator);
    EXPECT_EQ(role->m_propAnimator->currentClip(0)->name(), "spin");
}

}  // namespace
}  // namespace avm::storyboard_testing
