/*
 * Plain data carriers for what the host sends to the showcase scene; they hold values and check
 * nothing. Each struct is followed by an AVM_RECORD line naming the same fields in the same order,
 * so a new field belongs in both places. Because field names are the JSON keys, unusual spellings
 * such as isPlayClickEffeect are part of the agreement with the host and must not be tidied up on
 * one side only.
 */
#pragma once
// The showcase scene's host commands. JSON keys are the field names; texts unless typed otherwise.
#include <cstdint>
#include <string>

#include "engine/json/Record.h"
#include "foundation/bridge/CmdU2MBase.h"

namespace avm {

// ---- set-up and roles ----
struct CmdU2MSetBusinessSceneC : CmdU2MBase {
    std::string accessPoint;
    std::string userToken;
    std::string avatarRoleId;  // not used
    std::string sceneType;     // the background: a picture URL, or a video URL ending with ".mp4"
    // Gender and avatar data come in pairs that share a suffix: none, 2, NPC, NPC2 and NPC3. The
    // avatar data is itself JSON carried as text, so it needs a parse of its own.
    std::string roleGender;
    std::string roleAvatarDataJson;
    std::string roleGender2;
    std::string roleAvatarDataJson2;
    std::string roleGenderNPC;
    std::string roleAvatarDataJsonNPC;
    std::string roleGenderNPC2;
    std::string roleAvatarDataJsonNPC2;
    std::string roleGenderNPC3;
    std::string roleAvatarDataJsonNPC3;
    std::string businessType;  // "10", "20" or "30"
    std::string profileId;     // not used
    std::string scenePictureType;
};
AVM_RECORD(CmdU2MSetBusinessSceneC, accessPoint, userToken, avatarRoleId, sceneType, roleGender, roleAvatarDataJson,
           roleGender2, roleAvatarDataJson2, roleGenderNPC, roleAvatarDataJsonNPC, roleGenderNPC2,
           roleAvatarDataJsonNPC2, roleGenderNPC3, roleAvatarDataJsonNPC3, businessType, profileId, scenePictureType)

// The three replacement commands share one shape.
struct CmdU2ChangeAvatarModel : CmdU2MBase {
    // The two other names below are aliases, not new types. Overloads or templates cannot tell the
    // three commands apart; only the command's name can.
    std::string roleAvatarDataJson;
    std::string roleGender;
};
AVM_RECORD(CmdU2ChangeAvatarModel, roleAvatarDataJson, roleGender)
using CmdU2ChangeAvatarModel2 = CmdU2ChangeAvatarModel;
using CmdU2ChangeAvatarModelNPC = CmdU2ChangeAvatarModel;

struct CmdU2MChangeRoleModel : CmdU2MBase {
    std::string roleId;
};
AVM_RECORD(CmdU2MChangeRoleModel, roleId)

// Commands without fields.
struct CmdU2MEmpty : CmdU2MBase {};
AVM_RECORD(CmdU2MEmpty)

// ---- backgrounds, stickers, effects ----
struct CmdU2MSetPreview : CmdU2MBase {
    // The scene, photo and weather keys recur in CmdU2MChangeScenes, CmdU2MSetPhoto and
    // CmdU2MSetWeatherEffect; keep the spellings alike.
    std::string sceneUrl;
    std::string scenePictureType;
    // A text, unlike the integer switches of CmdU2MSetParameter, so it cannot be tested as a
    // number without converting it.
    std::string isCameraMove;
    std::string photoId;
    std::string photoType;
    std::string weatherEffectId;
    std::string backGroundId;
    std::string profileId;
};
AVM_RECORD(CmdU2MSetPreview, sceneUrl, scenePictureType, isCameraMove, photoId, photoType, weatherEffectId,
           backGroundId, profileId)

struct CmdU2MChangeScenes : CmdU2MBase {
    std::string sceneUrl;
    std::string scenePictureType;
};
AVM_RECORD(CmdU2MChangeScenes, sceneUrl, scenePictureType)

struct CmdU2MSetPhoto : CmdU2MBase {
    std::string photoId;
    std::string photoType;  // "PNG" or "GIF"
};
AVM_RECORD(CmdU2MSetPhoto, photoId, photoType)

struct CmdU2MSetWeatherEffect : CmdU2MBase {
    std::string weatherEffectId;
};
AVM_RECORD(CmdU2MSetWeatherEffect, weatherEffectId)

// ---- actions ----
struct CmdU2MSceneCPlayAction : CmdU2MBase {
    std::string actionId;
    std::string emojiId;
    // Zero defaults put an unset command at the origin without a turn. Only the rotation about y
    // can be given here.
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
};
AVM_RECORD(CmdU2MSceneCPlayAction, actionId, emojiId, positionX, positionY, positionZ, rotationY)

struct CmdU2MPlayAiAinm : CmdU2MBase {
    // The same values as CmdU2MSceneCPlayAction, but the two ids have other keys, so one struct
    // cannot stand in for the other.
    std::string aiActionId;
    std::string aiEmojiId;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
};
AVM_RECORD(CmdU2MPlayAiAinm, aiActionId, aiEmojiId, positionX, positionY, positionZ, rotationY)

struct CmdU2MPlayMultipleAction : CmdU2MBase {
    // Two complete sets, told apart by the prefix, each with its own action, position, rotation
    // about three axes and emoji.
    std::string role1ActionId;
    float role1positionX = 0;
    float role1positionY = 0;
    float role1positionZ = 0;
    float role1rotationX = 0;
    float role1rotationY = 0;
    float role1rotationZ = 0;
    std::string role1EmojiId;
    std::string role2ActionId;
    float role2positionX = 0;
    float role2positionY = 0;
    float role2positionZ = 0;
    float role2rotationX = 0;
    float role2rotationY = 0;
    float role2rotationZ = 0;
    std::string role2EmojiId;
};
AVM_RECORD(CmdU2MPlayMultipleAction, role1ActionId, role1positionX, role1positionY, role1positionZ, role1rotationX,
           role1rotationY, role1rotationZ, role1EmojiId, role2ActionId, role2positionX, role2positionY,
           role2positionZ, role2rotationX, role2rotationY, role2rotationZ, role2EmojiId)

// PlayMultipleAction2, PlayMultipleAction3 and PlayWorldAction share one shape.
struct CmdU2MPlayMultipleAction2 : CmdU2MBase {
    // The keys are the role1 half of CmdU2MPlayMultipleAction. The prefix stays role1 whatever
    // playActionRole says.
    std::string role1ActionId;
    float role1positionX = 0;
    float role1positionY = 0;
    float role1positionZ = 0;
    float role1rotationX = 0;
    float role1rotationY = 0;
    float role1rotationZ = 0;
    std::string role1EmojiId;
    std::string playActionRole;
};
AVM_RECORD(CmdU2MPlayMultipleAction2, role1ActionId, role1positionX, role1positionY, role1positionZ, role1rotationX,
           role1rotationY, role1rotationZ, role1EmojiId, playActionRole)

// ---- camera ----
struct CmdU2MSetCameraPos : CmdU2MBase {
    // Kept as unparsed text, so whoever reads it has to deal with missing or malformed parts.
    // "0;1;-3;0;180;0" means p = (0, 1, -3) and e = (0, 180, 0).
    std::string cameraString;  // "px;py;pz;ex;ey;ez"
};
AVM_RECORD(CmdU2MSetCameraPos, cameraString)

// ---- AI chat ----
struct CmdU2MAiPreview : CmdU2MBase {
    // The first six fields match CmdU2MPlayAiAinm; the rest describe the chat line that goes with
    // the action.
    std::string aiActionId;
    std::string aiEmojiId;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
    std::string cameraType;
    std::string chatContent;
    // The default 0 is neither speaker, so an unset value can be told from both.
    std::int32_t chatContentRoleType = 0;  // 1 the user speaks, 2 the other party
    std::string chatContentTaName;
    // A text here but a 64-bit integer in AIAudioJson: matching a line to its audio means
    // converting, "42" against 42.
    std::string avatarAiChatRecordId;
    std::string audioChatUrl;
    std::string soundEffect;
    // A text that must be converted before use: "1500" is 1.5 seconds.
    std::string contentTime;  // milliseconds
};
AVM_RECORD(CmdU2MAiPreview, aiActionId, aiEmojiId, positionX, positionY, positionZ, rotationY, cameraType, chatContent,
           chatContentRoleType, chatContentTaName, avatarAiChatRecordId, audioChatUrl, soundEffect, contentTime)

struct CmdU2MAiPrestrain : CmdU2MBase {
    // Both lists are JSON inside a JSON string and need a second parse. Their element types do not
    // derive from CmdU2MBase, since they are not commands themselves.
    std::string aiActionJson;  // JSON list of AiChatRecord
    std::string audioJson;     // JSON list of AIAudioJson
};
AVM_RECORD(CmdU2MAiPrestrain, aiActionJson, audioJson)

struct AiChatRecord {
    std::string actionId;
};
AVM_RECORD(AiChatRecord, actionId)

struct AIAudioJson {
    std::int64_t avatarAiChatRecordId = 0;
    std::string voiceUrl;
    std::int32_t timeLen = 0;  // not used
};
AVM_RECORD(AIAudioJson, avatarAiChatRecordId, voiceUrl, timeLen)

// ---- interaction switches ----
struct CmdU2MSetParameter : CmdU2MBase {
    // Plain integers that start at 0, so a switch that was never set looks the same as one set to
    // 0.
    std::int32_t isPlayClickEffeect = 0;
    std::int32_t isPointerUp = 0;
    std::int32_t isOnDrag = 0;
    std::int32_t isGravity = 0;
    std::int32_t isZoom = 0;
    std::int32_t isEyesIK = 0;
    std::int32_t isFluctuate = 0;
};
AVM_RECORD(CmdU2MSetParameter, isPlayClickEffeect, isPointerUp, isOnDrag, isGravity, isZoom, isEyesIK, isFluctuate)

struct CmdU2MSetParameter2 : CmdU2MBase {
    // The same key as in CmdU2MSetParameter, but here without the other switches of that command.
    std::int32_t isPlayClickEffeect = 0;
    std::int32_t isInitModelEffeect = 0;
};
AVM_RECORD(CmdU2MSetParameter2, isPlayClickEffeect, isInitModelEffeect)

}  // namespace avm
