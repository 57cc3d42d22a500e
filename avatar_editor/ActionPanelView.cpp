/*
 * Runs the habitual-action panel: the slots with their marks, the expression buttons, the style
 * switch and a chooser filled from the action catalogue. Start wires the buttons, the text
 * overload of SetactionItemButtomType loads the slot records, and GetActionData requests the
 * catalogue, whose reply OnActionList turns into item buttons. Taps on an action or expression go
 * into nowaActionRecord, the choice in progress, and OnSave copies that into actionRecords at
 * nowadayActionIndex. The records should be loaded before the catalogue arrives, because
 * OnActionList ends by replaying the slot's saved record. Camera, avatar and outer buttons are
 * reached through the director, which may be absent.
 */
#include "avatar_editor/ActionPanelView.h"

#include <filesystem>
#include <utility>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/EditorRequests.h"
#include "avatar_editor/EditorSceneRefs.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonError.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

namespace {

// Horizontal offset of the style knob: +115.5 for style 2, -115.5 for style 1.
constexpr float kKnobX = 115.5f;

// Answers an empty reference for a missing object or an index out of range, so calls can be
// chained unchecked: with two children, index 2 gives nothing and setChildActive then has no
// effect.
engine::Ref<engine::GameObject> child(const engine::Ref<engine::GameObject>& go, int index) {
    if (!go || index < 0 || index >= go->transform().childCount()) return {};
    return go->transform().GetChild(index).gameObject().ref();
}

void setChildActive(const engine::Ref<engine::GameObject>& go, int index, bool on) {
    if (auto c = child(go, index)) c->SetActive(on);
}

engine::Ref<engine::GameObject> objectOf(const engine::Ref<engine::Button>& button) {
    return button ? button->gameObject().ref() : engine::Ref<engine::GameObject>();
}

using editorScene::instantiateTemplate;
using editorScene::setActive;

void setInteractable(const engine::Ref<engine::GameObject>& go, bool on) {
    if (!go) return;
    if (auto button = go->GetComponent<engine::Button>()) button->setInteractable(on);
}

// Runs a button's click listeners as a tap would.
void tap(const engine::Ref<engine::GameObject>& go) {
    if (!go) return;
    if (auto button = go->GetComponent<engine::Button>()) button->onClick.Invoke();
}


bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }


// ---- what the panel asks of the director ----

engine::Ref<AvatarCanvasDirector> director() { return Singleton<AvatarCanvasDirector>::Instance(); }

void setDirectorButtons(bool showButton, bool closeButton) {
    if (auto d = director()) {
        setActive(objectOf(d->ShowButton), showButton);
        setActive(objectOf(d->CloseButton), closeButton);
    }
}

void doneButton(const std::string& id, const std::string& enable, const std::string& content) {
    if (auto d = director()) d->SetEditCompleteDisplay(id, enable, content);
}

// Empty without a director, so callers test the result before using it.
engine::Ref<AvatarModel> avatar() {
    auto d = director();
    return d ? d->avatarModel : engine::Ref<AvatarModel>();
}

engine::Ref<engine::GameObject> character() {
    auto d = director();
    return d ? d->roleModel : engine::Ref<engine::GameObject>();
}

}  // namespace

// ---------------------------------------------------------------- start

void ActionPanelView::Start() {
    InitActionPanel();
    // The choice in progress and the chooser's items start afresh; actionRecords is left alone, so
    // records loaded before Start survive.
    nowaActionRecord = ActionRecord{};
    actionItems.clear();
}

// Meant to run once: listeners are added, not replaced, so a second run would make every tap act
// twice. A button's position in its list is its slot or expression number, captured by value. The
// listeners that call the panel hold a plain this, so the panel has to outlive its buttons' taps.
void ActionPanelView::InitActionPanel() {
    for (size_t i = 0; i < actionItemButtoms.size(); ++i) {
        if (!actionItemButtoms[i]) continue;
        if (auto button = actionItemButtoms[i]->GetComponent<engine::Button>())
            button->onClick.AddListener([this, i] { ShowActionSelectPanel(static_cast<int>(i)); });
    }
    for (size_t i = 0; i < emojiItemButtons.size(); ++i) {
        if (!emojiItemButtons[i]) continue;
        if (auto button = emojiItemButtons[i]->GetComponent<engine::Button>())
            button->onClick.AddListener([this, i] { SeledEmoji(static_cast<int>(i)); });
    }
    if (ActionSelectButton) ActionSelectButton->onClick.AddListener([this] { OnActionSelectTab(); });
    if (EmojiSelectButton) EmojiSelectButton->onClick.AddListener([this] { OnEmojiSelectTab(); });
    if (BackButton) BackButton->onClick.AddListener([this] { OnBack(); });
    if (SaveButton) SaveButton->onClick.AddListener([this] { OnSave(); });
    // This button only shows a warning that an action and an expression must be chosen first;
    // HideSaveButton2WhenChosen removes it once both are there.
    if (SaveButton2)
        SaveButton2->onClick.AddListener([] {
            if (auto d = director()) d->display_Warning("请先选择动作和表情");
        });
    // Children of ActionStyle: 0 is the knob, 1 and 2 are the buttons of the two styles.
    if (auto b = child(ActionStyle, 1))
        if (auto button = b->GetComponent<engine::Button>()) button->onClick.AddListener([this] { ChangeRoleStyle(1, true); });
    if (auto b = child(ActionStyle, 2))
        if (auto button = b->GetComponent<engine::Button>()) button->onClick.AddListener([this] { ChangeRoleStyle(2, true); });
}

void ActionPanelView::OnActionSelectTab() {
    setActive(lastActionPanel, true);
    setActive(EmojiPanel, false);
    // On a tab button, child 0 shows while the tab is not chosen and child 1 while it is. Both
    // tabs are switched together so that just one looks chosen.
    setChildActive(objectOf(ActionSelectButton), 0, false);
    setChildActive(objectOf(ActionSelectButton), 1, true);
    setChildActive(objectOf(EmojiSelectButton), 0, true);
    setChildActive(objectOf(EmojiSelectButton), 1, false);
}

void ActionPanelView::OnEmojiSelectTab() {
    setActive(lastActionPanel, false);
    setActive(EmojiPanel, true);
    setChildActive(objectOf(ActionSelectButton), 0, true);
    setChildActive(objectOf(ActionSelectButton), 1, false);
    setChildActive(objectOf(EmojiSelectButton), 0, false);
    setChildActive(objectOf(EmojiSelectButton), 1, true);
}

// Leaves the chooser without saving: neither actionRecords nor actionChange is touched.
void ActionPanelView::OnBack() {
    setActive(ActionPanel, true);
    setActive(ActionSelectPanel, false);
    setDirectorButtons(false, false);
    doneButton("1203", "1", "保存设定");
    doneButton("1205", "0", "");
}

void ActionPanelView::OnSave() {
    setActive(ActionPanel, true);
    setActive(ActionSelectPanel, false);
    setDirectorButtons(false, false);
    // The yaw is read from the character at the moment of saving, since turning it does not update
    // nowaActionRecord.
    if (auto role = character()) nowaActionRecord.actionY = role->transform().localEulerAngles().y;
    if (nowadayActionIndex < 0) {
        // An action type below 1 names no slot; storing it anywhere would overwrite another slot.
        engine::Log::warning("habitual action not saved: no slot for action type " + nowaActionRecord.actionType);
        return;
    }
    const size_t index = static_cast<size_t>(nowadayActionIndex);
    // New places in between are null, which MarkSlots and GetChangeActionList skip: two records
    // and index 4 give five entries, with 2 and 3 null.
    if (actionRecords.size() <= index) actionRecords.resize(index + 1);
    // The slot gets its own copy: the choice in progress goes on being edited after the save.
    auto saved = std::make_shared<ActionRecord>(nowaActionRecord);
    // Marks the record as user-set, which makes MarkSlots count it and GetChangeActionList return
    // it.
    saved->custom = 1;
    actionRecords[index] = std::move(saved);
    // The overload without argument refreshes marks and counter from the records in memory; the
    // one taking text would replace them.
    SetactionItemButtomType();
}

// ---------------------------------------------------------------- slots

void ActionPanelView::SetSlotMark(const engine::Ref<engine::GameObject>& slot) {
    setChildActive(slot, 1, false);
    setChildActive(slot, 2, true);
}

// Marks the slots with a user-set action and returns their number. On the way it requests the clip
// of any record whose action the director does not hold yet, user-set or not, so that it is at
// hand for playing.
int ActionPanelView::MarkSlots() {
    int count = 0;
    auto d = director();
    auto model = avatar();
    const std::string gender = model ? model->roleGender : std::string();
    for (size_t i = 0; i < actionRecords.size(); ++i) {
        const auto& record = actionRecords[i];
        if (!record || record->actionId.empty()) continue;
        const std::string actionId = record->actionId;
        if (d && !d->AllAnimationClip().count(actionId)) {
            if (auto pool = Singleton<PoolManger>::Instance()) {
                engine::Ref<AvatarCanvasDirector> owner = d;
                pool->LoadAnim(
                    actionId,
                    [owner, actionId](const std::string&, engine::Ref<engine::AnimationClip> clip) {
                        // Loading may finish after the director is gone, hence the test of owner.
                        // A failed load stores nothing, so the next MarkSlots asks again.
                        if (owner && clip) owner->AllAnimationClip()[actionId] = clip;
                    },
                    gender);
            }
        }
        if (record->custom == 1) {
            // Counted before the range check: with 20 buttons, a user-set record at index 22 adds
            // to the count but marks no button.
            ++count;
            if (i < actionItemButtoms.size()) SetSlotMark(actionItemButtoms[i]);
        }
    }
    return count;
}

void ActionPanelView::SetactionItemButtomType(const std::string& actionTypeData) {
    if (auto d = director()) d->MoveCamera(SceneBCameraEnum::Main);
    // Cleared before parsing, so malformed text leaves no records of an earlier load behind; marks
    // and counter are then worked out from an empty list.
    actionRecords.clear();
    try {
        if (auto list = JsonTool::Deserialize<std::vector<std::shared_ptr<ActionRecord>>>(actionTypeData))
            actionRecords = std::move(*list);
    } catch (const engine::json::JsonError& e) {
        engine::Log::warning(std::string("habitual actions: ") + e.what());
    }
    const int count = MarkSlots();
    if (ActionTagText) ActionTagText->setText("已设定习惯动作<color=#EEB606>" + std::to_string(count) + "/24</color>");
    // Freshly loaded records are not an edit; the overload without argument, run after a save,
    // sets this to true.
    actionChange = false;
}

void ActionPanelView::SetactionItemButtomType() {
    const int count = MarkSlots();
    if (ActionTagText) ActionTagText->setText("已设定习惯动作<color=#EEB606>" + std::to_string(count) + "/20</color>");
    doneButton("1203", "1", "保存设定");
    doneButton("1205", "0", "");
    actionChange = true;
}

void ActionPanelView::InitEmojiPanelItemTag(const std::string& roleAvatarDataJson) {
    std::optional<RoleAvatarData> role;
    try {
        role = JsonTool::Deserialize<RoleAvatarData>(roleAvatarDataJson);
    } catch (const engine::json::JsonError& e) {
        engine::Log::warning(std::string("habitual expressions: ") + e.what());
    }
    for (size_t i = 0; i < emojiItemButtons.size(); ++i) {
        // setEmojis is looked up by button position. When the text cannot be parsed, role stays
        // empty and every button gets the "not set" look: child 4 on, child 5 off.
        const bool set = role && role->setEmojis.count(static_cast<int>(i)) != 0;
        setChildActive(emojiItemButtons[i], 5, set);
        setChildActive(emojiItemButtons[i], 4, !set);
    }
}

// Hides the slot view and announces the zero-based index by message; ActionSelectPanel itself is
// not switched on here.
void ActionPanelView::ShowActionSelectPanel(int Index) {
    setActive(ActionPanel, false);
    setDirectorButtons(false, true);
    MsgMgr::SendMsg("1501", std::to_string(Index));
}

void ActionPanelView::CloseActionSelectPanel(const std::string& index) {
    setActive(ActionPanel, true);
    setActive(ActionSelectPanel, false);
    setDirectorButtons(false, false);
    // An empty index just closes the chooser. Otherwise it is the zero-based slot to mark, so "3"
    // marks the fourth button; text that is no number or lies out of range marks nothing.
    if (index.empty()) return;
    const auto slot = engine::text::tryParseInt32(index);
    if (slot && *slot >= 0 && static_cast<size_t>(*slot) < actionItemButtoms.size())
        SetSlotMark(actionItemButtoms[static_cast<size_t>(*slot)]);
}

// Any type other than 2 gets the look of style 1. The button of the style in force is disabled, so
// only the other one can be tapped.
void ActionPanelView::SetStyleLook(int type) {
    if (auto knob = child(ActionStyle, 0))
        if (auto rect = knob->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition({type == 2 ? kKnobX : -kKnobX, 0});
    setInteractable(child(ActionStyle, 1), type == 2);
    setInteractable(child(ActionStyle, 2), type != 2);
}

// showBool matters for style 2 only: false sets the look without opening the chooser. Style 1
// always sends its message and closes the chooser; other types are ignored.
void ActionPanelView::ChangeRoleStyle(int type, bool showBool) {
    if (type == 2) {
        SetStyleLook(2);
        if (showBool) ShowActionSelectPanel(25);
    } else if (type == 1) {
        SetStyleLook(1);
        MsgMgr::SendMsg("1503", "");
        CloseActionSelectPanel();
    }
}

// Returns copies, so changing the result leaves the slots as they are.
std::vector<ActionRecord> ActionPanelView::GetChangeActionList() const {
    std::vector<ActionRecord> out;
    for (const auto& record : actionRecords)
        if (record && record->custom == 1) out.push_back(*record);
    return out;
}

// ---------------------------------------------------------------- in-module chooser

void ActionPanelView::GetActionData(int actionType, engine::Ref<engine::GameObject> content) {
    if (auto pool = Singleton<PoolManger>::Instance()) {
        std::error_code ec;
        // The icon paths built in OnActionList lie in this folder. The error_code form reports a
        // failure without throwing, and a folder that already exists is no error.
        std::filesystem::create_directories(std::filesystem::path(pool->getLocalStreamDir()) / "action_icon", ec);
    }
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    // The reply may come after the panel is gone; the callback therefore holds a reference it can
    // test instead of a plain this.
    engine::Ref<ActionPanelView> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(endpoints->selectAvatarActionList, "",
                                                      [self, actionType, content](const std::string& reply) {
                                                          if (self) self->OnActionList(actionType, content, reply);
                                                      }));
}

void ActionPanelView::OnActionList(int actionType, engine::Ref<engine::GameObject> content, const std::string& reply) {
    std::optional<SelectAvatarActionTagList> list;
    try {
        list = JsonTool::Deserialize<SelectAvatarActionTagList>(reply);
    } catch (const engine::json::JsonError& e) {
        engine::Log::warning(std::string("action catalogue: ") + e.what());
        return;
    }
    // content is tested again here because it may have been destroyed while the request was under
    // way.
    if (!list || list->data.empty() || !content) return;
    // Only this action type's lookup is rebuilt. PlayHistoryAction uses it to find an item by type
    // and action id.
    auto& items = actionItems[actionType];
    items.clear();
    auto pool = Singleton<PoolManger>::Instance();
    engine::Ref<engine::GameObject> firstHeading;
    for (const auto& group : list->data) {
        auto heading = instantiateTemplate(kHeadLineTemplate, content);
        auto container = instantiateTemplate(kTagTemplate, content);
        if (!heading || !container) return;
        if (!firstHeading) firstHeading = heading;
        if (auto label = child(heading, 1))
            if (auto text = label->GetComponent<engine::Text>()) text->setText(group.actionTypeName.value_or(""));
        if (auto fold = child(heading, 0)) {
            if (auto button = fold->GetComponent<engine::Button>()) {
                button->onClick.AddListener([fold, container, content] {
                    if (!container) return;
                    // The container's own state decides the direction, so no separate flag can get
                    // out of step: if it was open, child 0 of the fold button appears, child 1
                    // goes and the container closes.
                    const bool wasOpen = container->activeSelf();
                    setChildActive(fold, 0, wasOpen);
                    setChildActive(fold, 1, !wasOpen);
                    container->SetActive(!wasOpen);
                    // Opening or closing a group changes the height of the list, so the layout is
                    // rebuilt at once.
                    if (content)
                        if (auto rect = content->GetComponent<engine::RectTransform>())
                            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
                });
            }
        }
        for (const auto& action : group.actionList) {
            auto item = instantiateTemplate(kItemTemplate, container);
            if (!item) return;
            const std::string actionModelId = action.actionModelId.value_or("");
            // Keyed by action id: when an id repeats within the reply, the empty one included, the
            // last item is the one found.
            items[actionModelId] = item;
            if (auto label = child(item, 3))
                if (auto text = label->GetComponent<engine::Text>()) text->setText(action.actionName.value_or(""));
            if (pool && hasText(action.imageUrl)) {
                auto icon = child(item, 0);
                // The file is named after the action id. The callback tests icon because the item
                // may be gone by the time the picture arrives.
                pool->LoadIconImage(*action.imageUrl, pool->getLocalStreamDir() + "action_icon/" + actionModelId + ".png",
                                    [icon](engine::Ref<engine::Texture2D> texture) {
                                        if (!icon) return;
                                        if (auto raw = icon->GetComponent<engine::RawImage>()) raw->setTexture(texture);
                                    });
            }
            if (auto button = item->GetComponent<engine::Button>())
                button->onClick.AddListener(
                    [this, actionType, actionModelId, item] { OnActionItem(actionType, actionModelId, item); });
        }
        // Every group starts closed. The tap after the loop relies on this: it toggles, and so
        // opens the first group.
        container->SetActive(false);
    }
    if (auto fold = child(firstHeading, 0)) tap(fold);
    // Action types count from 1 and slots from 0: type 3 replays record 2, while type 0 gives -1
    // and replays nothing.
    const int history = actionType - 1;
    if (history >= 0 && static_cast<size_t>(history) < actionRecords.size() && actionRecords[static_cast<size_t>(history)])
        PlayHistoryAction(*actionRecords[static_cast<size_t>(history)]);
}

// Previews the action on the avatar and notes it as the choice in progress; no slot changes before
// OnSave.
void ActionPanelView::OnActionItem(int actionType, const std::string& actionModelId, engine::Ref<engine::GameObject> item) {
    if (auto model = avatar()) model->PlayAction(actionModelId, 0, 0, 0, 0, -1);
    // OnSave stores at this index; type 0 gives -1, which it refuses.
    nowadayActionIndex = actionType - 1;
    nowaActionRecord.actionType = std::to_string(actionType);
    nowaActionRecord.actionId = actionModelId;
    // The old mark goes before the new one is set, so tapping the same item twice leaves it
    // marked.
    setChildActive(lastActionItem, 2, false);
    setChildActive(item, 2, true);
    lastActionItem = item;
    setChildActive(objectOf(ActionSelectButton), 3, true);
    HideSaveButton2WhenChosen();
}

void ActionPanelView::SeledEmoji(int index) {
    nowaActionRecord.emojiId = std::to_string(index);
    if (auto model = avatar()) model->ChangeRoleEmoji(index);
    engine::Ref<engine::GameObject> button;
    // An index without a button is still noted and shown on the avatar; only the mark stays on the
    // earlier button.
    if (index >= 0 && static_cast<size_t>(index) < emojiItemButtons.size()) button = emojiItemButtons[static_cast<size_t>(index)];
    if (button) {
        setChildActive(lastEmojiItem, 2, false);
        setChildActive(button, 2, true);
        lastEmojiItem = button;
    }
    setChildActive(objectOf(EmojiSelectButton), 3, true);
    HideSaveButton2WhenChosen();
}

void ActionPanelView::HideSaveButton2WhenChosen() {
    // Called after either choice, so their order does not matter. Expression 0 is stored as "0",
    // which is not empty and counts as chosen.
    if (!nowaActionRecord.actionId.empty() && !nowaActionRecord.emojiId.empty()) setActive(objectOf(SaveButton2), false);
}

// Replays a saved record through the buttons' own listeners, so that preview, marks and
// nowaActionRecord end up as if the user had tapped. A record with type "3", expression "4" and
// yaw 90 taps its item in group 3, then the expression button at position 4, and turns the
// character to 90 degrees.
void ActionPanelView::PlayHistoryAction(const ActionRecord& record) {
    if (record.actionId.empty()) return;
    // An unreadable type or an action no longer in the catalogue skips only this tap; expression
    // and yaw are still restored.
    if (const auto type = engine::text::tryParseInt32(record.actionType)) {
        auto group = actionItems.find(*type);
        if (group != actionItems.end()) {
            auto item = group->second.find(record.actionId);
            if (item != group->second.end()) tap(item->second);
        }
    }
    if (!record.emojiId.empty()) {
        const auto emoji = engine::text::tryParseInt32(record.emojiId);
        if (emoji && *emoji >= 0 && static_cast<size_t>(*emoji) < emojiItemButtons.size())
            tap(emojiItemButtons[static_cast<size_t>(*emoji)]);
    }
    // Restores the yaw that OnSave read; the other two angles become 0.
    if (auto role = character()) role->transform().setLocalEulerAngles({0, record.actionY, 0});
}

// Puts the chooser back to "nothing chosen": action tab in front, marks off, warning button back.
// Saved slots are not touched.
void ActionPanelView::ClearActionSelectPanel() {
    const auto actionTab = objectOf(ActionSelectButton);
    const auto emojiTab = objectOf(EmojiSelectButton);
    setChildActive(actionTab, 0, false);
    setChildActive(actionTab, 1, true);
    setChildActive(actionTab, 2, true);
    setChildActive(actionTab, 3, false);
    setChildActive(emojiTab, 0, true);
    setChildActive(emojiTab, 1, false);
    setChildActive(emojiTab, 2, true);
    setChildActive(emojiTab, 3, false);
    setActive(objectOf(SaveButton2), true);
    setActive(EmojiPanel, false);
    setChildActive(lastActionItem, 2, false);
    setChildActive(lastEmojiItem, 2, false);
    // Has to go together with showing SaveButton2 again: an id left over here would let a single
    // new choice hide that button.
    nowaActionRecord = ActionRecord{};
    doneButton("1204", "0", "");
}

// ---------------------------------------------------------------- scene

void ActionPanelView::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    using editorRefs::component;
    using editorRefs::object;
    ActionPanel = object(fields, "ActionPanel", context);
    ActionSelectPanel = object(fields, "ActionSelectPanel", context);
    EmojiPanel = object(fields, "EmojiPanel", context);
    ActionTagText = component<engine::Text>(fields, "ActionTagText", context);
    ActionSelectButton = component<engine::Button>(fields, "ActionSelectButton", context);
    EmojiSelectButton = component<engine::Button>(fields, "EmojiSelectButton", context);
    BackButton = component<engine::Button>(fields, "BackButton", context);
    SaveButton = component<engine::Button>(fields, "SaveButton", context);
    SaveButton2 = component<engine::Button>(fields, "SaveButton2", context);
    ActionStyle = object(fields, "ActionStyle", context);
    lastActionPanel = object(fields, "lastActionPanel", context);
    auto list = [&](const char* key) {
        std::vector<engine::Ref<engine::GameObject>> out;
        // A missing key or a value that is no array gives an empty list; an entry that is not a
        // string makes get throw.
        if (auto it = fields.find(key); it != fields.end() && it->is_array())
            for (const auto& path : *it) out.push_back(context.resolve(path.get<std::string>()));
        return out;
    };
    // Each entry is kept at its place in the array, even an empty reference, because positions
    // serve as slot and expression numbers; InitActionPanel passes over empty ones.
    actionItemButtoms = list("actionItemButtoms");
    emojiItemButtons = list("emojiItemButtons");
}

}  // namespace avm
