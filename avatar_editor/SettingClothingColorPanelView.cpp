/*
 * Hands the chosen item to the shared base through InitPanel and puts it on the character when
 * ApplyItem runs. ApplyItem looks the director up on each call and does nothing while there is no
 * director or the director has no avatar model.
 */
#include "avatar_editor/SettingClothingColorPanelView.h"

#include <utility>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "foundation/common/Singleton.h"

namespace avm {

void SettingClothingColorPanelView::InitSettingClothingColorPanel(const std::string& moduleType,
                                                                  ModuleData avatarModuleData,
                                                                  const std::string& partName,
                                                                  const std::string& fbxName) {
    InitPanel(moduleType, std::move(avatarModuleData), partName, fbxName);
}

void SettingClothingColorPanelView::ApplyItem() {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    if (director && director->avatarModel) director->avatarModel->ChangeModule(ModuleType, AvatarModuleData);
}

}  // namespace avm
