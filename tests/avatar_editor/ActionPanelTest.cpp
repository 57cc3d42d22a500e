// The habitual-action panel in a scene built from its fragment: slots from the set-up list with their marks and
// count, the host-driven flow (1501, closing marks a slot), the style switch (1501 "25", 1503), expression
// marks, and the in-module chooser from the catalogue reply to a saved slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ActionPanelView.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/avatar/AvatarFixture.h"
#include "tests/avatar_editor/PanelScene.h"

namespace avm {
namespace {

using engine::FakeTransport;

constexpr const char* kRoot = "MainCanvas/ActionPanel";
constexpr const char* kSlots = "MainCanvas/ActionPanel/ActionSlotPanel";
constexpr const char* kStyle = "MainCanvas/ActionPanel/ActionStyle";
constexpr const char* kChooser = "MainCanvas/ActionPanel/ActionSelectPanel";
// The address stops at the question mark, so these tests fix no query values for the catalogue
// request.
const std::string kCatalogue = std::string(testing::kApi) + "/auth/V1.8.3/avatar/selectAvatarActionNewList?";

// Shared set-up for the tests below. Slot numbers here count from 0 while action types count from
// 1, so the type "3" belongs to slot 2.
class ActionPanelTest : public testing::PanelSceneTest {
protected:
    // The order matters: the scene comes first, then the character and the director's references
    // to it, and only then is the panel switched on. The panel therefore finds the director filled
    // in when it starts to work.
    ActionPanelTest() {
        buildScene({"ActionPanel"});
        body = testing::makeBody(kFemale);
        avatar = body->AddComponent<AvatarModel>();
        avatar->setResources(std::make_shared<testing::FakeResources>());
        avatar->InitRole(body, testing::description(testing::kBareBody), kFemale);
        director->avatarModel = avatar;
        director->roleModel = body;
        // The scene is built from the action panel alone, so the director's two buttons are made
        // here as bare objects. The tests look only at whether each is switched on.
        for (const char* name : {"ShowButton", "CloseButton"}) {
            auto go = engine::GameObject::Create(name);
            (std::string(name) == "ShowButton" ? director->ShowButton : director->CloseButton) =
                go->AddComponent<engine::Button>();
        }
        find(kRoot)->SetActive(true);  // what the director does for business type "30"
        panel = find(kRoot)->GetComponent<ActionPanelView>();
        runFrames(1);
    }

    std::string slot(int i) { return std::string(kSlots) + "/ActionItems/ActionItemButtom" + std::to_string(i); }
    // Both halves have to agree: the set mark is on and the empty look is off. A false result
    // therefore also covers a slot where only one of the two was switched.
    bool marked(int i) { return ui.active(slot(i) + "/SetMark") && !ui.active(slot(i) + "/Empty"); }
    // The text is dereferenced unchecked, so the label has to exist in the scene when this is
    // called.
    std::string tagText() { return *ui.text(std::string(kSlots) + "/ActionTagText"); }
    // Child 0 of the style switch is the sliding knob, child 1 the standard button and child 2 the
    // painting button.
    engine::Ref<engine::GameObject> styleChild(int i) { return find(kStyle)->transform().GetChild(i).gameObject().ref(); }
    bool interactable(int i) { return styleChild(i)->GetComponent<engine::Button>()->interactable(); }
    float knobX() { return styleChild(0)->GetComponent<engine::RectTransform>()->anchoredPosition().x; }
    // This reads the object's own flag and says nothing about its parents.
    bool shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }

    // The chooser opened on the catalogue, as an in-module chooser would be.
    void openChooser(int actionType) {
        // The sample reply holds a placeholder where the server address belongs. Each one is
        // replaced, so that the icon addresses in the reply point at the routes set up below.
        std::string reply = testing::sampleReply("/auth/V1.8.3/avatar/selectAvatarActionNewList");
        // The 7 is the length of the placeholder text. The search starts from the beginning each
        // time and ends when none is left.
        for (size_t at; (at = reply.find("${BASE}")) != std::string::npos;) reply.replace(at, 7, testing::kApi);
        transport->route(kCatalogue, FakeTransport::Reply::ok(reply));
        // The three icons come from files in the samples folder, so a missing sample fails here
        // and not in the panel.
        for (int i = 1; i <= 3; ++i)
            transport->route(std::string(testing::kApi) + "/cdn/images/animations/action_icon/" + std::to_string(i) + ".png",
                             FakeTransport::Reply::ok(testing::readFile(std::filesystem::path(AVM_SOURCE_DIR) / "samples" /
                                                                        "cdn/images/animations/action_icon" /
                                                                        (std::to_string(i) + ".png"))));
        find(kChooser)->SetActive(true);
        content = find(std::string(kChooser) + "/ActionListContent");
        // The panel fills the container it is handed, which is why the content object is looked up
        // first.
        panel->GetActionData(actionType, content);
        // The reply is handled over later frames. Two groups with a heading and a container each
        // give four children, and that count tells that the list is built.
        runUntil([&] { return content->transform().childCount() == 4; });
    }
    // Even indices are group headings and odd ones the containers that belong to them.
    engine::Ref<engine::GameObject> contentChild(int i) { return content->transform().GetChild(i).gameObject().ref(); }
    // The assertion leaves only this helper. A failed press is reported, but the calling test runs
    // on.
    void press(const engine::Ref<engine::GameObject>& go) { ASSERT_TRUE(go->GetComponent<engine::Button>()->Press()); }

    engine::testing::UiDriver ui;
    engine::Ref<engine::GameObject> body;
    engine::Ref<AvatarModel> avatar;
    engine::Ref<ActionPanelView> panel;
    // Null until openChooser has run, so contentChild may be used only after it.
    engine::Ref<engine::GameObject> content;
};

// Entries sit at their slot's index, with null for an unset slot. Three rules are checked apart:
// what is marked, what is counted and what GetChangeActionList hands back.
TEST_F(ActionPanelTest, SetUpSlotsMarkAndCountTheCustomOnesAndSkipEmptyAndOutOfRangeEntries) {
    nlohmann::json list = nlohmann::json::array();
    list.push_back({{"actionType", "1"}, {"actionId", "5101"}, {"actionY", 20}, {"emojiId", "2"}, {"custom", 1}});
    list.push_back(nullptr);
    // Carries an action but is not custom, so slot 2 stays unmarked. The null expression id must
    // not stop the rest of the list from loading.
    list.push_back({{"actionType", "3"}, {"actionId", "5102"}, {"emojiId", nullptr}, {"custom", 0}});
    list.push_back({{"actionType", "4"}, {"actionId", "5103"}, {"custom", 1}});
    list.push_back({{"actionType", "5"}, {"custom", 1}});  // no action: neither counted nor marked
    // Five entries are in the list already. These 25 nulls fill indices 5 to 29, which puts the
    // next entry at index 30, in line with its type 31.
    for (int i = 5; i < 30; ++i) list.push_back(nullptr);
    list.push_back({{"actionType", "31"}, {"actionId", "5101"}, {"custom", 1}});  // beyond the 24 slots
    panel->SetactionItemButtomType(list.dump());

    // Types 1, 4 and 31 are counted, being custom and having an action. The one beyond the slots
    // adds to the count although no slot can show it.
    EXPECT_EQ(tagText(), "已设定习惯动作<color=#EEB606>3/24</color>");
    EXPECT_TRUE(marked(0));
    EXPECT_FALSE(marked(2));
    EXPECT_TRUE(marked(3));
    EXPECT_FALSE(marked(4));
    // Loading the set-up list is not a change by the user.
    EXPECT_FALSE(panel->actionChange);
    const auto changed = panel->GetChangeActionList();
    // Here the custom flag alone decides, so the four are types 1, 4, 5 and 31. The entry without
    // an action is among them, at index 2 with an empty id.
    ASSERT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed[0].actionId, "5101");
    EXPECT_EQ(changed[1].actionId, "5103");
    EXPECT_TRUE(changed[2].actionId.empty());
}

// Three ways to an empty result: no list given yet, a list with no custom entry, and text that is
// not a list at all. The last must neither throw nor leave a count behind.
TEST_F(ActionPanelTest, GetChangeActionListIsEmptyWithoutCustomSlotsOrWithoutAList) {
    EXPECT_TRUE(panel->GetChangeActionList().empty());
    panel->SetactionItemButtomType(R"([{"actionType":"1","actionId":"5101","custom":0},null])");
    EXPECT_TRUE(panel->GetChangeActionList().empty());
    EXPECT_EQ(tagText(), "已设定习惯动作<color=#EEB606>0/24</color>");
    panel->SetactionItemButtomType("not a list");
    EXPECT_TRUE(panel->GetChangeActionList().empty());
    EXPECT_EQ(tagText(), "已设定习惯动作<color=#EEB606>0/24</color>");
}

// The host gets the slot's index, not its action type, and hands the same index back when its own
// chooser closes.
TEST_F(ActionPanelTest, ASlotTapHandsItsIndexToTheHostAndClosingMarksItWithoutCountingIt) {
    panel->SetactionItemButtomType(R"([{"actionType":"1","actionId":"5101","custom":1}])");
    ASSERT_TRUE(ui.tap(slot(3)));
    EXPECT_EQ(sent("1501"), std::vector<std::string>{"3"});
    // While the host chooses, the slots make way and only the close button is on.
    EXPECT_FALSE(ui.active(kSlots));
    EXPECT_TRUE(shown(director->CloseButton));
    EXPECT_FALSE(shown(director->ShowButton));

    // Closing with an index brings the slots back and marks that slot by its look alone.
    panel->CloseActionSelectPanel("3");
    EXPECT_TRUE(ui.active(kSlots));
    EXPECT_FALSE(shown(director->CloseButton));
    EXPECT_FALSE(shown(director->ShowButton));
    EXPECT_TRUE(marked(3));
    // The count still comes from the one loaded record, since closing added none.
    EXPECT_EQ(tagText(), "已设定习惯动作<color=#EEB606>1/24</color>");
    EXPECT_TRUE(panel->GetChangeActionList().size() == 1) << "the slot record itself is not changed";

    panel->CloseActionSelectPanel("99");  // beyond the slots: nothing to mark
    // Without an argument the panel is closed with no slot named, so no mark may appear.
    panel->CloseActionSelectPanel();
    EXPECT_FALSE(marked(5));
}

// Both taps change the look and tell the host, while ChangeRoleStyle with false as its second
// argument changes the look only.
TEST_F(ActionPanelTest, TheStyleSwitchSendsTwentyFiveForThePaintingViewAnd1503ForTheStandardOne) {
    // The standard view is the starting state, and the button of the current view cannot be
    // pressed.
    EXPECT_FALSE(interactable(1));
    ASSERT_TRUE(ui.tap(std::string(kStyle) + "/PaintButton"));
    EXPECT_EQ(sent("1501"), std::vector<std::string>{"25"});
    // The knob rests at 115.5 for the painting view and at -115.5 for the standard one. Both
    // values are exact as floats, so a plain comparison holds.
    EXPECT_EQ(knobX(), 115.5f);
    EXPECT_TRUE(interactable(1));
    EXPECT_FALSE(interactable(2));
    EXPECT_FALSE(ui.active(kSlots));

    ASSERT_TRUE(ui.tap(std::string(kStyle) + "/StandardButton"));
    EXPECT_EQ(sent("1503"), std::vector<std::string>{""});
    EXPECT_EQ(knobX(), -115.5f);
    EXPECT_FALSE(interactable(1));
    EXPECT_TRUE(interactable(2));
    EXPECT_TRUE(ui.active(kSlots));

    panel->ChangeRoleStyle(2, false);  // the set-up's painting flag: the look without asking the host
    // The one message is that of the earlier tap, so this call added none.
    EXPECT_EQ(sent("1501").size(), 1u);
    EXPECT_EQ(knobX(), 115.5f);
    // A style number that is not known leaves the knob where it was. Had 7 been taken for the
    // standard view, the knob would be back at -115.5.
    panel->ChangeRoleStyle(7, true);
    EXPECT_EQ(knobX(), 115.5f);
}

// The keys of setEmojis decide which buttons are marked, not their contents: "2" has an empty list
// and still counts as set.
TEST_F(ActionPanelTest, ExpressionButtonsShowTheUserSetMarkForTheCharactersSetExpressions) {
    panel->InitEmojiPanelItemTag(R"({"setEmojis":{"2":[],"5":[{"index":77,"value":40}],"40":[]}})");
    const std::string emoji = std::string(kChooser) + "/EmojiPanel/EmojiItemButton";
    // The marks were set while the chooser was still closed. It and its expression page are opened
    // only now, so that the marks can be seen.
    find(kChooser)->SetActive(true);
    find(std::string(kChooser) + "/EmojiPanel")->SetActive(true);
    // Two buttons with a key and two without, so a mark set on every button would fail as well as
    // one set on none.
    for (int i : {0, 2, 5, 22}) {
        const bool set = i == 2 || i == 5;
        EXPECT_EQ(ui.active(emoji + std::to_string(i) + "/SetMark"), set) << i;
        EXPECT_EQ(ui.active(emoji + std::to_string(i) + "/PlainMark"), !set) << i;
    }
}

TEST_F(ActionPanelTest, TheChooserBuildsFoldableGroupsWithNamesAndIconsAndTheFirstGroupOpen) {
    openChooser(1);
    // In a heading, child 0 is the fold button and child 1 the name. In an item, child 0 is the
    // icon, child 2 the chosen mark and child 3 the name.
    ASSERT_EQ(content->transform().childCount(), 4);  // heading, container, heading, container
    EXPECT_EQ(contentChild(0)->transform().GetChild(1).gameObject().GetComponent<engine::Text>()->text(), "打招呼");
    EXPECT_TRUE(contentChild(1)->activeSelf());
    EXPECT_FALSE(contentChild(3)->activeSelf());
    ASSERT_EQ(contentChild(1)->transform().childCount(), 2);
    // Items are kept by action type and then by action id, across all groups. The first container
    // shows two of the three.
    EXPECT_EQ(panel->actionItems[1].size(), 3u);
    auto item = panel->actionItems[1].at("5102");
    EXPECT_EQ(item->transform().GetChild(3).gameObject().GetComponent<engine::Text>()->text(), "鞠躬");
    // Icons are fetched one by one after the list is built, so the texture turns up some frames
    // later than the item.
    runUntil([&] { return bool(item->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()->texture()); });
    // The fetched icons also go to a local folder, which has to exist once one of them has been
    // loaded.
    EXPECT_TRUE(std::filesystem::exists(Singleton<PoolManger>::Instance()->getLocalStreamDir() + "action_icon"));

    // The fold button flips its container and shows the look of the state it leaves.
    auto fold = contentChild(2)->transform().GetChild(0).gameObject().ref();
    press(fold);
    EXPECT_TRUE(contentChild(3)->activeSelf());
    EXPECT_FALSE(fold->transform().GetChild(0).gameObject().activeSelf());
    EXPECT_TRUE(fold->transform().GetChild(1).gameObject().activeSelf());
    // The second press has to restore the first state in full, both the container and the look of
    // the button.
    press(fold);
    EXPECT_FALSE(contentChild(3)->activeSelf());
    EXPECT_TRUE(fold->transform().GetChild(0).gameObject().activeSelf());
}

// No set-up list is loaded here, so the save has to make room for the slot itself. For type 3 the
// records grow to three, with the two before it left null.
TEST_F(ActionPanelTest, ASavedChoiceGoesIntoItsSlotAsACopyAndFinishingWillReportIt) {
    openChooser(3);
    const std::string saveButton2 = std::string(kChooser) + "/SaveButton2";
    press(panel->actionItems[3].at("5101"));
    EXPECT_TRUE(panel->actionItems[3].at("5101")->transform().GetChild(2).gameObject().activeSelf());
    EXPECT_TRUE(ui.active(std::string(kChooser) + "/ActionSelectButton/ChosenMark"));
    // SaveButton2 covers the incomplete state: it stays on until both an action and an expression
    // are chosen, and goes off with the second of them.
    EXPECT_TRUE(ui.active(saveButton2)) << "no expression chosen yet";
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/EmojiSelectButton"));
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/EmojiPanel/EmojiItemButton4"));
    EXPECT_FALSE(ui.active(saveButton2));
    EXPECT_TRUE(ui.active(std::string(kChooser) + "/EmojiPanel/EmojiItemButton4/Highlight"));

    // The character's turn at the time of saving becomes the record's actionY, so it is set to a
    // known 45 degrees.
    body->transform().setLocalEulerAngles({0, 45, 0});
    // Opening and choosing may have sent messages too. Clearing them leaves only those that the
    // save sends.
    host.clear();
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/SaveButton"));
    EXPECT_FALSE(ui.active(kChooser));
    EXPECT_TRUE(ui.active(kSlots));
    ASSERT_EQ(panel->actionRecords.size(), 3u);
    EXPECT_FALSE(panel->actionRecords[0]);
    ASSERT_TRUE(panel->actionRecords[2]);
    EXPECT_EQ(panel->actionRecords[2]->actionId, "5101");
    EXPECT_EQ(panel->actionRecords[2]->actionType, "3");
    EXPECT_EQ(panel->actionRecords[2]->emojiId, "4");
    // The angle may lose a little in the conversion from and to a rotation, hence the tolerance.
    EXPECT_NEAR(panel->actionRecords[2]->actionY, 45, 1e-3);
    EXPECT_TRUE(marked(2));
    EXPECT_EQ(tagText(), "已设定习惯动作<color=#EEB606>1/20</color>");
    // Unlike loading a list, a save counts as a change.
    EXPECT_TRUE(panel->actionChange);
    // The save turns the host's done button on with its caption and switches the 1205 control off.
    EXPECT_EQ(sent("1203"), std::vector<std::string>{R"({"content":"保存设定","enable":"1"})"});
    EXPECT_EQ(sent("1205"), std::vector<std::string>{R"({"content":"","enable":"0"})"});

    // Going on choosing does not change the slot just saved.
    find(kChooser)->SetActive(true);
    // A new choice writes to the current record. If the slot shared that record, its action would
    // now read 5102.
    press(panel->actionItems[3].at("5102"));
    EXPECT_EQ(panel->actionRecords[2]->actionId, "5101");
    // The two null records before the saved one are passed over.
    ASSERT_EQ(panel->GetChangeActionList().size(), 1u);
    EXPECT_EQ(panel->GetChangeActionList()[0].actionId, "5101");
}

// Opening the chooser for a type that already has a record takes over its action, expression and
// turn. For type 1 that is the record at index 0.
TEST_F(ActionPanelTest, TheChooserReplaysTheSlotsEarlierChoiceAndTheBackButtonResetsTheDoneButton) {
    panel->SetactionItemButtomType(R"([{"actionType":"1","actionId":"5102","actionY":30,"emojiId":"3","custom":1}])");
    // Without this wait the camera's move could still be turning the character after the chooser
    // has set it to 30 degrees.
    advance(0.5);  // the camera's move to the main view turns the character too
    openChooser(1);
    EXPECT_EQ(panel->nowaActionRecord.actionId, "5102");
    EXPECT_EQ(panel->nowaActionRecord.emojiId, "3");
    EXPECT_EQ(panel->nowadayActionIndex, 0);
    EXPECT_TRUE(panel->actionItems[1].at("5102")->transform().GetChild(2).gameObject().activeSelf());
    EXPECT_NEAR(body->transform().localEulerAngles().y, 30, 1e-3);

    host.clear();
    // Going back closes the chooser without a save, yet it sends the same two kinds of message as
    // a save does.
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/BackButton"));
    EXPECT_FALSE(ui.active(kChooser));
    EXPECT_EQ(sent("1203").size(), 1u);
    EXPECT_EQ(sent("1205").size(), 1u);

    // Clearing empties the current choice and also takes the chosen mark off the item, so the next
    // opening starts with nothing picked.
    panel->ClearActionSelectPanel();
    EXPECT_TRUE(panel->nowaActionRecord.actionId.empty());
    EXPECT_EQ(sent("1204"), std::vector<std::string>{R"({"content":"","enable":"0"})"});
    EXPECT_FALSE(panel->actionItems[1].at("5102")->transform().GetChild(2).gameObject().activeSelf());
}

}  // namespace
}  // namespace avm

namespace avm {
namespace {

// Type 0 would lead to index -1. The save has to be refused with a log line, and the one record
// there must stay as it was.
TEST_F(ActionPanelTest, AChoiceForAnActionTypeWithoutASlotIsNotSavedOverAnotherSlot) {
    panel->SetactionItemButtomType(R"([{"actionType":"1","actionId":"5101","custom":1}])");
    openChooser(0);
    press(panel->actionItems[0].at("5102"));
    // The expression completes the choice, so the missing slot is what stops the save and not a
    // missing part.
    panel->SeledEmoji(1);
    ASSERT_TRUE(ui.tap(std::string(kChooser) + "/SaveButton"));
    ASSERT_EQ(panel->actionRecords.size(), 1u);
    EXPECT_EQ(panel->actionRecords[0]->actionId, "5101");
    EXPECT_TRUE(log.contains("no slot for action type 0"));
}

}  // namespace
}  // namespace avm
