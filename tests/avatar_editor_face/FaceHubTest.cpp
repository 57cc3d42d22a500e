// The face editor's hub: opening on the hair tab, the tabs and their requests, presets.
#include "tests/avatar_editor_face/FaceSession.h"

namespace avm::face_testing {
namespace {

class FaceHubTest : public FaceTest {};

// The hub opens on the hair tab by itself, so the request and the list are checked before any tap.
// The first item is then put on.
TEST_F(FaceHubTest, OpensOnTheHairTabWithOneRequestAndBadgesFromTheProducts) {
    open("10");
    EXPECT_EQ(requests("selectAvatarPresetHairProductList", "sex=20"), 1u);
    for (const auto& r : server->requests())
        if (r.path.ends_with("selectAvatarPresetHairProductList")) {
            EXPECT_EQ(r.token, editor_testing::EditorSession::kToken);
        }
    EXPECT_TRUE(ui.active(std::string(kHub) + "hairPanel"));
    EXPECT_TRUE(ui.active(std::string(kHub) + "Tabs/hairButton/Mark"));
    EXPECT_FALSE(ui.active("MainCanvas/DirectorControls/ChangeStyle"));
    EXPECT_EQ(director()->sceneCamera, SceneBCameraEnum::Head);
    const std::string content = std::string(kHub) + "hairPanel/hairPanelContent";
    // Fatal on purpose: the badge checks index the items 0 to 2 and need all three to be there.
    ASSERT_EQ(itemCount(content), 3);
    // Products {flag 3, flag 1}, {flag 2}, {flag 1}: diamond, coin, none.
    auto badges = [&](int i) {
        auto& item = engine::GameObject::Find(content)->transform().GetChild(i).gameObject().transform().GetChild(4).gameObject();
        auto& t = item.transform();
        return std::vector<bool>{t.GetChild(0).gameObject().activeSelf(), t.GetChild(1).gameObject().activeSelf(),
                                 t.GetChild(2).gameObject().activeSelf()};
    };
    EXPECT_EQ(badges(0), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(badges(1), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(badges(2), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(std::filesystem::exists(session().streamDir() / "clothing_icon" / "清爽短发.png"));

    // A hair preset with a hair base: both hair items on the character, the base's values in the description.
    ASSERT_TRUE(tapItem(content, 0));
    EXPECT_EQ(avatar().roleAvatarData->frontHair->partName, "hair_f3");
    EXPECT_EQ(body().hairbasemap, "raoluan");
    EXPECT_FLOAT_EQ(body().hairSpecLitDir_l_y, -10);
}

TEST_F(FaceHubTest, TabsSwitchPagesAndOnlyTheFaceTabShowsTheStyleSwitch) {
    open("10");
    struct Tab {
        const char* button;
        const char* page;
        const char* query;  // the preset request, "" for none
    };
    // Hair comes last although its tab was open from the start. Returning to it shows that a list
    // already loaded is not asked for again, which the count after the loop confirms.
    const Tab tabs[] = {{"faceButton", "facePanel", "setType=2&sex=20"}, {"eyeButton", "eyePanel", "setType=3&sex=20"},
                        {"pupilsButton", "pupilsPanel", "setType=4&sex=20"}, {"eyebrowButton", "eyebrowPanel", "setType=5&sex=20"},
                        {"noseButton", "nosePanel", "setType=6&sex=20"}, {"mouthButton", "mouthPanel", "setType=8&sex=20"},
                        {"makeupButton", "makeupPanel", ""}, {"hairButton", "hairPanel", ""}};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        // Moved away before each tap. Without this the camera would still be at the head from the
        // tab before, and the check below would prove nothing.
        director()->sceneCamera = SceneBCameraEnum::Main;
        // The server counts over the whole session, so the difference to this value is what the
        // present tab sent.
        const size_t before = server->count("selectAvatarPresetProductList");
        ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/" + tab.button));
        pump();
        EXPECT_EQ(director()->sceneCamera, SceneBCameraEnum::Head);
        EXPECT_TRUE(ui.active(std::string(kHub) + tab.page));
        EXPECT_TRUE(ui.active(std::string(kHub) + "Tabs/" + tab.button + "/Mark"));
        // Checks both ways in one line: the switch must show on the face tab and be hidden on the
        // others. The name is made a std::string because comparing two C strings would compare
        // their addresses.
        EXPECT_EQ(ui.active("MainCanvas/DirectorControls/ChangeStyle"), std::string(tab.button) == "faceButton");
        const size_t sent = server->count("selectAvatarPresetProductList") - before;
        // Tests the first character, which is zero for the empty query of the makeup and hair
        // tabs.
        if (*tab.query) {
            EXPECT_EQ(requests("selectAvatarPresetProductList", tab.query), 1u);
        } else {
            EXPECT_EQ(sent, 0u);
        }
    }
    EXPECT_EQ(requests("selectAvatarPresetHairProductList", "sex=20"), 1u);
    // Lists that arrived are not asked for again; an empty one is (pupils has no presets in the sample).
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/faceButton"));
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/pupilsButton"));
    pump();
    EXPECT_EQ(requests("selectAvatarPresetProductList", "setType=2&sex=20"), 1u);
    // One request from the loop and one from this second visit. The face tab, whose list did
    // arrive, stays at one.
    EXPECT_EQ(requests("selectAvatarPresetProductList", "setType=4&sex=20"), 2u);
}

// The three taps come with no pump between them, so the face tab is left and entered again with
// its first request still open.
TEST_F(FaceHubTest, ATabClickedAgainBeforeItsReplyAsksOnceAndBuildsOnce) {
    open("10");
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/faceButton"));
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/eyeButton"));
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/faceButton"));
    pump();
    EXPECT_EQ(requests("selectAvatarPresetProductList", "setType=2&sex=20"), 1u);
    // The sample has one face preset. A list built twice would show two items here.
    EXPECT_EQ(itemCount(std::string(kHub) + "facePanel/facePanelContent"), 1);
}

TEST_F(FaceHubTest, APresetPutsOnItsProductsThroughTheCartThenTheBlendShapesThatExist) {
    open("10");
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/mouthButton"));
    pump();
    // Cleared before the tap, so that the single 1200 message counted below belongs to this
    // preset.
    session().clearMessages();
    ASSERT_TRUE(tapItem(std::string(kHub) + "mouthPanel/mouthPanelContent", 0));
    session().frames(2);
    ASSERT_EQ(session().withId("1200").size(), 1u);
    EXPECT_EQ(session().withId("1200")[0]["data"]["content"], "下一步");
    EXPECT_EQ(body().mouth, "lip2");
    // The value is checked in the description and on the mesh, since a preset has to write both.
    EXPECT_FLOAT_EQ(shape("Mouth3").blendShapeSliderValue, 30);
    EXPECT_FLOAT_EQ(weight(33), 30);

    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/faceButton"));
    pump();
    ASSERT_TRUE(tapItem(std::string(kHub) + "facePanel/facePanelContent", 0));
    EXPECT_FLOAT_EQ(weight(37), 0);
    EXPECT_FLOAT_EQ(weight(38), 40);
    // count is used because looking the name up with [] would create the very entry that must not
    // exist.
    EXPECT_FALSE(avatar().roleAvatarData->avatarModuleBlendShapes.count("Unknown"));
    // The clone's name is shared by every item, but this list has just one, so the path is
    // unambiguous.
    EXPECT_TRUE(ui.active(std::string(kHub) + "facePanel/facePanelContent/ClothingItem(Clone)/Frame"));
}

}  // namespace
}  // namespace avm::face_testing
