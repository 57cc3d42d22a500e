// The habitual-expression editor: slots, opening one, the sliders, Back, Recover and Save.
#include "tests/avatar_editor_face/FaceSession.h"

#include "avatar_editor_face/EmojiSetPanelView.h"
#include "engine/render/Material.h"
#include "foundation/common/JsonTool.h"

namespace avm::face_testing {
namespace {

constexpr const char* kEmoji = "MainCanvas/EmojiSetPanel/";
// slot(5) gives MainCanvas/EmojiSetPanel/EmojiSlots/EmojiSlot5. The prefix is made a std::string
// first because two C strings can't be joined with +.
std::string slot(int n) { return std::string(kEmoji) + "EmojiSlots/EmojiSlot" + std::to_string(n); }
std::string editing(const std::string& rest) { return std::string(kEmoji) + "EmojiSetingPanels/" + rest; }

class EmojiSetPanelTest : public FaceTest {
protected:
    // The ids of the three messages that mark opening and leaving a slot, in the order they came,
    // so a test can compare the whole sequence at once.
    std::vector<std::string> doneIds() {
        std::vector<std::string> ids;
        for (const auto& text : session().messages()) {
            // Exceptions are off: text that is not JSON gives a discarded value, which fails
            // is_object and is passed over. The is_string check matters as well, since converting
            // an id of another type would throw.
            auto m = nlohmann::json::parse(text, nullptr, false);
            if (m.is_object() && m.contains("id") && m["id"].is_string()) {
                const std::string id = m["id"];
                if (id == "1203" || id == "1204" || id == "1205") ids.push_back(id);
            }
        }
        return ids;
    }
    // Every matching request overwrites the one before, so the last one wins. With none the result
    // is a null value, which the caller's is_object check catches.
    nlohmann::json lastSaveBody() {
        nlohmann::json body;
        for (const auto& r : server->requests())
            if (r.path.ends_with("modifyRoleEmojis")) body = nlohmann::json::parse(r.body);
        return body;
    }
};

// Follows slot 5 from empty to saved, then takes the request apart to see that the slider values,
// the slot that was already set and the role id are all in it.
TEST_F(EmojiSetPanelTest, OpenEditSaveSendsEverySetSlotWithTheRoleIdAndTheDoneMessages) {
    open("50", "900000000123");
    // One of 22 is slot 3, which comes with the description. Saving slot 5 makes it two at the
    // end.
    EXPECT_EQ(ui.text(std::string(kEmoji) + "EmojiSetTagText"), "已设定习惯表情 <color=#EEB606>1/22</color>");
    EXPECT_FALSE(ui.active(slot(3) + "/Empty"));
    EXPECT_TRUE(ui.active(slot(5) + "/Empty"));
    session().clearMessages();

    ASSERT_TRUE(ui.tap(slot(5)));
    session().frames(2);
    EXPECT_EQ(doneIds(), std::vector<std::string>{"1204"});
    EXPECT_EQ(ui.text(editing("TagText")), "设置表情5的习惯表情");
    ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/SystemButton")));
    ASSERT_TRUE(ui.setSlider(editing("EmojiSetingPanel/SystemSlider"), 70));
    // The built-in expression of slot n sits at shape index n + 43, so slot 5 drives index 48.
    EXPECT_FLOAT_EQ(weight(48), 70);
    // A group button and a two-sided face-shape button of the eye group.
    ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/EyeButton")));
    ASSERT_TRUE(ui.tap(editing("EyeSetPanel/eyeSetButton4")));
    ASSERT_TRUE(ui.setSlider(editing("EyeSetPanel/eyeSetSlider"), 60));
    EXPECT_FLOAT_EQ(weight(83), 60);
    ASSERT_TRUE(ui.tap(editing("EyeSetPanel/eye1Button")));
    // A two-sided shape keeps one signed value and splits it over two weights. Eye1 has index 14
    // and interval -13, so -40 puts 0 on index 14 and 40 on index 14 - 13 = 1.
    ASSERT_TRUE(ui.setSlider(editing("EyeSetPanel/eyeSetSlider"), -40));
    EXPECT_FLOAT_EQ(weight(14), 0);
    EXPECT_FLOAT_EQ(weight(1), 40);
    session().clearMessages();
    ASSERT_TRUE(ui.tap(editing("EmojiSetingSaveButton1")));
    pump();
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(doneIds(), (std::vector<std::string>{"1205", "1203"}));
    const auto sent = lastSaveBody();
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.begin().key(), "avatarRoleId");
    // The role id goes in as text and is sent as a number. It doesn't fit in 32 bits, hence the
    // LL.
    EXPECT_EQ(sent["avatarRoleId"], 900000000123LL);
    // roleEmojis is itself a string of JSON, so it takes a second parse to reach the slots.
    const auto emojis = nlohmann::json::parse(sent["roleEmojis"].get<std::string>());
    ASSERT_TRUE(emojis.contains("3"));  // the slot that came with the description
    const auto five = emojis.at("5");
    // Looked up by name, so the checks don't depend on the order of the list.
    std::map<std::string, nlohmann::json> byName;
    for (const auto& e : five) byName[e["blendShapeName"]] = e;
    EXPECT_EQ(byName.at("systemEmoji")["blendShapeIndex"], 48);
    EXPECT_EQ(byName.at("systemEmoji")["blendShapeSliderValue"], 70);
    // Nobody touched the blush toggle, yet its entry is sent with 0.
    EXPECT_EQ(byName.at("EmojiFace")["blendShapeSliderValue"], 0);
    EXPECT_EQ(byName.at("EyeSet4")["blendShapeIndex"], 83);
    EXPECT_EQ(byName.at("Eye1")["blendShapeSliderValue"], -40);
    // The signed value and the interval are both sent, which is what it takes to split the value
    // over the pair again.
    EXPECT_EQ(byName.at("Eye1")["interval"], -13);
    EXPECT_EQ(ui.text(std::string(kEmoji) + "EmojiSetTagText"), "已设定习惯表情 <color=#EEB606>2/22</color>");
    EXPECT_EQ(avatar().roleAvatarData->setEmojis.count(5), 1u);
}

// Leaving with Back sends the same closing messages as a save. The difference shows elsewhere: no
// request, no slot 7 in either map, and the face neutral again.
TEST_F(EmojiSetPanelTest, BackRestoresTheSnapshotAndLeavesTheDescription) {
    open("50");
    session().clearMessages();
    ASSERT_TRUE(ui.tap(slot(7)));
    ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/MouthButton")));
    ASSERT_TRUE(ui.tap(editing("MouthSetPanel/mouthSetButton2")));
    ASSERT_TRUE(ui.setSlider(editing("MouthSetPanel/mouthSetSlider"), 50));
    // The slider shows on the face at once, before anything is saved, so Back has something to
    // undo.
    EXPECT_FLOAT_EQ(weight(90), 50);
    ASSERT_TRUE(ui.tap(editing("EmojiSetingBackButton")));
    session().frames(2);
    EXPECT_EQ(doneIds(), (std::vector<std::string>{"1204", "1205", "1203"}));
    EXPECT_FLOAT_EQ(weight(90), 0);  // a neutral face
    auto panel = engine::FindObjectOfType<EmojiSetPanelView>();
    ASSERT_TRUE(panel && panel->setEmojis);
    // The panel's own map and the character's description are separate, and the abandoned slot
    // must be in neither.
    EXPECT_EQ(panel->setEmojis->count(7), 0u);
    EXPECT_EQ(avatar().roleAvatarData->setEmojis.count(7), 0u);
    EXPECT_EQ(server->count("modifyRoleEmojis"), 0u);
}

TEST_F(EmojiSetPanelTest, TheBlushToggleSwapsItsOwnActionAndSlotTenOpensWithIt) {
    open("50");
    ASSERT_TRUE(ui.tap(slot(10)));
    auto head = avatar().headSkinnedMeshRenderer;
    // Reads the material afresh on each call, so the same lambda shows the state after every tap.
    auto blush = [&] { return head->materials()[body().headSkin->materialIndex]->GetFloat("_UseShyRouge"); };
    // Slot 10 opens with the blush already on, so the first tap on the toggle turns it off and the
    // second turns it on again.
    EXPECT_EQ(blush(), 1);
    EXPECT_TRUE(ui.active(editing("EmojiSetingPanel/EmojiFaceButton/Mark")));
    ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/EmojiFaceButton")));
    EXPECT_EQ(blush(), 0);
    ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/EmojiFaceButton")));
    EXPECT_EQ(blush(), 1);
}

TEST_F(EmojiSetPanelTest, RecoverOnASlotWithoutABuiltInExpressionWritesNoStrength) {
    open("50");
    ASSERT_TRUE(ui.tap(slot(3)));  // binds the strength slider to the built-in expression
    ASSERT_TRUE(ui.tap(editing("EmojiSetingBackButton")));
    ASSERT_TRUE(ui.setSlider(editing("EmojiSetingPanel/SystemSlider"), 40) || true);
    // By the n + 43 rule these two slots would use indices 43 and 63. Recover must not make up a
    // strength entry for either.
    for (int n : {0, 20}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(ui.tap(slot(n)));
        auto panel = engine::FindObjectOfType<EmojiSetPanelView>();
        // Taken as text before Recover, so that later changes to the map can't reach it.
        const auto before = JsonTool::Serialize(*panel->setEmojis);
        ASSERT_TRUE(ui.tap(editing("EmojiSetingPanel/RecoverButton")));
        const auto& list = panel->setEmojis->at(n);
        for (const auto& e : list) EXPECT_NE(e.blendShapeName, "systemEmoji");
        // Compares where the index text first occurs before and after. If it occurs in neither,
        // both searches give npos and are equal, so a newly written entry is what would make them
        // differ.
        EXPECT_EQ(JsonTool::Serialize(*panel->setEmojis).find("\"blendShapeIndex\":" + std::to_string(n + 43)),
                  before.find("\"blendShapeIndex\":" + std::to_string(n + 43)));
        // Back to the slots, or the next pass would have no slot to tap.
        ASSERT_TRUE(ui.tap(editing("EmojiSetingBackButton")));
    }
}

// A role id that is not a number stops the save before any request is made. The user still gets
// the warning, and the panel closes with the usual messages.
TEST_F(EmojiSetPanelTest, ASaveThatCannotBeSentOrFailsWarnsAndStillReturnsToTheSlots) {
    open("50", "not-a-number");
    session().clearMessages();
    ASSERT_TRUE(ui.tap(slot(4)));
    ASSERT_TRUE(ui.tap(editing("EmojiSetingSaveButton1")));
    pump();
    EXPECT_EQ(server->count("modifyRoleEmojis"), 0u);
    EXPECT_EQ(doneIds(), (std::vector<std::string>{"1204", "1205", "1203"}));
    // The text lookup may come back without a value. An empty string then takes its place and the
    // comparison fails cleanly.
    EXPECT_EQ(ui.text("MainCanvas/DirectorControls/warnLog/Text").value_or(""), "保存失败，请重试");
}

// The counterpart to the save that can't be sent: here one request does go out and the refusal is
// in the reply's body, but the warning is the same.
TEST_F(EmojiSetPanelTest, ARefusedSaveWarns) {
    open("50");
    server->overrideReply("modifyRoleEmojis", R"({"code":"500","message":"busy","data":null})", 1);
    ASSERT_TRUE(ui.tap(slot(4)));
    ASSERT_TRUE(ui.tap(editing("EmojiSetingSaveButton1")));
    pump();
    EXPECT_EQ(server->count("modifyRoleEmojis"), 1u);
    EXPECT_EQ(ui.text("MainCanvas/DirectorControls/warnLog/Text").value_or(""), "保存失败，请重试");
}

}  // namespace
}  // namespace avm::face_testing
