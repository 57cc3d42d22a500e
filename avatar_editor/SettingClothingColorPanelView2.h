#pragma once
// The twin of the clothing colour setting panel, for the second item of a two-item wear slot: it puts the
// recoloured item on the character through the action the wardrobe passes (the slot's second-place put-on,
// e.g. AvatarModel::ChangeHeadWear2), so the change reaches the second place and not the first.
#include <functional>
#include <string>

#include "avatar_editor/ClothingColorPanelBase.h"

namespace avm {

class SettingClothingColorPanelView2 : public ClothingColorPanelBase {
public:
    using ChangeModuleAction = std::function<void(const ModuleData&)>;

    void InitSettingClothingColorPanel(const std::string& moduleType, ModuleData avatarModuleData,
                                       const std::string& partName, const std::string& fbxName,
                                       ChangeModuleAction changeModule);

protected:
    void ApplyItem() override;

private:
    ChangeModuleAction changeModule_;
};

}  // namespace avm
