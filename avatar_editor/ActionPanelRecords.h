#pragma once
// Records of the habitual-action panel: one slot, and the action catalogue reply.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

// One habitual-action slot.
struct ActionRecord {
    std::string actionType;  // the chooser's action type, decimal
    std::string actionId;    // the action's id (a clip name); empty: the slot holds no action
    float actionY = 0;       // the character's yaw for this action, degrees
    std::string emojiId;     // expression index, decimal
    int custom = 0;          // 1 when the slot holds a user-set habitual action
};
AVM_RECORD(ActionRecord, actionType, actionId, actionY, emojiId, custom)

struct SelectAvatarActionListData {
    std::optional<std::string> actionModelId;
    std::optional<std::string> imageUrl;
    std::optional<std::string> actionName;
};
AVM_RECORD(SelectAvatarActionListData, actionModelId, imageUrl, actionName)

struct SelectAvatarActionTagListData {
    std::optional<std::string> actionTypeName;
    std::optional<std::string> actionType;
    std::vector<SelectAvatarActionListData> actionList;
};
AVM_RECORD(SelectAvatarActionTagListData, actionTypeName, actionType, actionList)

// Reply of the action catalogue: groups of actions.
struct SelectAvatarActionTagList {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<SelectAvatarActionTagListData> data;
};
AVM_RECORD(SelectAvatarActionTagList, code, message, data)

}  // namespace avm
