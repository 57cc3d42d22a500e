// The wardrobe's controls for what is worn: the selection frame of a card, the colour-setting buttons and their
// hand-off to the colour panels, and the wear blend-shape sliders.
#include "avatar_editor/ClothingPanelView.h"

#include "avatar/AvatarModel.h"
#include "avatar_editor/ClothingPanelViewShared.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace avm {

using namespace clothingPanel;

namespace {

// The shape fix an item carries, if any.
std::optional<float> shapeFix(const ProductPtr& item) {
    if (!item || !item->avatarModule) return std::nullopt;
    // A value comes back where the extra data parses as a fix text whose is_bs_fix is 1. Empty
    // text, unreadable text or another flag value counts as having no shape fix.
    if (auto fix = shapeFixOf(*item->avatarModule)) return fix->bs_Value;
    return std::nullopt;
}

// A null item counts as not settable, so callers may pass either entry empty.
bool settable(const ProductPtr& item) { return item && item->isSetting > 0; }

// A wear's shape fix shows as the first blend shape of its part.
void setPartShape(AvatarModel& avatar, const AvatarModuleData& item, float value) {
    // A lookup with find leaves the map as it is when the part is absent, where operator[] would
    // insert an empty entry. An absent part is skipped quietly.
    auto part = avatar.AllRoleParts.find(item.partName);
    if (part == avatar.AllRoleParts.end() || !part->second) return;
    if (auto mesh = part->second->GetComponent<engine::SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, value);
}

}  // namespace

// lastPanelItem is the caller's own remembered field, so the call moves the frame and updates that
// memory in one step. The frame is the card's child at index 2. An empty newItem just clears the
// selection. Passing the same card again turns its frame off and on, leaving it selected.
void ClothingPanelView::SetLastPlaneItem(Ref<GameObject>& lastPanelItem, Ref<GameObject> newItem) {
    if (lastPanelItem) setActive(childOf(*lastPanelItem, {2}), false);
    lastPanelItem = newItem;
    if (newItem) setActive(childOf(*newItem, {2}), true);
}

void ClothingPanelView::OpenFirstColourPanel(const Product& item, const std::string& fbxName) {
    setActive(ClothingPanel, false);
    setActive(SettingClothingColorPanel, true);
    if (!SettingClothingColorPanel || !item.avatarModule) return;
    if (auto view = SettingClothingColorPanel->GetComponent<SettingClothingColorPanelView>())
        view->InitSettingClothingColorPanel(item.avatarModule->moduleType, item.avatarModule,
                                            item.avatarModule->partName, fbxName);
}

void ClothingPanelView::OpenSecondColourPanel(const Product& item, const std::string& fbxName,
                                              std::function<void(ModuleData)> changeModule) {
    setActive(ClothingPanel, false);
    setActive(SettingClothingColorPanel2, true);
    if (!SettingClothingColorPanel2 || !item.avatarModule) return;
    if (auto view = SettingClothingColorPanel2->GetComponent<SettingClothingColorPanelView2>()) {
        SettingClothingColorPanelView2::ChangeModuleAction apply;
        // An empty changeModule leaves apply empty too. Wrapped regardless, it would look like a
        // usable action and throw std::bad_function_call when run.
        if (changeModule) apply = [changeModule](const ModuleData& module) { changeModule(module); };
        view->InitSettingClothingColorPanel(item.avatarModule->moduleType, item.avatarModule,
                                            item.avatarModule->partName, fbxName, std::move(apply));
    }
}

// The first button serves whichever item is settable. With both settable, each gets its own button
// and panel. With just the second, it moves to the first button and the first colour panel, and
// ChangeModule is not used. With none, both buttons are hidden. The buttons' positions are set in
// SetWearBS, not here.
void ClothingPanelView::SetSettingPlane(ProductPtr SettingData1, ProductPtr SettingData2, const std::string& partName1,
                                        const std::string& partName2, std::function<void(ModuleData)> ChangeModule) {
    auto wire = [](const Ref<Button>& button, std::function<void()> action) {
        if (!button) return;
        // Listeners add up, so without this a tap would also open the panels of items wired
        // earlier.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    if (settable(SettingData1)) {
        wire(settingButton, [this, SettingData1, partName1] { OpenFirstColourPanel(*SettingData1, partName1); });
        if (settable(SettingData2)) {
            wire(settingButton2, [this, SettingData2, partName2, ChangeModule] {
                OpenSecondColourPanel(*SettingData2, partName2, ChangeModule);
            });
            setActive(settingButton, true);
            setActive(settingButton2, true);
            return;
        }
        setActive(settingButton, true);
        setActive(settingButton2, false);
        return;
    }
    if (settable(SettingData2)) {
        wire(settingButton, [this, SettingData2, partName2] { OpenFirstColourPanel(*SettingData2, partName2); });
        setActive(settingButton, true);
    } else {
        setActive(settingButton, false);
    }
    setActive(settingButton2, false);
}

// Sliders are filled from the first one on, and sliderNumber returns how many are in use: 0, 1 or
// 2. If just wearData2 carries a fix, it takes wearBsSlider1 and the count is 1.
void ClothingPanelView::SetWearBS(Ref<Button> setWearBsButton, ProductPtr wearData1, ProductPtr wearData2,
                                  Ref<engine::Slider> wearBsSlider1, Ref<engine::Slider> wearBsSlider2,
                                  const std::string& wearType1, const std::string& wearType2, int& sliderNumber) {
    // Applying a slider value: the part's first blend shape, then the fix text of the worn entry.
    auto applier = [this](ProductPtr item, std::string wearType) {
        // The listener runs long after this call has returned, so item and wearType are captured
        // by value. The item is not null here, as bind is reached just for items whose shapeFix
        // gave a value.
        return [this, item, wearType](float v) {
            // The avatar is fetched at each slider change rather than captured, so the value goes
            // to the avatar current at that moment.
            auto avatar = avatarModel();
            if (!avatar || !item->avatarModule) return;
            setPartShape(*avatar, *item->avatarModule, v);
            if (!avatar->roleAvatarData || !avatar->roleAvatarData->wears) return;
            auto& wears = *avatar->roleAvatarData->wears;
            auto entry = wears.find(wearType);
            if (entry == wears.end() || !entry->second) return;
            // This replaces the entry's whole extra text with a form shapeFixOf accepts, so the
            // slider's value can be read back as the item's fix.
            entry->second->loadJsonData = JsonTool::Serialize(JacketBs{1, v});
        };
    };
    auto bind = [&](const Ref<engine::Slider>& slider, const ProductPtr& item, const std::string& wearType, float value) {
        if (!slider) return;
        // The old listener goes before setValue below; otherwise the new item's value could be
        // written to the previously bound item.
        slider->onValueChanged.RemoveAllListeners();
        auto apply = applier(item, wearType);
        slider->onValueChanged.AddListener(apply);
        slider->setValue(value);
        auto avatar = avatarModel();
        // The mesh is set directly as well, so the starting shape does not depend on setValue
        // raising a change event.
        if (avatar && item->avatarModule) setPartShape(*avatar, *item->avatarModule, value);
    };

    // The reset must come first: the count belongs to the caller, and the choice of slider for
    // wearData2 reads it.
    sliderNumber = 0;
    if (auto fix = shapeFix(wearData1)) {
        bind(wearBsSlider1, wearData1, wearType1, *fix);
        sliderNumber = 1;
    }
    if (auto fix = shapeFix(wearData2)) {
        bind(sliderNumber == 1 ? wearBsSlider2 : wearBsSlider1, wearData2, wearType2, *fix);
        sliderNumber += 1;
    }
    // Without sliders the buttons sit at heights 550 and 725; with one or two they move up to 725
    // and 900.
    switch (sliderNumber) {
        case 0:
            setActive(setWearBsButton, false);
            setActive(wearBsSlider1, false);
            setActive(wearBsSlider2, false);
            place(settingButton, kSettingButtonLow);
            place(settingButton2, kSettingButtonMid);
            break;
        case 1:
            setActive(setWearBsButton, true);
            setActive(wearBsSlider2, false);
            place(settingButton, kSettingButtonMid);
            place(settingButton2, kSettingButtonHigh);
            break;
        default:
            setActive(setWearBsButton, true);
            // The second slider is turned on just when the first is already showing. The first
            // one's own visibility is left as it was.
            if (shown(wearBsSlider1)) setActive(wearBsSlider2, true);
            place(settingButton, kSettingButtonMid);
            place(settingButton2, kSettingButtonHigh);
            break;
    }
}

}  // namespace avm
