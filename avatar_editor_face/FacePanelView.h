#pragma once
// The face editor's hub (business type "10"): eight category tabs, each moving the camera to the head and
// showing its page of presets, and the entry buttons that open the detail panels (siblings of the hub's root
// "FacePanels") at their pages. It opens on the hair tab.
#include <memory>
#include <string>
#include <vector>

#include "avatar_editor_face/FacePanelKit.h"
#include "avatar_editor_face/FaceRecords.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace avm {

class FacePanelView : public engine::Behaviour {
public:
    // One preset tab: its button, page, list content, set type (0: hair presets, -1: no presets).
    struct Tab {
        const char* button;
        const char* page;
        const char* content;
        int setType;
    };

    engine::Ref<engine::GameObject> lastSelectButton;
    engine::Ref<engine::GameObject> lastMakeupPanelItem;
    std::vector<HairPresetModuleData> hairData;
    // Preset lists by tab position (face, eye, pupils, eyebrow, nose, mouth at 1 to 6).
    std::vector<std::vector<PresetModuleData>> presetData = std::vector<std::vector<PresetModuleData>>(8);

    void Start() override;  // InitFacePanels
    void SetClothingTagButton(int tab);
    void ShowTattooTextureScaleSlider();
    void CloseTattooTextureScaleSlider();

    engine::Ref<engine::GameObject> named(const std::string& name) const;
    // A detail panel's root view (a sibling of "FacePanels").
    engine::Ref<engine::GameObject> root(const std::string& name) const;

private:
    void tabClick(int tab);
    void buildHair(const std::vector<HairPresetModuleData>& presets);
    void buildPresets(int tab, const std::vector<PresetModuleData>& presets);
    // Hides the hub and shows a detail panel, optionally hiding its child 0 and showing another child.
    void open(const char* rootName, int showChild, bool hideFirst);

    std::vector<engine::Ref<engine::GameObject>> lastItems_ = std::vector<engine::Ref<engine::GameObject>>(8);
    std::vector<std::shared_ptr<facekit::Pending>> pending_;
};

}  // namespace avm
