// The showroom end to end: the download chain and its order, a failed download, list updates with the cache
// and eviction, showing, placing and acting.
#include "tests/showcase/ShowcaseSession.h"

#include "avatar/AvatarModel.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace avm::showcase_testing {
namespace {

// Builds one record of the role list. The scene files a character under role id, underscore, suit
// type, so entry("3", "1", ...) is found as "3_1" and an empty suit gives "144_". The genders "10"
// and "20" load; "30" is used as one that does not.
nlohmann::json entry(const std::string& id, const std::string& suit, const std::string& gender, int roleType) {
    return {{"avatarRoleId", id}, {"suitType", suit}, {"roleGender", gender}, {"roleType", roleType},
            {"roleAvatarData", sampleDescription()}};
}

class SceneDTest : public ShowcaseTest {
protected:
    // Needs the scene to be loaded, so it is called after setUp or startScene.
    engine::Ref<SceneDMainGame> game() { return engine::FindObjectOfType<SceneDMainGame>(); }
    // Takes the list as a parameter, so tests call it themselves, unlike the SetUp hook of gtest.
    // The list travels as JSON text inside the JSON record, hence the inner dump. Downloads go on
    // after it returns, so tests wait for their messages.
    void setUp(const nlohmann::json& list) {
        startScene("SwitchSceneD", "1005");
        send("SetBusinessSceneD", {{"accessPoint", server.get().baseUrl()},
                                   {"userToken", "sample-user-token"},
                                   {"roleAvatarDataJson", list.dump()}});
    }
    // The role ids of the messages of that id, in order.
    std::vector<std::string> ids(const std::string& id) { return dataTexts(session(), id); }
};

TEST_F(SceneDTest, CharactersDownloadOneAfterAnotherByRankAndParkUnderTheirHolders) {
    // The order follows the role type, not the list: types 3, 0, -1, 9, 1 come out as 0, 1, 3, -1.
    // The entry of type 9 is not downloaded at all.
    setUp(nlohmann::json::array(
        {entry("3", "1", "10", 3), entry("0", "1", "20", 0), entry("-1", "1", "10", -1), entry("9", "1", "10", 9),
         entry("1", "1", "20", 1)}));
    ASSERT_TRUE(waitFor("1400", 4));
    // Four messages are enough to end the wait; the extra second gives a fifth download the chance
    // to show up and break the exact comparisons below.
    session().advance(1);
    EXPECT_EQ(ids("1402"), (std::vector<std::string>{"0", "1", "3", "-1"}));
    EXPECT_EQ(ids("1400"), (std::vector<std::string>{"0", "1", "3", "-1"}));
    EXPECT_EQ(dataTexts(session(), "1455").front(), "调用SetBusinessSceneD");
    auto g = game();
    ASSERT_EQ(g->sceneDAvatarRoleDic.size(), 4u);
    const auto& built = g->sceneDAvatarRoleDic.at("3_1");
    // The holder above the model carries the same name as the dictionary key, and parking puts the
    // model 100 units up.
    EXPECT_EQ(built.roleModel->parent()->name(), "3_1");
    EXPECT_TRUE(near(built.roleModel->transform().position(), {0, 100, 0}));
    EXPECT_EQ(*built.avatarModel->PointerType, "2");
}

TEST_F(SceneDTest, AFailedDownloadIsReportedOnceAndTheNextStartsFiveSecondsLater) {
    // The fault has to be in place before setUp, because the downloads begin there. Only the girl
    // bundle fails, so entry "7" of gender "20" breaks while "8" of gender "10" can still load.
    server->injectFault(storedName("clothes_initial_girl.r"), tools::Fault::Status404);
    setUp(nlohmann::json::array({entry("7", "1", "20", 0), entry("8", "1", "10", 1)}));
    ASSERT_TRUE(waitFor("1401"));
    // Four seconds stay inside the five second pause, so "8" must not have begun. A 1402 is sent
    // for "7" although it fails: it announces the attempt, while 1400 and 1401 report how it
    // ended.
    session().advance(4);
    EXPECT_EQ(ids("1401"), (std::vector<std::string>{"7"}));
    EXPECT_EQ(ids("1402"), (std::vector<std::string>{"7"}));
    // Together with the four seconds above this makes 5.5, just past the pause.
    session().advance(1.5);
    ASSERT_TRUE(waitFor("1400"));
    EXPECT_EQ(ids("1402"), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(ids("1400"), (std::vector<std::string>{"8"}));
    EXPECT_EQ(ids("1401").size(), 1u) << "the clearing's cancelled loads are no new failures";
}

TEST_F(SceneDTest, AnUnknownGenderFailsLikeADownloadAndTheChainGoesOn) {
    setUp(nlohmann::json::array({entry("5", "1", "30", 0), entry("6", "1", "10", 1)}));
    ASSERT_TRUE(waitFor("1400"));
    EXPECT_EQ(ids("1401"), (std::vector<std::string>{"5"}));
    EXPECT_EQ(ids("1400"), (std::vector<std::string>{"6"}));
}

TEST_F(SceneDTest, ListUpdatesKeepCacheAndEvictWithoutRunningDry) {
    setUp(nlohmann::json::array({entry("1", "1", "10", 0), entry("2", "1", "10", 0)}));
    ASSERT_TRUE(waitFor("1400", 2));
    session().advance(1);
    auto g = game();
    // "2" leaves the list and stays cached; "1" stays without a new 1400.
    send("SynchronizationRoles", {{"roleAvatarDataJson", nlohmann::json::array({entry("1", "1", "10", 0)}).dump()}});
    // A character that leaves the list moves to the unload dictionary under its usual key and is
    // not destroyed.
    EXPECT_EQ(g->sceneDAvatarRoleUnLoadDic.count("2_1"), 1u);
    EXPECT_EQ(ids("1400").size(), 2u);
    // It comes back without a download, with a new 1400.
    send("SynchronizationRoles", {{"roleAvatarDataJson", nlohmann::json::array({entry("1", "1", "10", 0),
                                                                                  entry("2", "1", "10", 0)})
                                                             .dump()}});
    EXPECT_EQ(ids("1400").back(), "2");
    // The count of 1402 stays at the two first downloads, which shows that "2" came out of the
    // cache.
    EXPECT_EQ(ids("1402").size(), 2u);
    // Thirteen new entries: eviction stops when the cache is empty.
    nlohmann::json many = nlohmann::json::array();
    // The ids 100 to 112 match no earlier entry, so "1" and "2" both leave the list. Thirteen
    // listed entries exceed twelve by themselves, so emptying the cache cannot bring the total
    // down to the limit.
    for (int i = 0; i < 13; ++i) many.push_back(entry(std::to_string(100 + i), "1", "10", 10));
    send("SynchronizationRoles", {{"roleAvatarDataJson", many.dump()}});
    EXPECT_TRUE(g->sceneDAvatarRoleUnLoadDic.empty());
    EXPECT_TRUE(g->unloadRoleQueue.empty());
}

// Ten listed and eight cached: the bound is recomputed as the cache shrinks, so three of the eight go, oldest first.
TEST_F(SceneDTest, EvictionTakesAboutHalfTheExcessOverTwelveOldestFirst) {
    nlohmann::json eight = nlohmann::json::array();
    // Odd ids get gender "10" and even ids "20". All have the same role type, so they load in list
    // order and "1" is the oldest.
    for (int i = 1; i <= 8; ++i) eight.push_back(entry(std::to_string(i), "1", i % 2 ? "10" : "20", 0));
    setUp(eight);
    ASSERT_TRUE(waitFor("1400", 8));
    session().advance(1);
    auto g = game();
    // Keeps its own reference, because the dictionary entry is gone after the eviction. The
    // reference turns false once the object behind it is destroyed.
    auto first = g->sceneDAvatarRoleDic.at("1_1").roleModel;
    nlohmann::json ten = nlohmann::json::array();
    for (int i = 0; i < 10; ++i) ten.push_back(entry(std::to_string(100 + i), "1", "10", 10));
    // Ten listed and eight cached make 18, six over twelve. Each eviction lowers that excess by
    // one while the number evicted rises by one, so after three the excess is three as well and
    // the loop ends.
    send("SynchronizationRoles", {{"roleAvatarDataJson", ten.dump()}});
    std::vector<std::string> kept;
    for (const auto& [key, role] : g->sceneDAvatarRoleUnLoadDic) kept.push_back(key);
    EXPECT_EQ(kept, (std::vector<std::string>{"4_1", "5_1", "6_1", "7_1", "8_1"}));
    // Queue and dictionary have to shrink together: eight less three leaves five in both.
    EXPECT_EQ(g->unloadRoleQueue.size(), 5u);
    EXPECT_FALSE(first) << "an evicted character is destroyed";
}

TEST_F(SceneDTest, ShowingPlacingAndActingOnTheShownCharacter) {
    setUp(nlohmann::json::array({entry("143", "2", "10", 0), entry("144", "", "20", 0)}));
    ASSERT_TRUE(waitFor("1400", 2));
    session().advance(1);
    auto g = game();
    // Clears the log so that the failure found below can only come from the next command. No
    // character has been shown yet, so there is none to speak.
    log.clear();
    send("SceneDSpeaking", nlohmann::json::object());
    EXPECT_TRUE(log.contains("SceneDSpeaking  执行失败"));

    send("SceneDChangeRoleModel", {{"roleId", "143"}, {"suitType", "2"}});
    EXPECT_EQ(g->avatarRoleId, "143_2");
    send("SceneDChangePos", {{"posType", "20"}});
    auto model = g->sceneDAvatarRoleDic.at("143_2").roleModel;
    // Placing is split over two objects: the offset goes to the model and the rotation to its
    // holder. The angle 354 is the same turn as -6, but near compares plain numbers, so it is
    // written in the 0 to 360 form.
    EXPECT_TRUE(near(model->transform().localPosition(), {0.13f, -0.1f, 0.05f}));
    EXPECT_TRUE(near(model->parent()->transform().localEulerAngles(), {10, 354, 0}));
    // A character with an empty suit type is found by its role id.
    send("SceneDChangeRoleModel", {{"roleId", "144"}});
    EXPECT_EQ(g->avatarRoleId, "144_");
    EXPECT_TRUE(near(model->transform().position(), {0, 100, 0})) << "the character shown before is parked";
    EXPECT_EQ(ids("1455").back(), "调用SceneDChangePos");

    auto avatar = g->sceneDAvatarRoleDic.at("144_").avatarModel;
    // Counted from this action, the second starts at 4 seconds, the clip is checked at 7 and the
    // idle pose at 10.5. A reset left over from the first action would fall due before the check
    // at 7; the reset of the second is due between 3 and 6.5 seconds after its own start.
    send("SceneDPlayAction", {{"actionId", "12"}, {"positionX", 0.2}});
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*avatar) == "12"; }));
    session().advance(4);
    send("SceneDPlayAction", {{"actionId", "12"}});
    session().advance(3);
    EXPECT_EQ(bodyClip(*avatar), "12") << "the first reset no longer cuts the second action short";
    session().advance(3.5);
    EXPECT_EQ(bodyClip(*avatar), "Idel_SceneC_girl");
}

// After the showcase the pool holds both bodies, so a character without a description loads at once, within
// the set-up command: its end must still be reported.
TEST_F(SceneDTest, AfterAVisitToTheShowcaseCharactersWithHeldBodiesAreReported) {
    // Like entry, but without roleAvatarData, so there is no description to apply to the body.
    auto bare = [](const std::string& id, const std::string& gender, int roleType) {
        return nlohmann::json{{"avatarRoleId", id}, {"suitType", "1"}, {"roleGender", gender}, {"roleType", roleType}};
    };
    startScene("SwitchSceneC", "1004");
    send("SetBusinessSceneC", {{"accessPoint", server.get().baseUrl()}, {"userToken", "sample-user-token"},
                               {"businessType", "30"}, {"sceneType", url("images/showcase/bg_1080x1920.png")},
                               {"roleGender", "20"}, {"roleAvatarDataJson", sampleDescription()},
                               {"roleGender2", "10"}, {"roleAvatarDataJson2", sampleDescription()}});
    ASSERT_TRUE(waitFor("1005"));
    send("PlayMultipleAction", {{"role1ActionId", "12"}, {"role2ActionId", "12"}, {"role2positionX", 0.6},
                                {"role2rotationY", 180}});
    session().advance(1);
    send("SetCameraPos", {{"cameraString", "0;1.49;3.9;8;-180;0"}});
    // Sent as a plain command, because startScene would create a new session and lose the pool
    // filled by the showcase.
    session().command("SwitchSceneD:{}");
    // The showcase has already sent one 1005, so the loaded message of this scene is the second.
    ASSERT_TRUE(waitFor("1005", 2));
    const auto list = nlohmann::json::array({bare("101", "20", 0), bare("102", "10", 1), bare("103", "20", 2)});
    send("SetBusinessSceneD", {{"accessPoint", server.get().baseUrl()},
                               {"userToken", "sample-user-token"},
                               {"roleAvatarDataJson", list.dump()}});
    ASSERT_TRUE(waitFor("1400", 3)) << "1400 so far: " << ids("1400").size();
    EXPECT_EQ(ids("1400"), (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_TRUE(ids("1401").empty());
}

TEST_F(SceneDTest, TheTapEffectMapsTheScreenOntoTheReferenceCanvas) {
    setUp(nlohmann::json::array({entry("1", "1", "10", 0)}));
    ASSERT_TRUE(waitFor("1400"));
    auto g = game();
    engine::Screen::setSize(720, 1280);
    // The centre of a 720 by 1280 screen. Both axes scale by 1.5 to the 1080 by 1920 canvas, so
    // 360 becomes 540 and 640 becomes 960.
    g->PlayClickEffeect({360, 640});
    // The screen size is static state and outlasts the test unless it is put back. The position
    // was computed during the call above, so the checks below are not affected.
    engine::Screen::setSize(1080, 1920);
    EXPECT_TRUE(g->ClickEffeectTrs->activeSelf());
    auto rect = g->ClickEffeectTrs->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition().x, 540, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 960, 1e-3);
}

}  // namespace
}  // namespace avm::showcase_testing
