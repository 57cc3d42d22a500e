/*
 * Runs an expression slot from opening to leaving: OpenSlot shows the slot on the avatar model,
 * snapshots the working set as JSON and fills the controls. From then on, moving a slider or
 * flipping the blush writes twice, to the model for the preview and to setEmojis through
 * AddRoleSetEmoji. Listeners read NowEmojiIndex when they fire, not when they are bound, so that
 * field must name the open slot before a control changes. Back puts the snapshot back, while Save
 * hands the slot's entries to the model and posts the description's whole set. The three group
 * sliders are shared by many buttons, so binding one first drops the previous button's listener.
 */
#include "avatar_editor_face/EmojiSetPanelView.h"

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/EditorRequests.h"
#include "avatar_editor_face/FaceRecords.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

using namespace facekit;

namespace {

constexpr int kSlots = 23;  // slots 0 to 22
// Stands in place of a mesh index for the blush, both in the model call and in the stored entry.
// Being negative, it can't collide with an index in the tables below.
constexpr int kBlushIndex = -1;
// These slots have a strength shape of their own at slot + 43: slot 1 uses 44 and slot 18 uses 61,
// just below Pupil1's 62. Slot 0 and slots 19 to 22 have none, so they get no strength slider.
bool builtIn(int slot) { return slot >= 1 && slot <= 18; }

// One slider button for one face shape. The interval is the distance from index to a partner shape
// that carries the negative half of the slider; 0 means that the shape has no partner and runs
// from 0 to 100.
struct ShapeButton {
    const char* button;
    const char* key;
    const char* slider;
    int index;
    int interval;
};
// Eyebrow1 pairs shape 21 with 21 + 52 = 73, and Eye1 pairs 14 with 14 - 13 = 1, so an interval
// may point backwards. The keys are stored as entry names and looked up by name, so renaming one
// orphans the saved values.
const ShapeButton kShapeButtons[] = {
    {"eyebrow1Button", "Eyebrow1", "eyebrowSetSlider", 21, 52}, {"eyebrow2Button", "Eyebrow2", "eyebrowSetSlider", 20, 2},
    {"eyebrow3Button", "Eyebrow3", "eyebrowSetSlider", 24, 1},  {"eyebrow4Button", "Eyebrow4", "eyebrowSetSlider", 26, 48},
    {"eyebrow5Button", "Eyebrow5", "eyebrowSetSlider", 23, 52}, {"eyebrow6Button", "Eyebrow6", "eyebrowSetSlider", 27, 0},
    {"eye1Button", "Eye1", "eyeSetSlider", 14, -13},            {"eye2Button", "Eye2", "eyeSetSlider", 2, 67},
    {"eye3Button", "Eye3", "eyeSetSlider", 4, 0},               {"eye4Button", "Eye4", "eyeSetSlider", 18, 0},
    {"eye5Button", "Eye5", "eyeSetSlider", 17, 0},              {"eye6Button", "Eye6", "eyeSetSlider", 19, 0},
    {"eye7Button", "Eye7", "eyeSetSlider", 5, 65},              {"eye8Button", "Eye8", "eyeSetSlider", 3, 12},
    {"eye9Button", "Eye9", "eyeSetSlider", 6, 0},               {"eye10Button", "Eye10", "eyeSetSlider", 7, 1},
    {"eye11Button", "Eye11", "eyeSetSlider", 9, 0},             {"eye12Button", "Eye12", "eyeSetSlider", 12, 1},
    {"eye13Button", "Eye13", "eyeSetSlider", 11, 0},            {"eye14Button", "Eye14", "eyeSetSlider", 10, 6},
    {"eye15Button", "Eye15", "eyeSetSlider", 71, 1},            {"pupil1Button", "Pupil1", "eyeSetSlider", 62, 1},
    {"pupil2Button", "Pupil2", "eyeSetSlider", 66, 32},         {"pupil3Button", "Pupil3", "eyeSetSlider", 67, 0},
    {"pupil5Button", "Pupil5", "eyeSetSlider", 99, 1},          {"mouth1Button", "Mouth1", "mouthSetSlider", 31, 66},
    {"mouth2Button", "Mouth2", "mouthSetSlider", 32, 3},        {"mouth3Button", "Mouth3", "mouthSetSlider", 33, 0},
    {"mouth4Button", "Mouth4", "mouthSetSlider", 34, 2},
};

// The group buttons: stem, count, first blend-shape index, slider.
struct Group {
    const char* stem;
    int count;
    int firstIndex;
    const char* slider;
};
// The index ranges follow each other without a gap: 77 to 79, 80 to 88 and 89 to 94. Raising a
// count therefore runs into the next group's shapes unless the first indices move as well.
const Group kGroups[] = {{"EyebrowSet", 3, 77, "eyebrowSetSlider"},
                         {"EyeSet", 9, 80, "eyeSetSlider"},
                         {"MouthSet", 6, 89, "mouthSetSlider"}};

// Turns the stem "EyeSet" into "eyeSet" for the button names. The cast to unsigned char is needed
// because tolower is undefined for negative char values.
std::string lowerFirst(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// A missing object gives an empty reference, so callers need one test for both a missing object
// and a missing slider.
engine::Ref<engine::Slider> sliderOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Slider>() : engine::Ref<engine::Slider>{};
}

void doneButton(const char* id) {
    if (auto director = Singleton<AvatarCanvasDirector>::Instance()) director->SetEditCompleteDisplay(id, "0", "");
}

}  // namespace

engine::Ref<engine::GameObject> EmojiSetPanelView::slotButton(int slot) const {
    return named("EmojiSlot" + std::to_string(slot));
}

void EmojiSetPanelView::Start() {
    for (int slot = 0; slot < kSlots; ++slot) addButton(("EmojiSlot" + std::to_string(slot)).c_str(), [this, slot] { OpenSlot(slot); });
    addButton("RecoverButton", [this] { RecoverEmojiSeting(); });
    addButton("EmojiSetingBackButton", [this] { EmojiSetingPanelBack(); });
    addButton("EmojiSetingSaveButton2", [this] { EmojiSetingPanelBack(); });
    addButton("EmojiSetingSaveButton1", [this] { EmojiSetingPanelSave(); });
    // Cutting the 8 characters of "SetPanel" gives the opening button: "EyebrowSetPanel" becomes
    // "EyebrowButton". A view name with another ending would need its own rule.
    for (const char* group : {"EyebrowSetPanel", "EyeSetPanel", "MouthSetPanel"}) {
        const std::string view = group;
        addButton((view.substr(0, view.size() - 8) + "Button").c_str(), [this, view] {
            facekit::setActive(named("EmojiSetingPanel"), false);
            facekit::setActive(named(view), true);
            CloseSystemSlider();
        });
        addButton((view + "BackButton").c_str(), [this] { CloseSetPanels(); });
    }
    addButton("SystemButton", [this] { ShowSystemSlider(); });
    for (const Group& g : kGroups)
        for (int n = 1; n <= g.count; ++n) {
            // For the third eye button the key is "EyeSet3", the button "eyeSetButton3" and the
            // index 80 + 3 - 1 = 82. The lambda copies g, key and button, since the loop variables
            // are gone when the button is pressed.
            const std::string key = g.stem + std::to_string(n);
            const std::string button = lowerFirst(g.stem) + "Button" + std::to_string(n);
            addButton(button.c_str(),
                      [this, key, button, g, n] { bindGroupButton(g.slider, key, button, g.firstIndex + n - 1); });
        }
    for (const ShapeButton& s : kShapeButtons)
        addButton(s.button, [this, s] { bindShapeButton(s.slider, s.key, s.button, s.index, s.interval); });
}

// Replaces the working set with the description's. Text that fails to parse, or that holds no
// description, returns before the assignment, so the current set, the markers and the camera stay
// as they were.
void EmojiSetPanelView::SetEmojiSetItemButtomType(const std::string& roleAvatarDataJson) {
    std::optional<RoleAvatarData> data;
    try {
        data = JsonTool::Deserialize<RoleAvatarData>(roleAvatarDataJson);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("SetEmojiSetItemButtomType: ") + e.what());
        return;
    }
    if (!data) {
        engine::Log::warning("SetEmojiSetItemButtomType: no avatar description");
        return;
    }
    setEmojis = data->setEmojis;
    SetEmojiSetItemButtomType();
    if (auto director = Singleton<AvatarCanvasDirector>::Instance()) director->MoveCamera(SceneBCameraEnum::Head);
}

void EmojiSetPanelView::SetEmojiSetItemButtomType() {
    int count = 0;
    if (setEmojis && !setEmojis->empty())
        for (int slot = 0; slot < kSlots; ++slot) {
            // Child 1 of a slot button marks a slot without an entry, so it is shown exactly when
            // the slot is not in the set.
            const bool set = setEmojis->count(slot) != 0;
            count += set;
            facekit::setActive(childAt(slotButton(slot), 1), !set);
        }
    if (auto label = named("EmojiSetTagText"))
        if (auto text = label->GetComponent<engine::Text>())
            text->setText("已设定习惯表情 <color=#EEB606>" + std::to_string(count) + "/22</color>");
}

// Adds or updates one entry of a slot, creating the set and the slot on demand. Entries are
// matched by name and only their value changes; index and interval stay as first stored.
void EmojiSetPanelView::AddRoleSetEmoji(int emojiId, const std::string& blendShapeName, int blendShapeIndex,
                                        float value, int interval) {
    if (!setEmojis) setEmojis.emplace();
    auto [it, created] = setEmojis->try_emplace(emojiId);
    // A new built-in slot first gets its own expression at full strength, so that a small
    // adjustment is stored on top of it and not alone. In slot 5, a first change of Mouth1 stores
    // systemEmoji with index 48 and value 100, then Mouth1. The slot comes from NowEmojiIndex, so
    // emojiId must be the open slot, as it is in the calls here.
    if (created && builtIn(NowEmojiIndex)) it->second.push_back({"systemEmoji", NowEmojiIndex + 43, 100, 0});
    for (auto& entry : it->second)
        if (entry.blendShapeName == blendShapeName) {
            entry.blendShapeSliderValue = value;
            return;
        }
    it->second.push_back({blendShapeName, blendShapeIndex, value, interval});
}

void EmojiSetPanelView::OpenSlot(int slot) {
    auto* model = avatar();
    if (!model) return;
    // Must precede setBlush and the slider changes below, which store under this index.
    NowEmojiIndex = slot;
    model->ChangeRoleEmoji(slot);
    // Taken before setBlush, which already adds an entry to the slot; a later snapshot would make
    // Back keep a slot that was merely looked at. An absent set is written as "null".
    setEmojisJson = setEmojis ? JsonTool::Serialize(*setEmojis) : std::string("null");
    // Slots 10 and 11 open with the blush on. In the others it is on only if the slot has an entry
    // with index -1 and value 1.
    bool blush = slot == 10 || slot == 11;
    if (setEmojis)
        if (auto it = setEmojis->find(slot); it != setEmojis->end())
            for (const auto& entry : it->second)
                blush = blush || (entry.blendShapeIndex == kBlushIndex && entry.blendShapeSliderValue == 1);
    setBlush(blush);
    pages({"EmojiSetingPanels"}, {"EmojiSetTagText", "EmojiSlots"});
    std::string name;
    if (auto label = childAt(slotButton(slot), 3))
        if (auto text = label->GetComponent<engine::Text>()) name = text->text();
    if (auto title = named("TagText"))
        if (auto text = title->GetComponent<engine::Text>()) text->setText("设置" + name + "的习惯表情");
    auto system = sliderOf(named("SystemSlider"));
    if (builtIn(slot)) {
        facekit::setActive(named("SystemButton"), true);
        if (system) {
            // A slot without entries starts at full strength. One that has entries takes the value
            // of its systemEmoji entry, and if it lacks that entry the slider is left where it
            // stands.
            std::optional<float> value = 100.0f;
            if (setEmojis && setEmojis->count(slot)) {
                value.reset();
                for (const auto& entry : setEmojis->at(slot))
                    if (entry.blendShapeName == "systemEmoji") value = entry.blendShapeSliderValue;
            }
            // Set before the listener is replaced: a change runs the earlier action, for this slot.
            if (value) system->setValue(*value);
            bindSystemSlider();
        }
    } else {
        facekit::setActive(named("SystemButton"), false);
        // No built-in expression here: the strength of another slot's must not write into this one.
        if (system) system->onValueChanged.RemoveAllListeners();
    }
    doneButton("1204");
}

void EmojiSetPanelView::bindSystemSlider() {
    auto system = sliderOf(named("SystemSlider"));
    if (!system) return;
    system->onValueChanged.RemoveAllListeners();
    engine::Ref<EmojiSetPanelView> self(this);
    // The slot is read at the time of the change, so one listener serves whichever built-in slot
    // is open; slot 7 drives shape 50. It holds its own reference to the panel and tests it before
    // use.
    system->onValueChanged.AddListener([self](float v) {
        auto* model = avatar();
        if (!self || !model) return;
        const int index = self->NowEmojiIndex + 43;
        model->ChangeRoleSetEmoji(index, v);
        self->AddRoleSetEmoji(self->NowEmojiIndex, "systemEmoji", index, v, 0);
    });
}

void EmojiSetPanelView::ShowSystemSlider() {
    facekit::setActive(childAt(named("SystemButton"), 2), true);
    facekit::setActive(named("SystemSlider"), true);
}

void EmojiSetPanelView::CloseSystemSlider() {
    facekit::setActive(childAt(named("SystemButton"), 2), false);
    facekit::setActive(named("SystemSlider"), false);
}

// Applies the blush to the model, records it for the open slot and points the toggle at the
// opposite action. Because it records even "off" as an entry with value 0, calling it puts the
// slot into the working set.
void EmojiSetPanelView::setBlush(bool on) {
    auto* model = avatar();
    if (!model) return;
    model->ChangeRoleSetEmoji(kBlushIndex, on ? 1.0f : 0.0f);
    AddRoleSetEmoji(NowEmojiIndex, "EmojiFace", kBlushIndex, on ? 1.0f : 0.0f, 0);
    auto toggle = named("EmojiFaceButton");
    facekit::setActive(childAt(toggle, 2), on);
    if (!toggle) return;
    if (auto button = toggle->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The state is fixed in the lambda, so the listener has to be replaced on each change:
        // after setBlush(true) a click turns the blush off, which binds the action that turns it
        // on.
        button->onClick.AddListener([this, on] { on ? ChangeEmojiFaceButtonClose() : ChangeEmojiFaceButtonOpen(); });
    }
}

void EmojiSetPanelView::ChangeEmojiFaceButtonOpen() { setBlush(true); }
void EmojiSetPanelView::ChangeEmojiFaceButtonClose() { setBlush(false); }

void EmojiSetPanelView::restoreSnapshot() {
    // Cleared first, so a snapshot that holds "null" or fails to parse ends with an absent set and
    // not with the edited one.
    setEmojis.reset();
    try {
        if (auto snapshot = JsonTool::Deserialize<EmojiSet>(setEmojisJson)) setEmojis = *snapshot;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("expression snapshot: ") + e.what());
    }
    if (auto* model = avatar()) {
        // A slot that was in the snapshot is shown again with the call that opened it; otherwise
        // the edited expression is cleared from the character.
        if (setEmojis && setEmojis->count(NowEmojiIndex)) model->ChangeRoleEmoji(NowEmojiIndex);
        else model->ClearRoleEmoji();
    }
}

void EmojiSetPanelView::EmojiSetingPanelBack() {
    pages({"EmojiSetTagText", "EmojiSlots"}, {"EmojiSetingPanels"});
    CloseSystemSlider();
    restoreSnapshot();
    doneButton("1205");
    doneButton("1203");
}

// Stays on the page and starts the slot over. The blush and the strength are set after the
// snapshot is restored, since both write into the set that restoring replaces. The snapshot is not
// retaken, so Back still returns to the state at the opening.
void EmojiSetPanelView::RecoverEmojiSeting() {
    restoreSnapshot();
    setBlush(NowEmojiIndex == 10 || NowEmojiIndex == 11);
    // Outside slots 1 to 18 OpenSlot has removed the slider's listeners, so there this moves the
    // slider without storing a strength.
    if (auto system = sliderOf(named("SystemSlider"))) system->setValue(100);
}

void EmojiSetPanelView::EmojiSetingPanelSave() {
    pages({"EmojiSetTagText", "EmojiSlots"}, {"EmojiSetingPanels"});
    auto* model = avatar();
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    if (!model || !director || !model->roleAvatarData) return;
    // The entries go into the description first, because the request body below is built from the
    // description and not from the working set. The markers and the count are then refreshed.
    if (setEmojis && setEmojis->count(NowEmojiIndex)) {
        model->AddRoleSetEmoji(NowEmojiIndex, setEmojis->at(NowEmojiIndex));
        SetEmojiSetItemButtomType();
    }
    const auto roleId = engine::text::tryParseInt64(director->avatarRoleId);
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!roleId) {
        engine::Log::warning("modifyRoleEmojis: the character id \"" + director->avatarRoleId + "\" is not a number");
        director->display_Warning("保存失败，请重试");
    } else if (endpoints) {
        ModifyRoleEmojis body{*roleId, JsonTool::Serialize(model->roleAvatarData->setEmojis)};
        // The reply can arrive after this method has returned, so the callbacks hold their own
        // reference to the director.
        engine::Ref<AvatarCanvasDirector> warn = director;
        // The form with a failure callback, so that a failed save is not shown as done.
        EditorRequests::Run(CallServer::TokenPostWebDataRequestSupportFailure(
            endpoints->modifyRoleEmojis, JsonTool::Serialize(body),
            [warn](const std::string& reply) {
                // Stays empty when the reply can't be parsed, which the test below treats like any
                // code other than "200": the user is told that the save failed.
                std::optional<FaceReplyStatus> status;
                try {
                    status = JsonTool::Deserialize<FaceReplyStatus>(reply);
                } catch (const std::exception&) {
                }
                if ((!status || status->code != "200") && warn) warn->display_Warning("保存失败，请重试");
            },
            [warn] {
                if (warn) warn->display_Warning("保存失败，请重试");
            }));
    }
    doneButton("1205");
    doneButton("1203");
}

// Hides the three sliders along with the pages, so that the next group page doesn't open with a
// slider still bound to a button of the last one.
void EmojiSetPanelView::CloseSetPanels() {
    pages({"EmojiSetingPanel"}, {"EyebrowSetPanel", "EyeSetPanel", "MouthSetPanel", "eyebrowSetSlider", "eyeSetSlider",
                                 "mouthSetSlider"});
    SetLastButton({});
}

void EmojiSetPanelView::bindGroupButton(const char* slider, const std::string& key, const std::string& button,
                                        int index) {
    auto go = named(slider);
    auto s = sliderOf(go);
    if (!s) return;
    // The slider may still carry another button's listener. It must go before the range and value
    // change, or that listener would write the new value into the earlier shape.
    s->onValueChanged.RemoveAllListeners();
    go->SetActive(true);
    s->setMinValue(0);
    s->setMaxValue(100);
    // Starts from the open slot's stored entry of this key, or from 0 if it has none.
    float value = 0;
    if (setEmojis && setEmojis->count(NowEmojiIndex))
        for (const auto& entry : setEmojis->at(NowEmojiIndex))
            if (entry.blendShapeName == key) value = entry.blendShapeSliderValue;
    s->setValue(value);
    engine::Ref<EmojiSetPanelView> self(this);
    s->onValueChanged.AddListener([self, key, index](float v) {
        auto* model = avatar();
        if (!self || !model) return;
        model->ChangeRoleSetEmoji(index, v);
        self->AddRoleSetEmoji(self->NowEmojiIndex, key, index, v, 0);
    });
    SetLastButton(named(button));
}

// Unlike a group button, it starts from the weight now on the head mesh, so the slider matches the
// visible face even if the slot has no entry for this shape.
void EmojiSetPanelView::bindShapeButton(const char* slider, const char* key, const char* button, int index,
                                        int interval) {
    auto go = named(slider);
    auto s = sliderOf(go);
    auto* model = avatar();
    if (!s || !model) return;
    s->onValueChanged.RemoveAllListeners();
    go->SetActive(true);
    s->setMinValue(interval != 0 ? -100 : 0);
    s->setMaxValue(100);
    auto head = model->headSkinnedMeshRenderer;
    // A missing head mesh or an index outside its shapes reads as 0, so a head with fewer shapes
    // still gets a working slider.
    auto weight = [&head](int i) {
        return head && i >= 0 && i < head->blendShapeCount() ? head->GetBlendShapeWeight(i) : 0.0f;
    };
    float value = weight(index);
    // The negative half lives in the partner shape as a positive weight. For Eyebrow1, weight 0 at
    // 21 and 40 at 73 puts the slider at -40.
    if (interval != 0 && value == 0) value = -weight(index + interval);
    s->setValue(value);
    engine::Ref<EmojiSetPanelView> self(this);
    s->onValueChanged.AddListener([self, name = std::string(key), index, interval](float v) {
        auto* model = avatar();
        if (!self || !model) return;
        // The interval goes to the model only for paired shapes. It is also stored with the entry,
        // because a negative value such as -40 has no meaning without the partner's distance.
        if (interval != 0) model->ChangeRoleSetEmoji(index, v, interval);
        else model->ChangeRoleSetEmoji(index, v);
        self->AddRoleSetEmoji(self->NowEmojiIndex, name, index, v, interval);
    });
    SetLastButton(named(button));
}

}  // namespace avm
