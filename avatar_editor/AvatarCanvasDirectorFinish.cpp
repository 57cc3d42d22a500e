// Finishing the edit: the shop while the cart holds items, otherwise the closing pose, the screenshot and the
// result for the host.
#include "avatar/AvatarModel.h"
#include "avatar_editor/ActionPanelView.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/DateFormat.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"

namespace avm {

using editorScene::setActive;

// With an empty cart, control passes to FinishPanel3, which clears the view and closes the panels.
// Face and clothing edits then take a pose, and FinishPanel2 follows 1.5 s later to shoot and
// send; the other editors need no picture and send at once. The steps share businessType,
// avatarModel and defaultActionRecord, which must stay unchanged during that delay. The delayed
// step is named by a string, so a renamed method needs the string changed too.
bool AvatarCanvasDirector::FinishPanel(const CmdU2MFinishPanel*) {
    if (!products.empty()) {
        setActive(ShopPanel, true);
        if (shopPanelView) shopPanelView->ShowShopPanel(products);
        return false;
    }
    FinishPanel3();
    return true;
}

void AvatarCanvasDirector::FinishPanel3() {
    setActive(coverCamera, true);
    setActive(background, false);
    setPostProcessing(false);
    setActive(SceneEffect, false);
    setActive(CloseButton, false);
    setActive(ShowButton, false);
    setActive(ChangeStyle, false);
    CloseAllPanel();
    if (businessType == business::Face || businessType == business::Clothing) {
        PlayActions();
        // The wait gives the action time to reach its pose before the screenshot is taken.
        Invoke("FinishPanel2", 1.5f);
    } else {
        FinishPanel2();
    }
}

void AvatarCanvasDirector::CloseAllPanel() {
    placeFinishingView();
    // Turns the character to the front again, for example after the Back view, which leaves it at
    // yaw 180.
    if (roleModel) roleModel->transform().setLocalEulerAngles({0, 0, 0});
    setActive(ClothingPanel, false);
    setActive(FacePanel, false);
    setActive(SettingClothingColorPanel, false);
}

void AvatarCanvasDirector::PlayActions() {
    if (!avatarModel) return;
    const auto& r = defaultActionRecord;
    // The default pose stands in for a missing record, an empty action id, or action 3344 with yaw
    // 0 and emoji "0". The same 3344 with actionY 30 does not match and is played as recorded.
    const bool defaultPose =
        !r || r->actionId.empty() || (r->actionId == "3344" && r->actionY == 0 && r->emojiId == "0");
    if (defaultPose) {
        avatarModel->PlayAction("4718", 0, 0, 0, 40, 0.5f);
        avatarModel->ChangeRoleEmoji(0);
    } else {
        // A nonzero actionY wins over rotationY: 0 and 25 play at 25, 90 and 25 play at 90.
        avatarModel->PlayAction(r->actionId, r->positionX, r->positionY, r->positionZ,
                                r->actionY == 0 ? r->rotationY : r->actionY, r->frame);
        // An empty emojiId leaves the current expression alone, while "0" sets expression 0.
        if (!r->emojiId.empty()) {
            // An index that is not a number sets no expression; finishing goes on.
            if (auto emoji = editorScene::emojiIndex(r->emojiId))
                avatarModel->ChangeRoleEmoji(*emoji);
            else
                engine::Log::warning("PlayActions: no expression for emojiId \"" + r->emojiId + "\"");
        }
    }
    avatarModel->CloseHairLine();
}

// Batch edits match no branch here; StartTranscribe sends their result as 1254.
void AvatarCanvasDirector::FinishPanel2() {
    if (businessType == business::Face || businessType == business::Clothing) {
        const bool face = businessType == business::Face;
        const std::string stamp = engine::text::formatCompactMillis(gameObject().engine().wallClock().now());
        // The time stamp gives each face edit its own file name. A clothing edit is named by role
        // and scene type alone, so saving the same pair again uses the same path.
        auto name = face ? editorScene::photoName({avatarRoleId, stamp}) : editorScene::photoName({avatarRoleId, sceneType, "1"});
        FinishClothData result;
        if (avatarModel && avatarModel->roleAvatarData) result.roleData = JsonTool::Serialize(*avatarModel->roleAvatarData);
        if (name) {
            result.rolePhotoUrl = ScreenShot_ReadPixelsWithCamera(*name);
        } else {
            engine::Log::warning("FinishPanel2: the screenshot name is not a safe file name; nothing written");
        }
        // The result goes out even when no picture was written; rolePhotoUrl is then empty and
        // roleData still carries the edit.
        MsgMgr::SendMsg(face ? "1250" : "1251", result);
    } else if (businessType == business::Actions) {
        // Without a changed action the host gets 1252 with no content, otherwise 1253 with the
        // list of changes.
        if (!actionPanelView || !actionPanelView->actionChange)
            MsgMgr::SendMsg("1252", "");
        else
            MsgMgr::SendMsg("1253", JsonTool::Serialize(actionPanelView->GetChangeActionList()));
    } else if (businessType == business::EmojiSet) {
        std::map<int, std::vector<ModuleBlendShape>> emojis;
        // Without a character the map stays empty and is still sent, so the host gets its answer.
        if (avatarModel && avatarModel->roleAvatarData) emojis = avatarModel->roleAvatarData->setEmojis;
        MsgMgr::SendMsg("1255", JsonTool::Serialize(emojis));
    }
}

}  // namespace avm
