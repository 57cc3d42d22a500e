#pragma once
// The clothing colour setting panel of a garment or the first item of a wear slot; a single instance of the
// avatar editor scene. The wardrobe hides itself, shows the panel's object and calls InitSettingClothingColorPanel;
// every colour change re-dresses the director's character through AvatarModel::ChangeModule.
#include <string>

#include "avatar_editor/ClothingColorPanelBase.h"

namespace avm {

class SettingClothingColorPanelView : public ClothingColorPanelBase {
public:
    // fbxName is the title's item word (the slot's clothing type name).
    void InitSettingClothingColorPanel(const std::string& moduleType, ModuleData avatarModuleData,
                                       const std::string& partName, const std::string& fbxName);

protected:
    void ApplyItem() override;
};

}  // namespace avm
