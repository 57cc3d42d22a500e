#pragma once
// Records of the editor's choice lists: the sticker, foreground and background catalogues of the web API, the
// camera-move presets ("config/FancyCameraJson") and the moves an action allows, and the usage-event payloads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

struct EmojiImageList {
    std::int64_t imageId = 0;
    std::int64_t relationId = 0;
    int relationType = 0;
    int imageType = 0;
    int groupId = 0;
    std::optional<std::string> imageUrl;
    int isDelete = 0;
    std::int64_t creatTime = 0;
    std::int64_t modifyTime = 0;
    std::optional<std::string> ossImageFileName;
};
AVM_RECORD(EmojiImageList, imageId, relationId, relationType, imageType, groupId, imageUrl, isDelete, creatTime,
           modifyTime, ossImageFileName)

struct EmojifileList {
    std::int64_t fileId = 0;
    std::int64_t relationId = 0;
    int relationType = 0;
    int fileType = 0;
    std::optional<std::string> fileName;
    std::optional<std::string> ossFileName;
    std::optional<std::string> fileUrl;
    int isDelete = 0;
    std::int64_t createTime = 0;
    std::int64_t modifyTime = 0;
};
AVM_RECORD(EmojifileList, fileId, relationId, relationType, fileType, fileName, ossFileName, fileUrl, isDelete,
           createTime, modifyTime)

struct emojiListDataArry {
    std::optional<std::string> emojiName;
    std::int64_t emojiModelId = 0;
    std::optional<std::string> imgType;  // "GIF" animated; anything else still
    std::vector<EmojiImageList> imageList;
    std::vector<EmojifileList> fileList;
};
AVM_RECORD(emojiListDataArry, emojiName, emojiModelId, imgType, imageList, fileList)

struct emojiJsonData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<emojiListDataArry> data;
};
AVM_RECORD(emojiJsonData, code, message, data)

// One foreground or background: its content names its picture and its GIF.
struct foregroundListDataArry {
    std::optional<std::string> content;
    std::int64_t foreGroundId = 0;
    std::int64_t sort = 0;
};
AVM_RECORD(foregroundListDataArry, content, foreGroundId, sort)

struct foregroundJsonData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<foregroundListDataArry> data;
};
AVM_RECORD(foregroundJsonData, code, message, data)

struct backgroudListDataArry {
    std::optional<std::string> content;
    std::int64_t backGroundId = 0;
    std::int64_t sort = 0;
};
AVM_RECORD(backgroudListDataArry, content, backGroundId, sort)

struct backgroudJsonData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<backgroudListDataArry> data;  // a reply without the list reads as empty
};
AVM_RECORD(backgroudJsonData, code, message, data)

// A camera-move preset, in button order.
struct FancyCameraDataJson {
    std::string m_name;
    int m_FancyCameraId = 0;
    int m_fc = 0;  // the director's FancyCamera value
};
AVM_RECORD(FancyCameraDataJson, m_name, m_FancyCameraId, m_fc)

struct CameraActionModelIdMesDataJson {
    int id = 0;  // position in the preset list, counted from 1
    std::optional<std::string> name;
    int fancyCamera = 0;
};
AVM_RECORD(CameraActionModelIdMesDataJson, id, name, fancyCamera)

struct CameraActionModelIdMesData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<CameraActionModelIdMesDataJson> data;
};
AVM_RECORD(CameraActionModelIdMesData, code, message, data)

struct ExpressStatisticsMsg {
    std::string expressName;
    std::string expressType;
};
AVM_RECORD(ExpressStatisticsMsg, expressName, expressType)

struct ProcessStatisticsMsg {
    std::string processName;
    std::string processType;
};
AVM_RECORD(ProcessStatisticsMsg, processName, processType)

}  // namespace avm
