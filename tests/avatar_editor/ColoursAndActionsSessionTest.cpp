// The colour setting and the habitual-action panel end to end: the module against the sample server, the
// editor set up by the host, the panels driven as the wardrobe and the person on the phone drive them, and
// what reaches the host and the web API.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ActionPanelView.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/ColorPick.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

using engine::Color32;

// The first colour panel. Its twin for a second item lives at the same path with a 2 at the end,
// which the second test spells out.
constexpr const char* kColourPanel = "MainCanvas/SettingClothingColorPanel";
constexpr const char* kSlots = "MainCanvas/ActionPanel/ActionSlotPanel";
constexpr const char* kChooser = "MainCanvas/ActionPanel/ActionSelectPanel";

// The tests build on the session, server and UI driver that EditorTest supplies. They alternate
// between acting and pumping, because loads, web requests and most replies arrive some frames
// after the action that caused them.
class ColoursAndActionsSessionTest : public EditorTest {
protected:
    // Presses the Button component directly, for rows and swatches that are created at run time
    // and held by reference rather than by path. ASSERT_TRUE needs a void function, and a failure
    // here leaves only this helper: the calling test is marked as failed but carries on.
    static void press(engine::GameObject& go) { ASSERT_TRUE(go.GetComponent<engine::Button>()->Press()); }
    static engine::GameObject& child(const engine::Ref<engine::GameObject>& go, int i) {
        return go->transform().GetChild(i).gameObject();
    }
    // Returns copies of the requests recorded so far whose path ends in the suffix, in the
    // server's order. It is a snapshot, so a wait must call it again on each poll, as the lambdas
    // below do.
    std::vector<avm::tools::RecordedRequest> requests(const std::string& suffix) {
        std::vector<avm::tools::RecordedRequest> out;
        for (const auto& r : server->requests())
            if (r.path.ends_with(suffix)) out.push_back(r);
        return out;
    }
};

TEST_F(ColoursAndActionsSessionTest, AGarmentRecolouredFromASwatchIsWornAtOnceAndSavedWithTheFullCharacterId) {
    startEditor();
    // The record is edited before setUp sends it; changes made afterwards would not reach the
    // editor.
    auto record = setUpRecord("20");
    // 4294967301 is 2^32 + 5, so an id squeezed through 32 bits anywhere on the way would come
    // back as 5.
    record["avatarRoleId"] = "4294967301";  // beyond 32 bits
    setUp(record);
    ASSERT_TRUE(waitReady());
    auto d = director();

    // A colour-settable jacket as a wardrobe card carries it, worn.
    auto jacket = std::make_shared<AvatarModuleData>(*JsonTool::Deserialize<AvatarModuleData>(R"({
        "moduleType":"13","partName":"jacket1","loadType":"2","materialsDataList":[
        {"materialIndex":0,"changeColorBool":true,"mainColor":{"r":10,"g":20,"b":30,"a":255}},
        {"materialIndex":1,"changeOutLineBool":true,"outLineColor":{"r":1,"g":1,"b":1,"a":255},"outLineWidth":1}]})"));
    // The same pointer goes to the model here and to the panel below. The later check on
    // roleAvatarData compares pointers, so an equal copy would fail it.
    d->avatarModel->ChangeModule("13", jacket);
    // The part is listed only once it has loaded, and the renderer lookup further down needs it
    // there.
    ASSERT_TRUE(session().pumpUntil([&] { return d->avatarModel->AllRoleParts.count("jacket1") != 0; }));

    // The wardrobe's settings button.
    d->ClothingPanel->SetActive(false);
    d->SettingClothingColorPanel->SetActive(true);
    auto panel = Singleton<SettingClothingColorPanelView>::Instance();
    panel->InitSettingClothingColorPanel("13", jacket, "jacket1", "外套");
    // The swatches come with the preset list from the server, so indexing them is valid only after
    // this wait.
    ASSERT_TRUE(session().pumpUntil([&] { return panel->ClothingSetColorItems.size() == 6; }));
    EXPECT_EQ(ui.text(std::string(kColourPanel) + "/SettingClothingColorPanelTag"), "外套 颜色搭配");
    // The colorType in the query is the module type given to InitSettingClothingColorPanel, here
    // 13.
    EXPECT_EQ(requests("/auth/V1.8.3/avatar/selectColorPresetList").at(0).query, "colorType=13");

    auto content = engine::GameObject::Find(std::string(kColourPanel) + "/SettingPanel/SettingClothingContent");
    // One row for each colour the jacket lets the user change: the main colour of material 0, then
    // the outline of material 1.
    ASSERT_EQ(content->transform().childCount(), 2);
    // The row has to be chosen before the swatch, since it decides what the swatch recolours: here
    // the outline of material 1.
    press(child(content, 1));  // "描边2"
    press(*panel->ClothingSetColorItems[4]);
    auto renderer = d->avatarModel->AllRoleParts.at("jacket1")->GetComponent<engine::SkinnedMeshRenderer>();
    // No frame runs between the press and this check, so the colour must reach the material within
    // the press itself. The save, by contrast, is waited for.
    EXPECT_EQ(ColorPick::ToColor32(renderer->sharedMaterials().at(1)->GetColor("_OutlineColor")),
              (Color32{60, 140, 220, 255}));
    EXPECT_EQ(d->avatarModel->roleAvatarData->jacket, jacket) << "the description holds the recoloured item";

    ASSERT_TRUE(session().pumpUntil([&] { return !requests("/auth/V1.8.3/avatar/setFbx").empty(); }));
    // A copy is taken because the vector returned by requests() is gone at the end of this
    // statement.
    const auto save = requests("/auth/V1.8.3/avatar/setFbx").at(0);
    EXPECT_EQ(save.method, "POST");
    EXPECT_EQ(save.token, EditorSession::kToken);
    const auto body = nlohmann::json::parse(save.body);
    // The id went in as a string and must leave as a JSON number with all its digits.
    EXPECT_EQ(body["avatarRoleId"].get<std::int64_t>(), 4294967301LL);
    EXPECT_EQ(body["partName"], "jacket1");
    // settingData is JSON text inside the JSON body, hence the second parse.
    const auto setting = nlohmann::json::parse(body["settingData"].get<std::string>());
    EXPECT_EQ(setting["materialsDataList"][1]["outLineColor"], (nlohmann::json{{"r", 60}, {"g", 140}, {"b", 220}, {"a", 255}}));
    // The untouched material is sent too, with its old colour: the save carries the whole list,
    // not just the change.
    EXPECT_EQ(setting["materialsDataList"][0]["mainColor"]["r"], 10);

    // Back to the wardrobe: the rows go.
    ASSERT_TRUE(ui.tap(std::string(kColourPanel) + "/ClothingColorPanel/ClothingColorPanelBackButton"));
    // The swatch page is left first, then the row page; only the second step leads back to the
    // wardrobe.
    ASSERT_TRUE(ui.tap(std::string(kColourPanel) + "/SettingPanel/SettingPanelBackButton"));
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_EQ(content->transform().childCount(), 0);
}

TEST_F(ColoursAndActionsSessionTest, TheWardrobesSecondSettingsButtonOpensTheTwinWhichRecoloursTheSecondHeadWear) {
    startEditor();
    setUp(setUpRecord("20"));
    ASSERT_TRUE(waitReady());
    auto d = director();
    auto avatar = d->avatarModel;
    // The part name is spliced between two raw strings without escaping, so it must contain no
    // quotes or backslashes. Both hats have module type 18 and start at the same grey, 9, 9, 9, so
    // that a colour landing on the wrong one shows.
    auto product = [](const std::string& part) {
        return std::make_shared<Product>(*JsonTool::Deserialize<Product>(R"({"isSetting":1,"taProduct":{"flag":1},
            "avatarModule":{"moduleType":"18","partName":")" + part + R"(","loadType":"2","materialsDataList":[
            {"materialIndex":0,"changeColorBool":true,"mainColor":{"r":9,"g":9,"b":9,"a":255}}]}})"));
    };
    auto first = product("hat1");
    auto second = product("hat2");
    avatar->ChangeHeadWear(first->avatarModule);
    avatar->ChangeHeadWear2(second->avatarModule);
    ASSERT_TRUE(session().pumpUntil([&] { return avatar->AllRoleParts.count("hat2") != 0; }));

    // The wear slot's follow-up after a second item: both settings buttons, the second through the twin.
    d->clothingPanelView->SetSettingPlane(first, second, "帽子", "发饰",
                                          [avatar](ModuleData item) { avatar->ChangeHeadWear2(item); });
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/SettingButton2"));
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/SettingClothingColorPanel2"));
    EXPECT_FALSE(ui.active(kColourPanel));
    EXPECT_EQ(ui.text("MainCanvas/SettingClothingColorPanel2/SettingClothingColorPanelTag"), "发饰 颜色搭配");
    // The twin is a separate singleton with its own swatch list, so that list is the one to wait
    // for.
    auto twin = Singleton<SettingClothingColorPanelView2>::Instance();
    ASSERT_TRUE(session().pumpUntil([&] { return twin->ClothingSetColorItems.size() == 6; }));

    auto content = engine::GameObject::Find("MainCanvas/SettingClothingColorPanel2/SettingPanel/SettingClothingContent");
    ASSERT_EQ(content->transform().childCount(), 1);
    press(child(content, 0));
    press(*twin->ClothingSetColorItems[2]);
    auto colour = [&](const std::string& part) {
        auto renderer = avatar->AllRoleParts.at(part)->GetComponent<engine::SkinnedMeshRenderer>();
        return ColorPick::ToColor32(renderer->sharedMaterials().at(0)->GetColor("_MainColor"));
    };
    // Once hat2 has turned to the swatch's 200, 40, 60, hat1 must still be 9, 9, 9. Checking hat1
    // before this wait would prove nothing, as no colour might have changed yet.
    ASSERT_TRUE(session().pumpUntil([&] { return colour("hat2") == Color32{200, 40, 60, 255}; }));
    EXPECT_EQ(colour("hat1"), (Color32{9, 9, 9, 255}));
    EXPECT_EQ(avatar->roleAvatarData->wears->at("HeadWear2")->materialsDataList[0]->mainColor, (Color32{200, 40, 60, 255}));
    ASSERT_TRUE(session().pumpUntil([&] { return !requests("/auth/V1.8.3/avatar/setFbx").empty(); }));
    EXPECT_EQ(nlohmann::json::parse(requests("/auth/V1.8.3/avatar/setFbx").at(0).body)["partName"], "hat2");

    // Back on the wardrobe, the first button opens the first panel for the first item.
    ASSERT_TRUE(ui.tap("MainCanvas/SettingClothingColorPanel2/ClothingColorPanel/ClothingColorPanelBackButton"));
    ASSERT_TRUE(ui.tap("MainCanvas/SettingClothingColorPanel2/SettingPanel/SettingPanelBackButton"));
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/SettingButton"));
    EXPECT_TRUE(ui.active(kColourPanel));
    // PartName shows that the first panel was given the first product, although the twin was used
    // in between.
    EXPECT_EQ(Singleton<SettingClothingColorPanelView>::Instance()->PartName, "hat1");
}

TEST_F(ColoursAndActionsSessionTest, TheHabitualActionPanelTalksToTheHostAndFinishingReportsTheSlotSavedInTheModule) {
    startEditor();
    auto record = setUpRecord("30");
    // actionData is a string holding a JSON array. Its single entry, with actionType 1, fills the
    // first slot button, number 0.
    record["actionData"] = R"([{"actionType":"1","actionId":"5101","actionY":10,"emojiId":"2","custom":1}])";
    setUp(record);
    ASSERT_TRUE(waitReady());
    auto d = director();
    EXPECT_TRUE(ui.active(kSlots));
    EXPECT_EQ(ui.text(std::string(kSlots) + "/ActionTagText"), "已设定习惯动作<color=#EEB606>1/24</color>");
    EXPECT_TRUE(ui.active(std::string(kSlots) + "/ActionItems/ActionItemButtom0/SetMark"));
    // The slot's clip comes from its bundle on the resource server.
    ASSERT_TRUE(session().pumpUntil([&] { return d->AllAnimationClip().count("5101") != 0; }));

    // The host's chooser for slot 3.
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kSlots) + "/ActionItems/ActionItemButtom3"));
    session().frames(1);
    // Messages were cleared before the tap, so exactly one 1501 belongs to it. The size is
    // asserted first because the next line indexes the result.
    ASSERT_EQ(session().withId("1501").size(), 1u);
    EXPECT_EQ(session().withId("1501")[0]["data"], "3");
    EXPECT_FALSE(ui.active(kSlots));
    // The command names the slot the host has dealt with. The module answers with 1502, shows the
    // slots again and marks button 3.
    session().command(R"(SendRoleEulerAnglesY:{"actionIndex":"3"})");
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1502"); }));
    EXPECT_TRUE(ui.active(kSlots));
    EXPECT_TRUE(ui.active(std::string(kSlots) + "/ActionItems/ActionItemButtom3/SetMark"));
    // The mark alone does not count as a stored action, so the total stays at 1.
    EXPECT_EQ(ui.text(std::string(kSlots) + "/ActionTagText"), "已设定习惯动作<color=#EEB606>1/24</color>");

    // The style switch.
    ASSERT_TRUE(ui.tap("MainCanvas/ActionPanel/ActionStyle/PaintButton"));
    ASSERT_TRUE(ui.tap("MainCanvas/ActionPanel/ActionStyle/StandardButton"));
    session().frames(1);
    // back() is needed because the slot tap's 1501 with "3" is still in the list; the messages
    // have not been cleared since.
    EXPECT_EQ(session().withId("1501").back()["data"], "25");
    ASSERT_EQ(session().withId("1503").size(), 1u);
    EXPECT_EQ(session().withId("1503")[0]["data"], "");

    // The in-module chooser: the catalogue from the web API, an action and an expression, saved.
    auto panel = d->actionPanelView;
    engine::GameObject::Find(kChooser)->SetActive(true);
    auto content = engine::GameObject::Find(std::string(kChooser) + "/ActionListContent");
    // The 1 is the action type, the same as in the stored entry, which is why 5101 comes up as the
    // current choice below.
    panel->GetActionData(1, content);
    ASSERT_TRUE(session().pumpUntil([&] { return content->transform().childCount() == 4; }));
    EXPECT_EQ(requests("/auth/V1.8.3/avatar/selectAvatarActionNewList").at(0).token, EditorSession::kToken);
    // The icons are fetched by requests of their own, so the four items can exist before this one
    // has been asked for.
    ASSERT_TRUE(session().pumpUntil([&] { return !requests("/cdn/images/animations/action_icon/2.png").empty(); }));
    EXPECT_EQ(panel->nowaActionRecord.actionId, "5101") << "the slot's earlier choice is shown again";
    // Items are found by action type and then by action id.
    press(*panel->actionItems[1].at("5102"));
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/EmojiSelectButton"));
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/EmojiPanel/EmojiItemButton6"));
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/SaveButton"));
    // The count of set actions is still 1 because 5102 replaces 5101 in the same slot instead of
    // adding an entry.
    EXPECT_EQ(ui.text(std::string(kSlots) + "/ActionTagText"), "已设定习惯动作<color=#EEB606>1/20</color>");

    // Cleared so that the 1253 found below can only be the answer to FinishPanel.
    session().clearMessages();
    session().command("FinishPanel:{}");
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1253"); }));
    const auto slots = dataOf(session().withId("1253").at(0));
    // Slot 3 was marked but never given an action in the module, so it is absent from the report.
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]["actionId"], "5102");
    EXPECT_EQ(slots[0]["actionType"], "1");
    EXPECT_EQ(slots[0]["emojiId"], "6");
    EXPECT_EQ(slots[0]["custom"], 1);
}

}  // namespace
}  // namespace avm::editor_testing
