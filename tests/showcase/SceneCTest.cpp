// The showcase scene end to end: set-up and roles, camera presets, actions, the AI-chat preview, the export
// without a recorder, the touch switches and the tilt of the 3D plane.
#include "tests/showcase/ShowcaseSession.h"

#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Crypto.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "showcase/GravityAnimation.h"
#include "storyboard/GifPlayer2.h"
#include "storyboard/PhotoSticker2.h"

namespace avm::showcase_testing {
namespace {

// These tests drive the scene as its host would: they send named commands with JSON records, then
// check the numbered messages that come back, the log, the requests the server saw and the state
// of the scene objects. Most start from setUpTwoRoles, which switches to the scene, sends the
// set-up record and waits for "1005" before commands follow. Loads finish some frames after a
// command, so tests pump the session until a condition holds before they read results. Timed
// behaviour is checked by advancing the session's clock by chosen amounts. The log and the message
// list add up over a test, so it is cleared or counted where one step matters.
engine::Ref<engine::Texture> planeTexture(const engine::Ref<engine::GameObject>& plane) {
    return plane->GetComponent<engine::MeshRenderer>()->material()->GetTexture("_BaseMap");
}

class SceneCTest : public ShowcaseTest {
protected:
    // Searches anew on each call, so it is useful once the scene has been started. Tests that read
    // much state call it once and keep the reference.
    engine::Ref<SceneCMainGame> game() { return engine::FindObjectOfType<SceneCMainGame>(); }

    // Both roles carry the same description, so differences between them come from the gender
    // codes: "20" gives the holder "girl", "10" gives "boy2".
    nlohmann::json setUpRecord(const std::string& businessType) {
        return {{"accessPoint", server.get().baseUrl()}, {"userToken", "sample-user-token"},
                {"businessType", businessType},          {"roleGender", "20"},
                {"roleAvatarDataJson", sampleDescription()}, {"roleGender2", "10"},
                {"roleAvatarDataJson2", sampleDescription()}};
    }
    // An AiPrestrain record with no clips and these voices (record id, file under cdn/audio/showcase/).
    nlohmann::json prestrain(const std::vector<std::pair<int, std::string>>& voices) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& [id, file] : voices)
            list.push_back({{"avatarAiChatRecordId", id}, {"voiceUrl", url("audio/showcase/" + file)}});
        // Both lists travel as JSON text inside the JSON record, so the array is dumped to a
        // string first; a nested array would be another type of value.
        return {{"aiActionJson", "[]"}, {"audioJson", list.dump()}};
    }
    // Scene C with the girl as main role and the boy as second role, loaded.
    void setUpTwoRoles(const std::string& businessType) {
        startScene("SwitchSceneC", "1004");
        send("SetBusinessSceneC", setUpRecord(businessType));
        // ASSERT_TRUE compiles in void functions, so this helper cannot hand back the component;
        // tests fetch it with game() afterwards.
        ASSERT_TRUE(waitFor("1005"));
        session().frames(2);
    }
};

TEST_F(SceneCTest, SetUpLoadsBothRolesThenReportsOnceAndBringsTheMainRoleForward) {
    setUpTwoRoles("10");
    auto g = game();
    ASSERT_TRUE(g);
    EXPECT_EQ(session().withId("1005").size(), 1u);
    EXPECT_EQ(session().withId("1005")[0].value("data", "x"), "");
    EXPECT_FALSE(g->loadingModel) << "the placeholder is gone";
    ASSERT_TRUE(g->main.model && g->second.model);
    EXPECT_EQ(g->main.holder()->name(), "girl");
    EXPECT_EQ(g->second.holder()->name(), "boy2");
    // A boy as second role puts the main role 0.06 lower; the second role stays parked.
    EXPECT_TRUE(near(g->main.model->transform().localPosition(), {0, -0.06f, 0}));
    // Parked means moved to height 100. Tests here recognise a role that is out of view by this
    // position, not by an inactive object.
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));
    EXPECT_EQ(bodyClip(*g->main.avatar), "Idel_SceneC_girl");
    EXPECT_EQ(bodyClip(*g->second.avatar), "Idel_SceneC_boy");
    // The object-store configuration goes without the user token; the pool fetches the placeholder first, then
    // the main role's body, then the second role's.
    bool ossAsked = false;
    std::vector<std::string> bodies;
    for (const auto& r : server->requests()) {
        if (r.path.ends_with("/open/v1.8.2/getOssConfig")) ossAsked = !r.hasToken;
        // The stored file name contains the middle 16 of the 32 MD5 digits, characters 8 to 23.
        // The leading slash makes the match cover the whole last part of the path. Bundles are
        // collected in request order, so the comparison below also catches a repeated download.
        for (const char* bundle : {"clothes_initial_girl_loading.r", "clothes_initial_girl.r", "clothes_initial_boy.r"})
            if (r.path.ends_with("/" + engine::md5Hex(bundle).substr(8, 16))) bodies.push_back(bundle);
    }
    EXPECT_TRUE(ossAsked);
    EXPECT_EQ(bodies, (std::vector<std::string>{"clothes_initial_girl_loading.r", "clothes_initial_girl.r",
                                                "clothes_initial_boy.r"}));
}

// Business type "20": the object-store configuration is asked for, and the pool loads the placeholder and the
// bodies one at a time (main, then second); every role stays parked and plays the idle clip. (The configuration
// request runs beside the loads, so the server may see it after the first of them.)
TEST_F(SceneCTest, SetUpAsksInOrderAndLeavesEveryRoleParkedInBusinessTypeTwenty) {
    startScene("SwitchSceneC", "1004");
    EXPECT_EQ(session().withId("1004").size(), 1u);
    // Drops the requests made while the scene started, so the positions compared below belong to
    // the set-up.
    server->clearRequests();
    send("SetBusinessSceneC", setUpRecord("20"));
    ASSERT_TRUE(waitFor("1005"));
    session().frames(2);
    std::vector<std::string> paths;
    for (const auto& r : server->requests()) paths.push_back(r.path);
    // Gives the index of the first request whose path ends with the suffix. A missing one is
    // reported here and yields the size of the list, so the test can run on to its other checks.
    auto at = [&](const std::string& suffix) {
        auto it = std::find_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.ends_with(suffix); });
        EXPECT_NE(it, paths.end()) << suffix;
        return it - paths.begin();
    };
    at("/open/v1.8.2/getOssConfig");
    const auto placeholder = at(storedName("clothes_initial_girl_loading.r")),
               girl = at(storedName("clothes_initial_girl.r")), boy = at(storedName("clothes_initial_boy.r"));
    EXPECT_LT(placeholder, girl);
    EXPECT_LT(girl, boy);

    auto g = game();
    EXPECT_EQ(session().withId("1005").size(), 1u);
    EXPECT_FALSE(g->loadingModel);
    EXPECT_EQ(g->main.holder()->name(), "girl");
    EXPECT_EQ(g->second.holder()->name(), "boy2");
    // This reads the model, not its holder: in business type "10" the model sits just 0.06 below
    // its holder, while here the model itself has been moved up to 100.
    EXPECT_TRUE(near(g->main.model->transform().position(), {0, 100, 0})) << "the main model itself is parked";
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));
    EXPECT_EQ(bodyClip(*g->main.avatar), "Idel_SceneC_girl");
    EXPECT_EQ(bodyClip(*g->second.avatar), "Idel_SceneC_boy");
}

TEST_F(SceneCTest, ReplacementsArriveParkedWithTheirMessagesAndABadDescriptionFailsTheHandler) {
    setUpTwoRoles("20");
    // The reference turns false once its object is destroyed, so the check below shows that the
    // replaced model is gone and not merely detached.
    auto oldSecond = game()->second.model;
    send("ChangeAvatarModel2", {{"roleGender", "20"}, {"roleAvatarDataJson", sampleDescription()}});
    send("ChangeAvatarModelNPC", {{"roleGender", "10"}, {"roleAvatarDataJson", sampleDescription()}});
    // The two replacements were sent back to back, and each answers with its own message: "1307"
    // for the second role, "1310" for the NPC.
    ASSERT_TRUE(waitFor("1307"));
    ASSERT_TRUE(waitFor("1310"));
    session().frames(2);
    auto g = game();
    EXPECT_FALSE(oldSecond);
    EXPECT_EQ(g->second.holder()->name(), "girl2");
    EXPECT_EQ(g->npc.holder()->name(), "boyNPC");
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));

    // The success line of an earlier command must not be left in the log, as the next check is
    // that no such line appears.
    log.clear();
    send("ChangeAvatarModel", {{"roleGender", "20"}, {"roleAvatarDataJson", "{not json"}});
    EXPECT_FALSE(log.contains("ChangeAvatarModel  执行成功")) << "a handler that raises fails";
}

TEST_F(SceneCTest, CameraPresetsReadBackAsSixNumbersAndABadTextSetsNothing) {
    setUpTwoRoles("30");
    send("GetCameraPos", nlohmann::json::object());
    // Each request adds one answer to the message list, so back() picks the newest. This first one
    // shows the preset in force after a set-up with business type "30".
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.8;3.38;10;180;0");
    send("SetCameraPos", {{"cameraString", "0;1.49;3.9;8;-180;0"}});
    send("GetCameraPos", nlohmann::json::object());
    // The fifth number went in as -180 and comes back as 180: the same turn written differently,
    // so callers should not compare the text they sent with the text they get.
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.49;3.9;8;180;0");
    log.clear();
    send("SetCameraPos", {{"cameraString", "1;2;3"}});
    EXPECT_FALSE(log.contains("SetCameraPos  执行成功")) << "a handler that raises fails";
    // Reading back after the refused text shows that none of its three numbers was applied; the
    // earlier preset is still complete.
    send("GetCameraPos", nlohmann::json::object());
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.49;3.9;8;180;0");
}

// fitPicture is static and needs no scene, so this is a plain TEST. It scales both sides alike
// until the picture fills a frame of 0.54 by 0.96, letting the longer side stick out.
TEST(SceneCFit, PicturesCoverTheNineBySixteenFrame) {
    struct Case {
        int w, h;
        float x, z;
    };
    // The square needs 0.96 to fill the height, so its width is 0.96 too. 1000x2000 is narrower
    // than 9:16, so the width is held at 0.54 and the height becomes 0.54 * 2 = 1.08. For
    // 2000x1000 the height is held at 0.96 and the width becomes 1.92.
    for (const Case& c : {Case{1080, 1920, 0.54f, 0.96f}, Case{1000, 1000, 0.96f, 0.96f},
                          Case{1000, 2000, 0.54f, 1.08f}, Case{900, 1600, 0.54f, 0.96f}, Case{2000, 1000, 1.92f, 0.96f}}) {
        auto [x, z] = SceneCMainGame::fitPicture(c.w, c.h);
        EXPECT_NEAR(x, c.x, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(z, c.z, 1e-4) << c.w << "x" << c.h;
    }
}

TEST_F(SceneCTest, ABackgroundPictureIsFittedAndAVideoUrlGoesToTheVideoPlane) {
    startScene("SwitchSceneC", "1004");
    auto record = setUpRecord("20");
    // The set-up record's sceneType carries the picture's address here. The extra field is why
    // this test sends the record itself and does not call setUpTwoRoles.
    record["sceneType"] = url("images/showcase/bg_1000x2000.png");
    send("SetBusinessSceneC", record);
    ASSERT_TRUE(waitFor("1005"));
    auto g = game();
    // "1005" does not promise that the picture is there, so wait for its size. The height 1.08
    // belongs to a 1000x2000 picture.
    ASSERT_TRUE(session().pumpUntil([&] { return std::abs(g->sceneImageHeight - 1.08f) < 1e-4f; }));
    EXPECT_TRUE(near(g->ScenePlane->transform().localScale(), {0.54f, 1, 1.08f}));
    // The picture stands as a wall behind the characters: the top corner of the view shows it, not the sky.
    auto camera = g->mainCameraObject->GetComponent<engine::Camera>();
    const auto shot = engine::ScreenCapture::capture(*camera, 54, 96);
    // Four bytes per pixel: row 90 of 96, column 3, starts at byte (90 * 54 + 3) * 4 = 19452. As
    // rows run upwards, that is near the top left. Byte 2 is blue, the channel compared with the
    // sky colour.
    const auto* corner = shot->rawData().data() + (90 * 54 + 3) * 4;  // bottom row first
    EXPECT_NE(corner[2], static_cast<std::uint8_t>(std::lround(camera->backgroundColor.z * 255)));

    send("SetPreview", {{"sceneUrl", url("images/showcase/bg_1080x1920.png")}, {"isCameraMove", "1"}});
    // With a camera move the plane is enlarged by 1.3 so that its edges stay out of view: 0.54 *
    // 1.3 = 0.702 wide and 0.96 * 1.3 = 1.248 high.
    ASSERT_TRUE(session().pumpUntil([&] { return std::abs(g->ScenePlane->transform().localScale().x - 0.702f) < 1e-4f; }));
    EXPECT_NEAR(g->ScenePlane->transform().localScale().z, 1.248f, 1e-4);
}

TEST_F(SceneCTest, SetPreviewPlaysAGifBackgroundShowsTheWeatherAndAPictureSticker) {
    setUpTwoRoles("20");
    auto g = game();
    send("ChangeRoleModel", {{"roleId", "1"}});
    send("SetPreview", {{"backGroundId", "5001"}, {"weatherEffectId", "7"}, {"photoId", "6001"}, {"photoType", "PNG"}});
    // Three separate loads may finish in any order, so wait for all of them. GIFs are cached under
    // the id with ".gif", pictures under the bare id.
    ASSERT_TRUE(session().pumpUntil([&] { return g->m_gifs.count("5001.gif") && g->weatherEffect && g->m_sprites.count("6001"); }));
    session().frames(2);
    EXPECT_TRUE(g->ScenePlaneGif->activeSelf());
    EXPECT_FALSE(g->ScenePlane->activeSelf());
    auto player = g->ScenePlaneGif->GetComponent<GifPlayer2>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->m_gifTextureList.size(), g->m_gifs["5001.gif"].size());
    // With a single frame the index would never change, and the wait below could not succeed.
    EXPECT_GE(player->m_gifTextureList.size(), 2u);
    // Each frame stands for its own delay: from the moment one is shown, the next follows after that delay.
    const int before = player->m_gifTextureIndex;
    // Waiting for a change puts the test at the start of a frame's display time; at an arbitrary
    // moment part of the delay would already be used up.
    ASSERT_TRUE(session().pumpUntil([&] { return player->m_gifTextureIndex != before; }));
    const int shown = player->m_gifTextureIndex;
    const double delay = player->m_gifTextureList[static_cast<size_t>(shown)].m_delaySec;
    // The two steps below land 0.07 s before and 0.03 s after the switch. For a delay of 0.2 s
    // that is 0.13 s and 0.23 s. The bound keeps the first step positive.
    ASSERT_GT(delay, 0.1);
    session().advance(delay - 0.07);
    EXPECT_EQ(player->m_gifTextureIndex, shown);
    session().advance(0.1);
    EXPECT_EQ(player->m_gifTextureIndex, (shown + 1) % static_cast<int>(player->m_gifTextureList.size()));
    EXPECT_TRUE(g->weatherEffect->findDescendant("rain"));
    ASSERT_TRUE(g->Sticker_png);
    EXPECT_TRUE(g->Sticker_png->activeSelf());

    // The same GIF as a sticker comes from the cache; "0" hides both stickers and "0" the weather.
    send("SetPhoto", {{"photoId", "5001"}, {"photoType", "GIF"}});
    EXPECT_FALSE(g->Sticker_png->activeSelf());
    // There is no pumping between the command and this check: a cached GIF has to be in the player
    // when send returns.
    EXPECT_EQ(g->Sticker_gif->GetComponent<GifPlayer2>()->m_gifTextureList.size(), g->m_gifs["5001.gif"].size());
    send("SetPreview", {{"photoId", "0"}, {"photoType", "PNG"}, {"weatherEffectId", "0"}});
    EXPECT_FALSE(g->Sticker_gif->activeSelf());
    EXPECT_FALSE(g->weatherEffect->activeSelf());
    log.clear();
    send("SetWeatherEffect", {{"weatherEffectId", ""}});
    EXPECT_TRUE(log.contains("SetWeatherEffect  执行失败"));

    // A profile bundle from the second site, then the built-in one for "0".
    auto volume = g->mainCameraObject->GetComponent<engine::PostProcessVolume>();
    send("SetPreview", {{"profileId", "Profile_warm"}});
    // The volume may have no profile while the bundle loads, so the pointer is tested before its
    // name is read. The built-in profile below needs no wait.
    ASSERT_TRUE(session().pumpUntil([&] { return volume->profile && volume->profile->name() == "Profile_warm"; }));
    send("SetPreview", {{"profileId", "0"}});
    ASSERT_TRUE(volume->profile);
    EXPECT_EQ(volume->profile->name(), "Profile");
}

TEST_F(SceneCTest, AnActionResetsSixSecondsAfterTheLatestOneInBusinessTypeTen) {
    setUpTwoRoles("10");
    auto g = game();
    send("SceneCPlayAction", {{"actionId", "12"}, {"positionX", 0.5}, {"rotationY", 90}});
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*g->main.avatar) == "12"; }));
    EXPECT_TRUE(near(g->main.holder()->transform().localPosition(), {0.5f, 0, 0}));
    // Counting from the first action, the second comes at about 4 s and moves the reset to about
    // 10 s. The checks at 7 s and 10.5 s lie on either side of it; a reset left over from the
    // first action would show at 7 s.
    session().advance(4);
    send("SceneCPlayAction", {{"actionId", "12"}, {"emojiId", "3"}});
    session().advance(3);  // 7 s after the first: its reset does not cut the second action short
    EXPECT_EQ(bodyClip(*g->main.avatar), "12");
    session().advance(3.5);
    EXPECT_EQ(bodyClip(*g->main.avatar), "Idel_SceneC_girl");

    log.clear();
    send("SceneCPlayAction", {{"emojiId", "x"}});
    EXPECT_FALSE(log.contains("SceneCPlayAction  执行成功")) << "a handler that raises fails";
}

TEST_F(SceneCTest, RoleChoiceTablesShowOneRoleAndParkTheOthers) {
    setUpTwoRoles("20");
    auto g = game();
    // PlayMultipleAction2 "3" shows the second role and makes it current.
    send("PlayMultipleAction2", {{"playActionRole", "3"}});
    // RoleType has its own numbering, "1" for the main role and "2" for the second, and must not
    // be mixed up with the "3" sent as playActionRole.
    EXPECT_EQ(g->RoleType, "2");
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(near(g->main.holder()->transform().position(), {0, 100, 0}));
    // PlayMultipleAction3 "2" parks every role and keeps the current one.
    send("PlayMultipleAction3", {{"playActionRole", "2"}});
    EXPECT_EQ(g->RoleType, "2");
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));
    // PlayWorldAction "0" shows the main role with its model at the origin; the second role is not touched.
    send("PlayWorldAction", {{"playActionRole", "0"}});
    EXPECT_EQ(g->RoleType, "1");
    // A world position takes in both holder and model, so an offset left on either one would show
    // here.
    EXPECT_TRUE(near(g->main.model->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));

    g->second.model->transform().setLocalEulerAngles({0, 180, 0});
    send("GetRoleEulerAnglesY2", nlohmann::json::object());
    // The reply joins the two yaw angles with the main role first: 0 for it, and the 180 just set
    // on the second role's model.
    EXPECT_EQ(dataTexts(session(), "1308").back(), "0;180");
}

TEST_F(SceneCTest, AiPreviewTypesTheLineOnTheClockAndPlaysThePreloadedVoice) {
    setUpTwoRoles("30");
    auto g = game();
    send("AiPrestrain", {{"aiActionJson", "[]"},
                         {"audioJson", nlohmann::json::array({{{"avatarAiChatRecordId", 42},
                                                               {"voiceUrl", url("audio/showcase/voice_42.wav")}}})
                                           .dump()}});
    ASSERT_TRUE(waitFor("1304"));
    // Three more seconds give a repeated report time to turn up before the messages are counted.
    session().advance(3);
    EXPECT_EQ(session().withId("1304").size(), 1u);
    ASSERT_TRUE(g->AllAudioClip.count("42"));

    auto text = g->ChatContent->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    // The coloured name and the line break stand there from the start; the typing applies to the
    // chat text alone.
    const std::string header = "<color=#FB4E4A><size=32>Ta:</size></color>\n";
    send("AiPreview", {{"chatContent", "你好"}, {"chatContentRoleType", 2}, {"chatContentTaName", "Ta"},
                       {"avatarAiChatRecordId", "42"}, {"contentTime", "2500"}});
    EXPECT_TRUE(g->ChatContent->activeSelf());
    // One character shows by 0.09 s and the second by 0.17 s. Each of them takes three bytes in
    // UTF-8, so the typing has to step by characters; stepping by bytes would show broken text.
    session().advance(0.09);
    EXPECT_EQ(text->text(), header + "你");
    session().advance(0.08);
    EXPECT_EQ(text->text(), header + "你好");
    auto source = g->mainCameraObject->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    // It is the same clip object as in the cache, so the preloaded voice was played and not a
    // fresh download.
    EXPECT_EQ(source->clip(), g->AllAudioClip["42"]);
    EXPECT_EQ(source->playCount(), 1);
    // That makes 3.67 s since the line began, past its contentTime of 2500 ms and past the
    // following beat, on which the rhythm stops itself.
    session().advance(3.5);
    EXPECT_FALSE(g->IsInvoking("speakingRhythm"));
}

TEST_F(SceneCTest, ExportWithoutARecordingIsLoggedAndSendsNoPath) {
    setUpTwoRoles("30");
    // No StartAiVideo was sent, so there is nothing to finish. The command has to end in a log
    // line, not in a "1306" message.
    send("ExportAiVideo", nlohmann::json::object());
    EXPECT_TRUE(log.contains("StopExportVideo error msg->"));
    EXPECT_FALSE(session().has("1306"));
    EXPECT_FALSE(game()->RawImageObj->activeSelf());
}

TEST_F(SceneCTest, TheTapEffectMapsOntoTheReferenceCanvasAndTheDragTiltsWithinLimits) {
    setUpTwoRoles("30");
    auto g = game();
    // On a screen 720 wide, positions grow by 1080 / 720 = 1.5 on the way to the canvas: 360
    // becomes 540 and 640 becomes 960.
    engine::Screen::setSize(720, 1280);
    g->PlayClickEffeect({360, 640});
    auto rect = g->ClickEffeectTrs->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().x, 540, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 960, 1e-3);
    // The size is static state of the engine, so it is put back before the drag checks and for
    // tests that run later in the same process.
    engine::Screen::setSize(1080, 1920);

    send("SetParameter", {{"isPlayClickEffeect", 1}, {"isGravity", 1}, {"isPointerUp", 1}, {"isOnDrag", 0}});
    auto gravity = g->ScenePlane3D->GetComponent<GravityAnimation>();
    ASSERT_TRUE(gravity && gravity->enabled());
    EXPECT_EQ(g->main.avatar->isOnDrag, 0);
    engine::PointerEventData e;
    // A drag must begin before it moves, since the start takes over the plane's present angles and
    // OnDrag adds to them.
    gravity->OnBeginDrag(e);
    e.delta = {100, 30};
    gravity->OnDrag(e);
    EXPECT_FLOAT_EQ(gravity->RotationY, -10);
    EXPECT_FLOAT_EQ(gravity->RotationX, 1);
    // Far more movement than the range allows, so both angles stop at their limits: 120 for the
    // yaw and -45 for the pitch.
    e.delta = {-5000, -5000};
    gravity->OnDrag(e);
    EXPECT_FLOAT_EQ(gravity->RotationY, 120);
    EXPECT_FLOAT_EQ(gravity->RotationX, -45);
    gravity->OnEndDrag(e);
    // A drag that begins with the pitch below zero starts from that pitch, not from the upper limit.
    gravity->gO->transform().setLocalEulerAngles({-20, 180, 0});
    gravity->OnBeginDrag(e);
    // A pitch of -20 can also be written as 340, which the upper limit would cut off. The result
    // of -28 shows that the signed angle was used.
    EXPECT_NEAR(gravity->RotationX, -28, 1e-3);
    // Two drags were begun and one was ended, and the messages match: "1302" for each start and
    // "1303" for the end.
    EXPECT_EQ(session().withId("1302").size(), 2u);
    EXPECT_EQ(session().withId("1303").size(), 1u);
}

TEST_F(SceneCTest, ThreeDBackgroundsDissolveFromTheOldPictureOverFourSeconds) {
    setUpTwoRoles("30");
    auto g = game();
    send("ChangeScenes", {{"sceneUrl", url("images/showcase/bg_1000x1000.png")}, {"scenePictureType", "3d"}});
    // The plane must be visible and have its picture before the texture is remembered; it is the
    // reference for the overlay check below.
    ASSERT_TRUE(session().pumpUntil([&] { return g->ScenePlane3D->activeSelf() && bool(planeTexture(g->ScenePlane3D)); }));
    auto first = planeTexture(g->ScenePlane3D);
    EXPECT_FALSE(g->ScenePlane->activeSelf());
    session().advance(4.5);  // the first picture's own dissolve is over
    send("ChangeScenes", {{"sceneUrl", url("images/showcase/bg_1080x1920.png")}, {"scenePictureType", "3d"}});
    auto overlay = g->ScenePlane3DLoading->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_TRUE(g->ScenePlane3DLoading->activeSelf());
    EXPECT_EQ(overlay->GetTexture("_BaseMap"), first) << "the old picture dissolves away";
    // The overlay covers the plane with the old picture while the new one loads, and the new one
    // is put beneath it. The times below count from this change.
    ASSERT_TRUE(session().pumpUntil([&] { return planeTexture(g->ScenePlane3D) != first; }));
    session().advance(2);
    // The value falls to -10 over the four seconds. After two of them it must lie strictly between
    // the ends, and after 4.2 s it rests at -10 with the overlay hidden.
    const float halfway = overlay->GetFloat("_ObjectLow");
    EXPECT_LT(halfway, 10);
    EXPECT_GT(halfway, -10);
    EXPECT_EQ(halfway, std::round(halfway)) << "whole numbers";
    EXPECT_TRUE(g->ScenePlane3DLoading->activeSelf());
    session().advance(2.2);
    EXPECT_EQ(overlay->GetFloat("_ObjectLow"), -10);
    EXPECT_FALSE(g->ScenePlane3DLoading->activeSelf());
}

TEST_F(SceneCTest, BothRolesStartTheirActionsInTheSameFrame) {
    setUpTwoRoles("20");
    auto g = game();
    send("PlayMultipleAction", {{"role1ActionId", "12"}, {"role2ActionId", "12"}, {"role2positionX", 0.6}});
    // The wait ends as soon as either role plays the clip. If the other started even one frame
    // later, one of the two checks below would fail.
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*g->main.avatar) == "12" || bodyClip(*g->second.avatar) == "12"; }));
    EXPECT_EQ(bodyClip(*g->main.avatar), "12");
    EXPECT_EQ(bodyClip(*g->second.avatar), "12");
}

TEST_F(SceneCTest, APrestrainLoadsItsClipsAndVoicesAndReportsOnce) {
    setUpTwoRoles("30");
    auto g = game();
    auto record = prestrain({{42, "voice_42.wav"}});
    record["aiActionJson"] = R"([{"actionId":"12"},{"actionId":""},{"actionId":"2"}])";
    send("AiPrestrain", record);
    ASSERT_TRUE(waitFor("1304"));
    session().advance(3);
    EXPECT_EQ(session().withId("1304").size(), 1u);
    // Clips are kept under the role's body name and the action id, as in "girl_12". Both the key
    // and its value are checked, since a key alone does not prove that a clip was loaded.
    EXPECT_TRUE(g->AllAnimationClip().count("girl_12") && g->AllAnimationClip()["girl_12"]);
    EXPECT_TRUE(g->AllAnimationClip().count("girl_2") && g->AllAnimationClip()["girl_2"]);
    EXPECT_TRUE(g->AllAudioClip.count("42"));
    // Everything cached: the next one reports at once.
    record["audioJson"] = "";
    send("AiPrestrain", record);
    EXPECT_EQ(session().withId("1304").size(), 2u);
}

TEST_F(SceneCTest, ReplacementsSentDuringSetUpEachArriveAndTheSetUpStillCompletes) {
    startScene("SwitchSceneC", "1004");
    send("SetBusinessSceneC", setUpRecord("30"));
    // Sent with no wait for "1005", so these replacements overlap the loads of the set-up. Each
    // must still be answered exactly once.
    send("ChangeAvatarModel2", {{"roleGender", "20"}, {"roleAvatarDataJson", sampleDescription()}});
    send("ChangeAvatarModelNPC", {{"roleGender", "10"}, {"roleAvatarDataJson", sampleDescription()}});
    ASSERT_TRUE(waitFor("1005"));
    ASSERT_TRUE(waitFor("1307"));
    ASSERT_TRUE(waitFor("1310"));
    session().advance(1);
    EXPECT_EQ(session().withId("1005").size(), 1u);
    EXPECT_EQ(session().withId("1307").size(), 1u);
    EXPECT_EQ(session().withId("1310").size(), 1u);
    auto g = game();
    EXPECT_FALSE(g->loadingModel) << "the placeholder is gone";
    // The set-up record asks for a boy as second role, yet the replacement sent later has the last
    // word: the holder is "girl2", not "boy2".
    EXPECT_EQ(g->second.holder()->name(), "girl2");
    EXPECT_EQ(g->npc.holder()->name(), "boyNPC");
}

TEST_F(SceneCTest, AMainRoleReplacementTakesTheTapsEvenWhileTheSecondRoleIsCurrent) {
    setUpTwoRoles("30");
    auto g = game();
    send("PlayMultipleAction2", {{"playActionRole", "3"}});
    ASSERT_EQ(g->RoleType, "2");
    auto oldMain = g->main.model;
    send("ChangeAvatarModel", {{"roleGender", "10"}, {"roleAvatarDataJson", sampleDescription()}});
    ASSERT_TRUE(waitFor("1301"));
    session().frames(2);
    EXPECT_FALSE(oldMain);
    ASSERT_TRUE(g->main.avatar);
    // PointerType is optional, and an unset one compares unequal to "1". The second role therefore
    // passes the next check whether it has no value or a different one.
    EXPECT_EQ(g->main.avatar->PointerType, std::optional<std::string>("1"));
    EXPECT_NE(g->second.avatar->PointerType, std::optional<std::string>("1"));
    // The new main role is a boy, but the holder keeps its name. The second role differs here: its
    // holder does change name on a replacement.
    EXPECT_EQ(g->main.holder()->name(), "girl") << "the old holder stays";
}

TEST_F(SceneCTest, AVoiceThatFailsIsCountedButNotKeptAndTheLineFallsBackToItsAddress) {
    setUpTwoRoles("30");
    auto g = game();
    send("AiPrestrain", prestrain({{42, "voice_42.wav"}, {43, "missing.wav"}}));
    // The report still comes although one of the two files is missing. A failed load has to count
    // as finished, or the prestrain would wait for ever.
    ASSERT_TRUE(waitFor("1304"));
    session().advance(3);
    EXPECT_EQ(session().withId("1304").size(), 1u);
    EXPECT_TRUE(g->AllAudioClip.count("42"));
    EXPECT_FALSE(g->AllAudioClip.count("43"));

    auto source = g->mainCameraObject->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    // Earlier plays are taken as the baseline, so the checks below measure what each of the two
    // previews adds.
    const int played = source->playCount();
    send("AiPreview", {{"avatarAiChatRecordId", "43"}});
    session().advance(0.5);
    EXPECT_EQ(source->playCount(), played) << "nothing to play";
    send("AiPreview", {{"avatarAiChatRecordId", "43"}, {"audioChatUrl", url("audio/showcase/voice_42.wav")}});
    ASSERT_TRUE(session().pumpUntil([&] { return source->playCount() == played + 1; }));
    ASSERT_TRUE(source->clip());
    EXPECT_NE(source->clip(), g->AllAudioClip["42"]) << "downloaded anew, not the cached voice";
    EXPECT_GT(source->clip()->length(), 0);
}

TEST_F(SceneCTest, ALaterPrestrainReplacesTheEarlierOneAndOnlyItReports) {
    setUpTwoRoles("30");
    auto g = game();
    // The three records name the same file, so the record ids alone tell which prestrain filled
    // the cache.
    send("AiPrestrain", prestrain({{1, "voice_42.wav"}, {2, "voice_42.wav"}}));
    send("AiPrestrain", prestrain({{3, "voice_42.wav"}}));
    ASSERT_TRUE(waitFor("1304"));
    session().advance(5);
    EXPECT_EQ(session().withId("1304").size(), 1u);
    EXPECT_TRUE(g->AllAudioClip.count("3"));
    // Loads of the replaced prestrain must not be counted for the new one. At the end nothing is
    // outstanding and the repeated check has stopped.
    EXPECT_EQ(g->loadAudioNumber, 0);
    EXPECT_FALSE(g->IsInvoking("prestrainCheck"));
}

TEST_F(SceneCTest, ANewLineRestartsTheSpeakingRhythmInsteadOfAddingOne) {
    setUpTwoRoles("30");
    auto g = game();
    send("AiPreview", {{"chatContent", "你好"}, {"chatContentRoleType", 1}, {"contentTime", "3000"}});
    session().advance(0.5);
    send("AiPreview", {{"chatContent", "再见"}, {"chatContentRoleType", 1}, {"contentTime", "2000"}});
    // One rhythm: speaks now and a second later, so 1.5 s on it has used up its two seconds but still runs.
    session().advance(1.5);
    // The 2000 ms of the second line count down by one second a beat: 2 to 1 at once, 1 to 0 a
    // second later. A rhythm left from the first line would have lowered the value further.
    EXPECT_NEAR(g->texChatContentRoleType, 0, 1e-4);
    EXPECT_TRUE(g->IsInvoking("speakingRhythm"));
    // Now 2.1 s after the second line: the beat at 2 s finds no time left and ends the rhythm.
    session().advance(0.6);
    EXPECT_FALSE(g->IsInvoking("speakingRhythm"));
}

TEST_F(SceneCTest, ACameraMoveEndsWhereTheCameraTouchesATriggerZone) {
    setUpTwoRoles("30");
    auto g = game();
    send("AiPreview", {{"cameraType", "1"}});
    auto animator = g->mainCameraObject->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator && animator->enabled());
    EXPECT_NEAR(g->ScenePlane->transform().localScale().x, g->sceneImageWidth * 1.3f, 1e-4);

    auto zone = engine::GameObject::Create("zone")->AddComponent<engine::BoxCollider>();
    // With its centre at 5 and a size of 2, the zone reaches from 4 to 6 on each axis, so the
    // camera moved to x = 5.5 below is inside it.
    zone->transform().setPosition({5, 5, 5});
    zone->setSize({2, 2, 2});
    zone->setIsTrigger(true);
    // These frames show that a zone existing elsewhere does not stop the move; it takes the camera
    // touching it.
    session().frames(3);
    EXPECT_TRUE(animator->enabled()) << "not in the zone yet";
    g->mainCameraObject->transform().setPosition({5.5f, 5, 5});
    session().frames(2);
    EXPECT_FALSE(animator->enabled());
    EXPECT_TRUE(near(g->mainCameraObject->transform().position(), {5.5f, 5, 5})) << "the camera stays";

    send("RestoreCameraPos", nlohmann::json::object());
    // The move had enlarged the plane by 1.3; restoring the camera also brings the plane back to
    // the fitted width.
    EXPECT_NEAR(g->ScenePlane->transform().localScale().x, g->sceneImageWidth, 1e-4);
}

// A GIF that failed to load is not left waiting, so it loads when asked for again; then one GIF asked for by the
// sticker and the background in one command serves both: the background's request for the key the sticker is
// loading waits with it instead of being dropped.
TEST_F(SceneCTest, AFailedGifLoadsWhenAskedAgainAndOneLoadServesEveryoneWaitingForItsKey) {
    setUpTwoRoles("20");
    auto g = game();
    send("ChangeRoleModel", {{"roleId", "1"}});
    // Without the download screen's retry button the pool reports a failed bundle to every requester.
    Singleton<PoolManger>::Instance()->ShowDownFileUI = false;
    server->injectFault(storedName("gif_5001.gif.r"), tools::Fault::Status404);
    send("SetPhoto", {{"photoId", "5001"}, {"photoType", "GIF"}});
    // Waiting for the log line makes sure the failure has been handled before the fault is lifted;
    // otherwise the second request could join the load that is still failing.
    ASSERT_TRUE(session().pumpUntil([&] { return log.contains("CreateGif ==>  GetTextureList failed"); }));
    server->clearFaults();
    // The sticker and the background name the same GIF, so both wait for one cache key,
    // "5001.gif", and both players must end up with all its frames.
    send("SetPreview", {{"photoId", "5001"}, {"photoType", "GIF"}, {"backGroundId", "5001"}});
    ASSERT_TRUE(session().pumpUntil([&] { return g->m_gifs.count("5001.gif") != 0; }));
    session().frames(2);
    const size_t frames = g->m_gifs["5001.gif"].size();
    EXPECT_EQ(g->Sticker_gif->GetComponent<GifPlayer2>()->m_gifTextureList.size(), frames);
    EXPECT_EQ(g->ScenePlaneGif->GetComponent<GifPlayer2>()->m_gifTextureList.size(), frames)
        << "the background waits with the sticker for the same key";
}

TEST_F(SceneCTest, APictureStickerFloatsBeforeTheHeadAndIsDrawn) {
    setUpTwoRoles("30");
    auto g = game();
    auto camera = g->mainCameraObject->GetComponent<engine::Camera>();
    const auto before = engine::ScreenCapture::capture(*camera, 108, 192);
    send("SetPhoto", {{"photoId", "6001"}, {"photoType", "PNG"}});
    // Sent twice on purpose: the second request meets the first one's load under way. Once the
    // picture is cached, no waiting entry for the key may remain.
    send("SetPhoto", {{"photoId", "6001"}, {"photoType", "PNG"}});
    ASSERT_TRUE(session().pumpUntil([&] { return g->m_sprites.count("6001") != 0; }));
    session().frames(2);
    EXPECT_EQ(g->m_pngQue.count("6001"), 0u);
    ASSERT_TRUE(g->Sticker_png && g->m_pngPlayer);
    auto material = g->Sticker_png->GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(material->mainTexture(), g->m_sprites["6001"]->texture());
    EXPECT_EQ(material->renderQueue(), 4000);
    // A fifth of the way from the head towards the camera.
    auto head = g->main.model->transform().Find("Root_M/Spine1_M/Chest_M/Neck_M/Head_M");
    ASSERT_TRUE(head);
    const auto h = head->position(), c = g->mainCameraObject->transform().position();
    // Works on each axis: with the head at z = 0 and the camera at z = 3.38, the sticker would
    // stand at z = 0.676.
    EXPECT_TRUE(near(g->Sticker_png->transform().position(), h + (c - h) * 0.2f));
    const auto after = engine::ScreenCapture::capture(*camera, 108, 192);
    // Both captures are 108 by 192, so the three-iterator form of std::equal stays within the
    // second picture. A single differing byte is enough.
    EXPECT_FALSE(std::equal(before->rawData().begin(), before->rawData().end(), after->rawData().begin()))
        << "the sticker shows in the camera's picture";
}

}  // namespace
}  // namespace avm::showcase_testing
