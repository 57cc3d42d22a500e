#pragma once
// Records of the action picker and its lists: the tag tree, the action lists of a tag, the task, recent, hot
// and search replies, one action, and the props an action can be played with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

// A tag below the first level.
struct Children {
    std::int64_t tagId = 0;
    std::vector<Children> children;
    std::int64_t id = 0;
    int isLeaf = 0;
    std::optional<std::string> content;
    std::int64_t parentId = 0;
};
AVM_RECORD(Children, tagId, children, id, isLeaf, content, parentId)

// A first-level tag (the reply's "data" entries).
struct ActionTagNode {
    std::int64_t id = 0;
    std::int64_t tagId = 0;
    std::optional<std::string> content;
    std::int64_t parentId = 0;
    int isLeaf = 0;
    std::vector<Children> children;
};
AVM_RECORD(ActionTagNode, id, tagId, content, parentId, isLeaf, children)

struct ActionTagFindTagTree {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<ActionTagNode> data;
};
AVM_RECORD(ActionTagFindTagTree, code, message, data)

// One action. The camera texts hold decimal numbers; one that is not reads as 0.
struct actionModelList {
    int birthPoint = 0;
    int isLoop = 0;
    int isMove = 0;
    std::optional<std::string> moveTime;
    std::optional<std::string> actionModelId;
    std::optional<std::string> actionName;
    std::optional<std::string> imageUrl;
    std::optional<std::string> fileName;
    int itemMoveType = 0;  // 0 no prop; above 0 props of that type
    int hasBodySize = 0;   // 1: the action exists in body-size variants
    int actionIsDelay = 0;
    int iconType = 0;  // 0 no badge; n the n-th badge
    std::optional<std::string> cameraX, cameraY, cameraZ, cameraRx, cameraRy, cameraRz;
};
AVM_RECORD(actionModelList, birthPoint, isLoop, isMove, moveTime, actionModelId, actionName, imageUrl, fileName,
           itemMoveType, hasBodySize, actionIsDelay, iconType, cameraX, cameraY, cameraZ, cameraRx, cameraRy, cameraRz)

// The tag of a third-level group.
struct ActionGroupTag {
    std::int64_t tagId = 0;
    std::optional<std::string> content;
    std::int64_t parentId = 0;
};
AVM_RECORD(ActionGroupTag, tagId, content, parentId)

struct FindListByLabelIdData {
    std::vector<actionModelList> actionList;
    ActionGroupTag tag;
};
AVM_RECORD(FindListByLabelIdData, actionList, tag)

struct FindListByLabelId {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<FindListByLabelIdData> data;
};
AVM_RECORD(FindListByLabelId, code, message, data)

// The task, recommended, recent and search lists.
struct ActionTaskData {
    std::vector<actionModelList> data;
};
AVM_RECORD(ActionTaskData, data)

struct ActionTaskDictionaryData {
    std::optional<std::string> typeName;
    std::vector<actionModelList> actionList;
};
AVM_RECORD(ActionTaskDictionaryData, typeName, actionList)

struct HotActionMsg {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<ActionTaskDictionaryData> data;
};
AVM_RECORD(HotActionMsg, code, message, data)

// One prop usable with an action, with its pose in the hand.
struct ActionPropIdMesData3 {
    std::optional<std::string> itemModelId;
    std::optional<std::string> itemName;
    std::optional<std::string> categoryName;
    std::optional<std::string> propUrl;
    float positionX = 0, positionY = 0, positionZ = 0;
    float rotationX = 0, rotationY = 0, rotationZ = 0;
    int itemMoveType = 0;
    int propMount = 0;
    float propScale = 0;
    int iconType = 0;
};
AVM_RECORD(ActionPropIdMesData3, itemModelId, itemName, categoryName, propUrl, positionX, positionY, positionZ,
           rotationX, rotationY, rotationZ, itemMoveType, propMount, propScale, iconType)

struct ActionPropIdMesData2 {
    std::vector<ActionPropIdMesData3> itemModelResponses;
};
AVM_RECORD(ActionPropIdMesData2, itemModelResponses)

struct ActionPropIdMesData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<ActionPropIdMesData2> data;
};
AVM_RECORD(ActionPropIdMesData, code, message, data)

struct ActionStatisticsMsg {
    std::string actionName;
    std::string classifyName;
};
AVM_RECORD(ActionStatisticsMsg, actionName, classifyName)

// The action id without its body-size suffix: for "…_s" or "…_l" the part before the first '_'.
std::string baseActionId(const std::string& actionModelId);

}  // namespace avm
