#pragma once
// Records of the avatar editor's director: poses for screenshots, the batch of outfits, the debug-user reply and
// the edit result. JSON keys are the field names.
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

// A pose for a screenshot.
struct ScreenshotAction {
    std::string actionType;
    std::string actionId;
    float actionY = 0;
    std::string emojiId;
    std::string versionNum;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
    float frame = 0;
};
AVM_RECORD(ScreenshotAction, actionType, actionId, actionY, emojiId, versionNum, positionX, positionY, positionZ,
           rotationY, frame)

// One outfit of a batch.
struct TranscribeDatas {
    std::string suitType;        // the scene type while this outfit is shot
    std::string roleAvatarData;  // RoleAvatarData as JSON
};
AVM_RECORD(TranscribeDatas, suitType, roleAvatarData)

// A batch of outfits, each posed the same way and shot once.
struct TranscribeDatasTop {
    std::vector<TranscribeDatas> roleSuitList;
    std::string actionType;
    std::string actionId;  // "4718" when empty
    float actionY = 0;
    std::string emojiId;
    std::string versionNum;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;  // the yaw when actionY is 0
    float frame = 0;
};
AVM_RECORD(TranscribeDatasTop, roleSuitList, actionType, actionId, actionY, emojiId, versionNum, positionX, positionY,
           positionZ, rotationY, frame)

// Reply of the debug-user check.
struct GetTestDebugUser {
    std::string code;
    std::string message;
    int data = 0;  // 1: show debug lines on screen
};
AVM_RECORD(GetTestDebugUser, code, message, data)

// The result of a face or clothing edit.
struct FinishClothData {
    std::string roleData;      // RoleAvatarData as JSON
    std::string rolePhotoUrl;  // full path of the screenshot PNG; empty when none could be written
};
AVM_RECORD(FinishClothData, roleData, rolePhotoUrl)

}  // namespace avm
