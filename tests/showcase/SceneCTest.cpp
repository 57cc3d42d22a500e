// The showcase scene end to end: set-up and roles, camera presets, actions, the AI-chat preview, the export
// without a recorder, the touch switches and the tilt of the 3D plane.
#include "tests/showcase/ShowcaseSession.h"

#include "avatar/AvatarModel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "showcase/GravityAnimation.h"
#include "storyboard/GifPlayer2.h"

namespace avm::showcase_testing {
namespace {

class SceneCTest : public ShowcaseTest {
protected:
    engine::Ref<SceneCMainGame> game() { return engine::FindObjectOfType<SceneCMainGame>(); }

    nlohmann::json setUpRecord(const std::string& businessType) {
        return {{"accessPoint", server.get().baseUrl()}, {"userToken", "sample-user-token"},
                {"businessType", businessType},          {"roleGender", "20"},
                {"roleAvatarDataJson", sampleDescription()}, {"roleGender2", "10"},
                {"roleAvatarDataJson2", sampleDescription()}};
    }
    // Scene C with the girl as main role and the boy as second role, loaded.
    void setUpTwoRoles(const std::string& businessType) {
        startScene("SwitchSceneC", "1004");
        send("SetBusinessSceneC", setUpRecord(businessType));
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
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));
    EXPECT_EQ(bodyClip(*g->main.avatar), "Idel_SceneC_girl");
    EXPECT_EQ(bodyClip(*g->second.avatar), "Idel_SceneC_boy");
    // The object-store configuration goes without the user token.
    bool ossAsked = false;
    for (const auto& r : server->requests())
        if (r.path.ends_with("/open/v1.8.2/getOssConfig")) ossAsked = !r.hasToken;
    EXPECT_TRUE(ossAsked);
}

TEST_F(SceneCTest, ReplacementsArriveParkedWithTheirMessagesAndABadDescriptionFailsTheHandler) {
    setUpTwoRoles("20");
    auto oldSecond = game()->second.model;
    send("ChangeAvatarModel2", {{"roleGender", "20"}, {"roleAvatarDataJson", sampleDescription()}});
    send("ChangeAvatarModelNPC", {{"roleGender", "10"}, {"roleAvatarDataJson", sampleDescription()}});
    ASSERT_TRUE(waitFor("1307"));
    ASSERT_TRUE(waitFor("1310"));
    session().frames(2);
    auto g = game();
    EXPECT_FALSE(oldSecond);
    EXPECT_EQ(g->second.holder()->name(), "girl2");
    EXPECT_EQ(g->npc.holder()->name(), "boyNPC");
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));

    log.clear();
    send("ChangeAvatarModel", {{"roleGender", "20"}, {"roleAvatarDataJson", "{not json"}});
    EXPECT_FALSE(log.contains("ChangeAvatarModel  执行成功")) << "a handler that raises fails";
}

TEST_F(SceneCTest, CameraPresetsReadBackAsSixNumbersAndABadTextSetsNothing) {
    setUpTwoRoles("30");
    send("GetCameraPos", nlohmann::json::object());
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.8;3.38;10;180;0");
    send("SetCameraPos", {{"cameraString", "0;1.49;3.9;8;-180;0"}});
    send("GetCameraPos", nlohmann::json::object());
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.49;3.9;8;180;0");
    log.clear();
    send("SetCameraPos", {{"cameraString", "1;2;3"}});
    EXPECT_FALSE(log.contains("SetCameraPos  执行成功")) << "a handler that raises fails";
    send("GetCameraPos", nlohmann::json::object());
    EXPECT_EQ(dataTexts(session(), "1309").back(), "0;1.49;3.9;8;180;0");
}

TEST(SceneCFit, PicturesCoverTheNineBySixteenFrame) {
    struct Case {
        int w, h;
        float x, z;
    };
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
    record["sceneType"] = url("images/showcase/bg_1000x2000.png");
    send("SetBusinessSceneC", record);
    ASSERT_TRUE(waitFor("1005"));
    auto g = game();
    ASSERT_TRUE(session().pumpUntil([&] { return std::abs(g->sceneImageHeight - 1.08f) < 1e-4f; }));
    EXPECT_TRUE(near(g->ScenePlane->transform().localScale(), {0.54f, 1, 1.08f}));

    send("SetPreview", {{"sceneUrl", url("images/showcase/bg_1080x1920.png")}, {"isCameraMove", "1"}});
    ASSERT_TRUE(session().pumpUntil([&] { return std::abs(g->ScenePlane->transform().localScale().x - 0.702f) < 1e-4f; }));
    EXPECT_NEAR(g->ScenePlane->transform().localScale().z, 1.248f, 1e-4);
}

TEST_F(SceneCTest, SetPreviewPlaysAGifBackgroundShowsTheWeatherAndAPictureSticker) {
    setUpTwoRoles("20");
    auto g = game();
    send("ChangeRoleModel", {{"roleId", "1"}});
    send("SetPreview", {{"backGroundId", "5001"}, {"weatherEffectId", "7"}, {"photoId", "6001"}, {"photoType", "PNG"}});
    ASSERT_TRUE(session().pumpUntil([&] { return g->m_gifs.count("5001.gif") && g->weatherEffect && g->m_sprites.count("6001"); }));
    session().frames(2);
    EXPECT_TRUE(g->ScenePlaneGif->activeSelf());
    EXPECT_FALSE(g->ScenePlane->activeSelf());
    auto player = g->ScenePlaneGif->GetComponent<GifPlayer2>();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->m_gifTextureList.size(), g->m_gifs["5001.gif"].size());
    EXPECT_GE(player->m_gifTextureList.size(), 2u);
    EXPECT_TRUE(g->weatherEffect->findDescendant("rain"));
    ASSERT_TRUE(g->Sticker_png);
    EXPECT_TRUE(g->Sticker_png->activeSelf());

    // The same GIF as a sticker comes from the cache; "0" hides both stickers and "0" the weather.
    send("SetPhoto", {{"photoId", "5001"}, {"photoType", "GIF"}});
    EXPECT_FALSE(g->Sticker_png->activeSelf());
    EXPECT_EQ(g->Sticker_gif->GetComponent<GifPlayer2>()->m_gifTextureList.size(), g->m_gifs["5001.gif"].size());
    send("SetPreview", {{"photoId", "0"}, {"photoType", "PNG"}, {"weatherEffectId", "0"}});
    EXPECT_FALSE(g->Sticker_gif->activeSelf());
    EXPECT_FALSE(g->weatherEffect->activeSelf());
    log.clear();
    send("SetWeatherEffect", {{"weatherEffectId", ""}});
    EXPECT_TRUE(log.contains("SetWeatherEffect  执行失败"));
}

TEST_F(SceneCTest, AnActionResetsSixSecondsAfterTheLatestOneInBusinessTypeTen) {
    setUpTwoRoles("10");
    auto g = game();
    send("SceneCPlayAction", {{"actionId", "12"}, {"positionX", 0.5}, {"rotationY", 90}});
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*g->main.avatar) == "12"; }));
    EXPECT_TRUE(near(g->main.holder()->transform().localPosition(), {0.5f, 0, 0}));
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
    EXPECT_TRUE(near(g->main.model->transform().position(), {0, 0, 0}));
    EXPECT_TRUE(near(g->second.holder()->transform().position(), {0, 100, 0}));

    g->second.model->transform().setLocalEulerAngles({0, 180, 0});
    send("GetRoleEulerAnglesY2", nlohmann::json::object());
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
    session().advance(3);
    EXPECT_EQ(session().withId("1304").size(), 1u);
    ASSERT_TRUE(g->AllAudioClip.count("42"));

    auto text = g->ChatContent->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
    const std::string header = "<color=#FB4E4A><size=32>Ta:</size></color>\n";
    send("AiPreview", {{"chatContent", "你好"}, {"chatContentRoleType", 2}, {"chatContentTaName", "Ta"},
                       {"avatarAiChatRecordId", "42"}, {"contentTime", "2500"}});
    EXPECT_TRUE(g->ChatContent->activeSelf());
    session().advance(0.09);
    EXPECT_EQ(text->text(), header + "你");
    session().advance(0.08);
    EXPECT_EQ(text->text(), header + "你好");
    auto source = g->mainCameraObject->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip(), g->AllAudioClip["42"]);
    EXPECT_EQ(source->playCount(), 1);
    session().advance(3.5);
    EXPECT_FALSE(g->IsInvoking("speakingRhythm"));
}

TEST_F(SceneCTest, ExportWithoutARecordingIsLoggedAndSendsNoPath) {
    setUpTwoRoles("30");
    send("ExportAiVideo", nlohmann::json::object());
    EXPECT_TRUE(log.contains("StopExportVideo error msg->"));
    EXPECT_FALSE(session().has("1306"));
    EXPECT_FALSE(game()->RawImageObj->activeSelf());
}

TEST_F(SceneCTest, TheTapEffectMapsOntoTheReferenceCanvasAndTheDragTiltsWithinLimits) {
    setUpTwoRoles("30");
    auto g = game();
    engine::Screen::setSize(720, 1280);
    g->PlayClickEffeect({360, 640});
    auto rect = g->ClickEffeectTrs->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().x, 540, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 960, 1e-3);
    engine::Screen::setSize(1080, 1920);

    send("SetParameter", {{"isPlayClickEffeect", 1}, {"isGravity", 1}, {"isPointerUp", 1}, {"isOnDrag", 0}});
    auto gravity = g->ScenePlane3D->GetComponent<GravityAnimation>();
    ASSERT_TRUE(gravity && gravity->enabled());
    EXPECT_EQ(g->main.avatar->isOnDrag, 0);
    engine::PointerEventData e;
    gravity->OnBeginDrag(e);
    e.delta = {100, 30};
    gravity->OnDrag(e);
    EXPECT_FLOAT_EQ(gravity->RotationY, -10);
    EXPECT_FLOAT_EQ(gravity->RotationX, 1);
    e.delta = {-5000, -5000};
    gravity->OnDrag(e);
    EXPECT_FLOAT_EQ(gravity->RotationY, 120);
    EXPECT_FLOAT_EQ(gravity->RotationX, -45);
    gravity->OnEndDrag(e);
    // A drag that begins with the pitch below zero starts from that pitch, not from the upper limit.
    gravity->gO->transform().setLocalEulerAngles({-20, 180, 0});
    gravity->OnBeginDrag(e);
    EXPECT_NEAR(gravity->RotationX, -28, 1e-3);
    EXPECT_EQ(session().withId("1302").size(), 2u);
    EXPECT_EQ(session().withId("1303").size(), 1u);
}

}  // namespace
}  // namespace avm::showcase_testing
