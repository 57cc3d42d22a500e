#pragma once
// The habitual-action panel (business type "30"): a row of numbered slots, each holding one action with an
// expression and a yaw. The host does the choosing: a slot tap sends the slot's index (1501), the host previews
// actions through the director and closes with SendRoleEulerAnglesY, which marks the slot. The panel also holds
// an in-module chooser (catalogue list, expression buttons, back and save) that stores a choice into a slot
// itself, and a two-position painting-style switch (1501 "25" / 1503).
//
// Child indices the panel relies on: slot buttons (1 empty look, 2 set mark); expression buttons (2 highlight,
// 4 plain mark, 5 user-set mark); chooser tabs (0 and 1 the two looks, 2 a further look, 3 chosen mark);
// ActionStyle (0 knob, 1 and 2 the buttons).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar_editor/ActionPanelRecords.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace avm {

class ActionPanelView : public engine::Behaviour {
public:
    static constexpr const char* kHeadLineTemplate = "Prefab/SceneBUI/Prefab/ActionHeadLine";
    static constexpr const char* kTagTemplate = "Prefab/SceneBUI/Prefab/ActionTag";
    static constexpr const char* kItemTemplate = "Prefab/SceneBUI/Prefab/ActionItem";

    // ---- scene references ----
    engine::Ref<engine::GameObject> ActionPanel;        // the slot row
    engine::Ref<engine::GameObject> ActionSelectPanel;  // the in-module chooser
    engine::Ref<engine::GameObject> EmojiPanel;
    engine::Ref<engine::Text> ActionTagText;
    engine::Ref<engine::Button> ActionSelectButton;
    engine::Ref<engine::Button> EmojiSelectButton;
    engine::Ref<engine::Button> BackButton;
    engine::Ref<engine::Button> SaveButton;
    engine::Ref<engine::Button> SaveButton2;  // stands in for SaveButton until an action and an expression are chosen
    engine::Ref<engine::GameObject> ActionStyle;
    std::vector<engine::Ref<engine::GameObject>> actionItemButtoms;
    std::vector<engine::Ref<engine::GameObject>> emojiItemButtons;
    engine::Ref<engine::GameObject> lastActionPanel;

    // ---- state ----
    // Slots by index; an entry may be empty (null in the host's list, or padding before a saved slot).
    std::vector<std::shared_ptr<ActionRecord>> actionRecords;
    std::map<int, std::map<std::string, engine::Ref<engine::GameObject>>> actionItems;  // by type, then action id
    int nowadayActionIndex = 0;
    ActionRecord nowaActionRecord;
    bool actionChange = false;
    engine::Ref<engine::GameObject> lastActionItem;
    engine::Ref<engine::GameObject> lastEmojiItem;

    void Start() override;

    // Loads the slots from the set-up command's JSON list, preloads their clips and marks the set ones.
    void SetactionItemButtomType(const std::string& actionTypeData);
    // Marks the slots again after a save in the chooser.
    void SetactionItemButtomType();
    // Marks the expressions the character has user-set (its setEmojis).
    void InitEmojiPanelItemTag(const std::string& roleAvatarDataJson);
    void ShowActionSelectPanel(int Index);
    // An empty index marks no slot.
    void CloseActionSelectPanel(const std::string& index = {});
    // 1: standard view (1503); 2: painting view (1501 "25" when showBool); other types do nothing.
    void ChangeRoleStyle(int type, bool showBool);
    // The slots the chooser set (custom 1), in slot order; empty entries are skipped.
    std::vector<ActionRecord> GetChangeActionList() const;

    // ---- the in-module chooser ----
    void GetActionData(int actionType, engine::Ref<engine::GameObject> content);
    void PlayHistoryAction(const ActionRecord& record);
    void SeledEmoji(int index);
    void ClearActionSelectPanel();

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

private:
    void InitActionPanel();
    void OnActionSelectTab();
    void OnEmojiSelectTab();
    void OnBack();
    void OnSave();
    // Step shared by both forms of SetactionItemButtomType: clip preload and set marks; returns the count.
    int MarkSlots();
    void OnActionList(int actionType, engine::Ref<engine::GameObject> content, const std::string& reply);
    void OnActionItem(int actionType, const std::string& actionModelId, engine::Ref<engine::GameObject> item);
    void HideSaveButton2WhenChosen();
    void SetStyleLook(int type);
    static void SetSlotMark(const engine::Ref<engine::GameObject>& slot);
};

}  // namespace avm
