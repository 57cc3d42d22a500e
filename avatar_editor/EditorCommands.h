#pragma once
// The avatar editor's host commands. JSON keys are the field names.
#include <string>

#include "engine/json/Record.h"
#include "foundation/bridge/CmdU2MBase.h"

namespace avm {

struct CmdU2MSetBusinessSceneB : CmdU2MBase {
    std::string accessPoint;
    std::string userToken;
    std::string avatarRoleId;        // decimal digits
    std::string businessType;        // "10" face, "20" clothing, "30" actions, "40" batch screenshots, "50" expressions
    std::string sceneType;
    std::string roleGender;          // "10" male, "20" female
    std::string roleAvatarDataJson;  // RoleAvatarData as JSON
    std::string actionData;          // JSON list of the habitual-action slots
    std::string actionData2;         // JSON of one ScreenshotAction: the finishing pose
    std::string transcribeJson;      // JSON of a TranscribeDatasTop
    std::string actionIsPaint;       // "20": the action panel opens with its painting-style view
};
AVM_RECORD(CmdU2MSetBusinessSceneB, accessPoint, userToken, avatarRoleId, businessType, sceneType, roleGender,
           roleAvatarDataJson, actionData, actionData2, transcribeJson, actionIsPaint)

struct CmdU2MFinishPanel : CmdU2MBase {};
AVM_RECORD(CmdU2MFinishPanel)

struct CmdU2MCloseShoppingPanel : CmdU2MBase {};
AVM_RECORD(CmdU2MCloseShoppingPanel)

struct CmdU2MSceneBPlayAction : CmdU2MBase {
    std::string actionId;  // empty plays none
    std::string emojiId;   // decimal; empty sets none
    float actionY = 0;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
};
AVM_RECORD(CmdU2MSceneBPlayAction, actionId, emojiId, actionY, positionX, positionY, positionZ, rotationY)

struct CmdU2MSendRoleEulerAnglesY : CmdU2MBase {
    std::string actionIndex;  // the habitual-action slot being closed; "25" stands for none
};
AVM_RECORD(CmdU2MSendRoleEulerAnglesY, actionIndex)

}  // namespace avm
