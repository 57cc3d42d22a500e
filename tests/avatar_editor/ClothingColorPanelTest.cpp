// The clothing colour setting panel and its twin in a scene built from their fragments: rows from the material
// flags, swatches from the preset reply, swatch and picker changes written into the item and put on the
// character at once, saves as they reach the web API, and the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "avatar_editor/ColorPick.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/avatar/AvatarFixture.h"
#include "tests/avatar_editor/PanelScene.h"

namespace avm {
namespace {

using engine::Color32;
using engine::FakeTransport;
using engine::HttpMethod;

constexpr const char* kPanel = "MainCanvas/SettingClothingColorPanel";
constexpr const char* kTwin = "MainCanvas/SettingClothingColorPanel2";
// The expected request is spelled out with its query, since one test compares the whole address.
const std::string kPresets = std::string(testing::kApi) + "/auth/V1.8.3/avatar/selectColorPresetList?colorType=13";
const std::string kSave = std::string(testing::kApi) + "/auth/V1.8.3/avatar/setFbx";

// A head wear of the base body whose first record may change colour, second colour and outline, third neither.
constexpr const char* kHat = R"({"name":"hat","moduleType":"18","partName":"hat1","loadType":"1","materialsDataList":[
    {"materialIndex":0,"changeColorBool":true,"mainColor":{"r":10,"g":20,"b":30,"a":255}},
    {"materialIndex":1,"changeColorBool":true,"mainColor":{"r":1,"g":2,"b":3,"a":255},
     "changeOutLineBool":true,"outLineColor":{"r":4,"g":5,"b":6,"a":255},"outLineWidth":0.5},
    {"materialIndex":1}]})";

// Shared set-up for both panels. The item, the character and the record of sent requests stay
// within reach, so a test can follow one colour from the press to the saved body.
class ClothingColorPanelTest : public testing::PanelSceneTest {
protected:
    ClothingColorPanelTest() {
        // The replies are set up before the scene is built, so no request from the panels can come
        // too early for them.
        transport->route(kPresets, FakeTransport::Reply::ok(testing::sampleReply("/auth/V1.8.3/avatar/selectColorPresetList")));
        transport->route(HttpMethod::Post, kSave, FakeTransport::Reply::ok(testing::sampleReply("/auth/V1.8.3/avatar/setFbx")));
        buildScene({"SettingClothingColorPanel", "SettingClothingColorPanel2"});
        // Both hats are put on the body's resource list because the test of the twin wears two at
        // once.
        body = testing::makeBody(kFemale, {"hat1", "hat2"});
        avatar = body->AddComponent<AvatarModel>();
        avatar->setResources(resources);
        avatar->InitRole(body, testing::description(testing::kBareBody), kFemale);
        director->avatarModel = avatar;
        director->roleModel = body;
        // The value is 2 to the power of 32 plus 5. Cut to 32 bits it would be saved as 5.
        director->avatarRoleId = "4294967301";  // beyond 32 bits
        // The panel works on this same item and not on a copy, which is why the tests can read its
        // changes back through this field.
        hat = testing::item(kHat);
    }

    // What the wardrobe does: hide itself, show the panel, fill it.
    void open() {
        find("MainCanvas/ClothingPanel")->SetActive(false);
        find(kPanel)->SetActive(true);
        // The instance is asked for only after the panel has been switched on.
        panel = Singleton<SettingClothingColorPanelView>::Instance();
        panel->InitSettingClothingColorPanel("18", hat, "hat1", "帽子");
        // Rows are there at once, but swatches need the preset reply. Tests that hold back or
        // break that reply cannot use this helper, as the six would not arrive.
        runUntil([&] { return panel->ClothingSetColorItems.size() == 6; });
    }
    // The rows of both panels hang under the same relative path, so the panel's own path is all
    // that differs.
    engine::Ref<engine::GameObject> row(const char* panelPath, int index) {
        return find(std::string(panelPath) + "/SettingPanel/SettingClothingContent")->transform().GetChild(index).gameObject().ref();
    }
    std::string rowText(const char* panelPath, int index) {
        return row(panelPath, index)->transform().GetChild(1).gameObject().GetComponent<engine::Text>()->text();
    }
    void press(const engine::Ref<engine::GameObject>& go) { ASSERT_TRUE(go->GetComponent<engine::Button>()->Press()); }
    // Only posts to the save address are picked out, so the preset requests do not disturb the
    // count. Each body is parsed and has to be valid JSON.
    std::vector<nlohmann::json> saves() {
        std::vector<nlohmann::json> out;
        for (const auto& r : transport->requests())
            if (r.method == HttpMethod::Post && r.url == kSave) out.push_back(nlohmann::json::parse(r.bodyText()));
        return out;
    }
    // Reads the colour from the material that is drawn and turns it into bytes, so it can be
    // compared exactly with the colour in the item.
    Color32 shaderColour(const std::string& part, int index, const char* property) {
        auto renderer = avatar->AllRoleParts.at(part)->GetComponent<engine::SkinnedMeshRenderer>();
        return ColorPick::ToColor32(renderer->sharedMaterials().at(static_cast<size_t>(index))->GetColor(property));
    }
    bool shown(const std::string& path) { return ui.active(path); }

    std::shared_ptr<testing::FakeResources> resources = std::make_shared<testing::FakeResources>();
    engine::Ref<engine::GameObject> body;
    engine::Ref<AvatarModel> avatar;
    ModuleData hat;
    engine::Ref<SettingClothingColorPanelView> panel;
    engine::testing::UiDriver ui;
};

// A record gives one row for each flag it has, colour before outline, numbered by its place plus
// one. The hat's records give 材质1, then 材质2 and 描边2, then nothing.
TEST_F(ClothingColorPanelTest, RowsFollowTheColourAndOutlineFlagsOfEachRecordAndTheTitleNamesTheItem) {
    open();
    const auto content = find(std::string(kPanel) + "/SettingPanel/SettingClothingContent");
    ASSERT_EQ(content->transform().childCount(), 3);
    EXPECT_EQ(rowText(kPanel, 0), "材质1");
    EXPECT_EQ(rowText(kPanel, 1), "材质2");
    EXPECT_EQ(rowText(kPanel, 2), "描边2");
    // A row is tinted with the current colour of its record, here 10, 20, 30 of the first one.
    EXPECT_EQ(ui.colour(std::string(kPanel) + "/SettingPanel/SettingClothingContent/ColorItem2(Clone)"),
              engine::testing::UiDriver::html(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1));
    EXPECT_EQ(ui.text(std::string(kPanel) + "/SettingClothingColorPanelTag"), "帽子 颜色搭配");
    // Swatches in reply order with their colours.
    EXPECT_EQ(ColorPick::ToColor32(panel->ClothingSetColorItems[2]->GetComponent<engine::Image>()->color()),
              (Color32{200, 40, 60, 255}));
    EXPECT_EQ(transport->requests().front().url, kPresets);
}

// Follows one press through every place it has to reach: the record, the material, the row and the
// request.
TEST_F(ClothingColorPanelTest, ASwatchForTheOutlineRowChangesOnlyThatOutlinePutsItOnAndSavesItAs64BitId) {
    // The hat has to be worn first, otherwise there would be no part on the character whose
    // material could be checked.
    avatar->ChangeModule("18", hat);
    open();
    // The third row stands for the outline of the second record, so row index and record index
    // differ from here on.
    press(row(kPanel, 2));  // "描边2"
    EXPECT_FALSE(shown(std::string(kPanel) + "/SettingPanel"));
    EXPECT_TRUE(shown(std::string(kPanel) + "/ClothingColorPanel"));

    press(panel->ClothingSetColorItems[2]);
    const auto& record = *hat->materialsDataList[1];
    EXPECT_EQ(record.outLineColor, (Color32{200, 40, 60, 255}));
    // The main colour of the same record and that of the first record are checked too, since a
    // mixed-up row would write there.
    EXPECT_EQ(record.mainColor, (Color32{1, 2, 3, 255}));
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{10, 20, 30, 255}));
    EXPECT_EQ(shaderColour("hat1", 1, "_OutlineColor"), (Color32{200, 40, 60, 255}));
    EXPECT_EQ(ColorPick::ToColor32(row(kPanel, 2)->GetComponent<engine::Image>()->color()), (Color32{200, 40, 60, 255}));
    EXPECT_TRUE(shown(std::string(kPanel) + "/ClothingColorPanel")) << "the user stays on the swatch page";

    // The request goes out in a later frame than the press.
    runFrames(2);
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    // The director holds the id as text, but the body has to carry it as a number with nothing cut
    // off.
    EXPECT_EQ(sent[0]["avatarRoleId"].get<std::int64_t>(), 4294967301LL);
    EXPECT_EQ(sent[0]["partName"], "hat1");
    // The item travels as JSON text inside the JSON body, so it has to be parsed a second time.
    const auto setting = nlohmann::json::parse(sent[0]["settingData"].get<std::string>());
    EXPECT_EQ(setting["partName"], "hat1");
    EXPECT_EQ(setting["materialsDataList"][1]["outLineColor"], (nlohmann::json{{"r", 200}, {"g", 40}, {"b", 60}, {"a", 255}}));
    // The save is the last request made, and it has to carry the user's token as a header.
    const auto request = transport->requests().back();
    EXPECT_EQ(engine::findHeader(request.headers, "kp-token"), "user-token");
}

// Picking a colour and saving it are separate steps: the picker writes to the item and the
// character at once, while the request waits for the affirm button.
TEST_F(ClothingColorPanelTest, PickedColoursStayAppliedUnsavedAfterBackAndTheAffirmButtonSavesThem) {
    avatar->ChangeModule("18", hat);
    open();
    press(row(kPanel, 0));
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingColorPanel/ShowClothingSetColorPanelButton"));
    const std::string square = std::string(kPanel) + "/ClothingSetColorPanel/Saturation";
    const auto at = screenPoint(square, {-300, 300});  // top left: white
    // The drag starts and ends at the same point, so it picks exactly one colour. With no
    // saturation and full brightness that is white for any hue.
    ASSERT_TRUE(ui.drag(square, at, {}, at));
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shaderColour("hat1", 0, "_MainColor"), (Color32{255, 255, 255, 255}));

    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingSetColorPanel/ClothingSetColorPanelBackButton"));
    EXPECT_TRUE(shown(std::string(kPanel) + "/ClothingColorPanel"));
    // Two steps back, from the free colour page to the swatches and from there to the rows.
    // Neither may save or undo the colour.
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingColorPanel/ClothingColorPanelBackButton"));
    runFrames(2);
    EXPECT_TRUE(saves().empty());
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{255, 255, 255, 255}));

    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/SettingPanel/SettingPanelAffirmButton"));
    runFrames(2);
    // One save for the whole edit, holding the colour that was picked before going back.
    ASSERT_EQ(saves().size(), 1u);
    const auto setting = nlohmann::json::parse(saves()[0]["settingData"].get<std::string>());
    EXPECT_EQ(setting["materialsDataList"][0]["mainColor"]["r"], 255);
}

// No colour is picked here, so the save comes from the button alone. It also skips the swatch page
// and goes straight back to the rows.
TEST_F(ClothingColorPanelTest, TheFreeColourAffirmReturnsToTheSettingPageAndSaves) {
    open();
    press(row(kPanel, 1));
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingColorPanel/ShowClothingSetColorPanelButton"));
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingSetColorPanel/ClothingSetColorPanelAffirmButton"));
    EXPECT_TRUE(shown(std::string(kPanel) + "/SettingPanel"));
    EXPECT_FALSE(shown(std::string(kPanel) + "/ClothingSetColorPanel"));
    runFrames(2);
    EXPECT_EQ(saves().size(), 1u);
}

// Choosing a row is what ties the swatches to a record. Swatches that come later are shown but
// have no target until a row is chosen again.
TEST_F(ClothingColorPanelTest, SwatchesThatArriveAfterARowWasChosenDoNothingUntilARowIsChosenAgain) {
    // The held reply stays back until it is released, which fixes the order of row first and
    // swatches second.
    transport->route(kPresets, FakeTransport::Reply::ok(testing::sampleReply("/auth/V1.8.3/avatar/selectColorPresetList")).held());
    find("MainCanvas/ClothingPanel")->SetActive(false);
    find(kPanel)->SetActive(true);
    panel = Singleton<SettingClothingColorPanelView>::Instance();
    panel->InitSettingClothingColorPanel("18", hat, "hat1", "帽子");
    runFrames(1);
    press(row(kPanel, 0));
    transport->releaseMatching(kPresets);
    runUntil([&] { return panel->ClothingSetColorItems.size() == 6; });

    // The press itself works, but it may change neither the item nor send anything.
    press(panel->ClothingSetColorItems[4]);
    runFrames(2);
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{10, 20, 30, 255}));
    EXPECT_TRUE(saves().empty());

    // Going back and choosing the same row again ties the swatches that have arrived by now.
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingColorPanel/ClothingColorPanelBackButton"));
    press(row(kPanel, 0));
    press(panel->ClothingSetColorItems[4]);
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{60, 140, 220, 255}));
}

// The rows belong to one item. If closing left them behind, the coat below would show the three
// rows of the hat above its own.
TEST_F(ClothingColorPanelTest, ClosingRemovesTheRowsAndTheNextItemShowsOnlyItsOwn) {
    open();
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/SettingPanel/SettingPanelBackButton"));
    EXPECT_TRUE(shown("MainCanvas/ClothingPanel"));
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(find(std::string(kPanel) + "/SettingPanel/SettingClothingContent")->transform().childCount(), 0);

    find(kPanel)->SetActive(true);
    // The only record has an outline and no colour change, so exactly one row appears and its
    // number starts at 1 again.
    panel->InitSettingClothingColorPanel("13", testing::item(R"({"partName":"coat1","materialsDataList":[
        {"changeOutLineBool":true}]})"), "coat1", "外套");
    ASSERT_EQ(find(std::string(kPanel) + "/SettingPanel/SettingClothingContent")->transform().childCount(), 1);
    EXPECT_EQ(rowText(kPanel, 0), "描边1");
    EXPECT_EQ(ui.text(std::string(kPanel) + "/SettingClothingColorPanelTag"), "外套 颜色搭配");
}

// The id begins with digits on purpose: a lenient conversion would take it for 12 and save under a
// wrong id.
TEST_F(ClothingColorPanelTest, AnIdThatIsNotANumberSavesNothingAndSaysSo) {
    director->avatarRoleId = "12ab";
    open();
    press(row(kPanel, 0));
    press(panel->ClothingSetColorItems[0]);
    runFrames(2);
    EXPECT_TRUE(saves().empty());
    // The log has to name the refused value, so the cause can be found.
    EXPECT_TRUE(log.contains("12ab"));
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{255, 255, 255, 255})) << "the colour still applies";
}

// The reply arrives as a success but its body is not JSON, so it is the parsing that has to cope.
TEST_F(ClothingColorPanelTest, AFailedPresetReplyLeavesNoSwatchesAndTheFreeColourPageStillWorks) {
    transport->route(kPresets, FakeTransport::Reply::ok("<html>busy</html>"));
    find(kPanel)->SetActive(true);
    panel = Singleton<SettingClothingColorPanelView>::Instance();
    panel->InitSettingClothingColorPanel("18", hat, "hat1", "帽子");
    // No swatch count can be waited for here, so a fixed number of frames gives the reply time to
    // be handled.
    runFrames(3);
    EXPECT_TRUE(panel->ClothingSetColorItems.empty());
    press(row(kPanel, 0));
    ASSERT_TRUE(ui.tap(std::string(kPanel) + "/ClothingColorPanel/ShowClothingSetColorPanelButton"));
    const std::string square = std::string(kPanel) + "/ClothingSetColorPanel/Saturation";
    // At the bottom right the brightness is zero, which gives black for any hue.
    const auto at = screenPoint(square, {300, -300});
    ASSERT_TRUE(ui.drag(square, at, {}, at));
    EXPECT_EQ(hat->materialsDataList[0]->mainColor, (Color32{0, 0, 0, 255}));
}

// Both hats have the same type, so the type alone cannot tell the panel which place to recolour.
// The action handed in makes that choice.
TEST_F(ClothingColorPanelTest, TheTwinPutsTheRecolouredItemIntoTheSecondPlaceThroughItsAction) {
    auto first = testing::item(R"({"moduleType":"18","partName":"hat1","loadType":"1","materialsDataList":[
        {"materialIndex":0,"changeColorBool":true,"mainColor":{"r":9,"g":9,"b":9,"a":255}}]})");
    auto second = testing::item(R"({"moduleType":"18","partName":"hat2","loadType":"1","materialsDataList":[
        {"materialIndex":0,"changeColorBool":true,"mainColor":{"r":9,"g":9,"b":9,"a":255}}]})");
    // Both start out with the same 9, 9, 9, so any change to the wrong one shows.
    avatar->ChangeHeadWear(first);
    avatar->ChangeHeadWear2(second);
    find(kTwin)->SetActive(true);
    auto twin = Singleton<SettingClothingColorPanelView2>::Instance();
    // The twin has to be its own instance on its own object and not the first panel under another
    // name.
    ASSERT_EQ(&twin->gameObject(), find(kTwin).get());
    // The panel calls this with the changed item, and it leads to the second head wear place
    // instead of the first.
    twin->InitSettingClothingColorPanel("18", second, "hat2", "帽子",
                                        [this](const ModuleData& item) { avatar->ChangeHeadWear2(item); });
    runUntil([&] { return twin->ClothingSetColorItems.size() == 6; });
    press(row(kTwin, 0));
    press(twin->ClothingSetColorItems[3]);
    EXPECT_EQ(shaderColour("hat2", 0, "_MainColor"), (Color32{245, 180, 60, 255}));
    // The hat in the first place keeps its colour, which shows that the change went through the
    // action.
    EXPECT_EQ(shaderColour("hat1", 0, "_MainColor"), (Color32{9, 9, 9, 255}));
    // The character's own record of what it wears has to follow as well, not just the material.
    EXPECT_EQ(avatar->roleAvatarData->wears->at("HeadWear2")->materialsDataList[0]->mainColor, (Color32{245, 180, 60, 255}));
    runFrames(2);
    ASSERT_EQ(saves().size(), 1u);
    // The save names the second hat, so the right part is stored.
    EXPECT_EQ(saves()[0]["partName"], "hat2");
}

}  // namespace
}  // namespace avm
