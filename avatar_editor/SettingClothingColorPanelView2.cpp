/*
 * Keeps the caller's put-on action next to the item held by the base, and ApplyItem passes the
 * current item to it; an empty action leaves the character unchanged.
 */
#include "avatar_editor/SettingClothingColorPanelView2.h"

#include <utility>

namespace avm {

void SettingClothingColorPanelView2::InitSettingClothingColorPanel(const std::string& moduleType,
                                                                   ModuleData avatarModuleData,
                                                                   const std::string& partName,
                                                                   const std::string& fbxName,
                                                                   ChangeModuleAction changeModule) {
    // Stored before InitPanel, so the new action is already in place if the set-up applies the
    // item.
    changeModule_ = std::move(changeModule);
    InitPanel(moduleType, std::move(avatarModuleData), partName, fbxName);
}

void SettingClothingColorPanelView2::ApplyItem() {
    if (changeModule_) changeModule_(AvatarModuleData);
}

}  // namespace avm
