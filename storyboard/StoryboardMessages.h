#pragma once
// The storyboard's messages to the host and the upload-credential reply. Keys are written in declaration order;
// texts are JSON strings, ints JSON numbers. The temporary credentials live only in memory and are never logged.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "storyboard/StoryboardRecords.h"

namespace avm {

// 2000: a file for the host to upload. functionType "200" a video, "600" a recorded voice (no screen size).
struct ExportData_Data {
    std::optional<std::string> functionType;
    std::optional<std::string> relationId;  // the theatre; null outside the room mode
    std::optional<std::string> ossFilePath;
    std::optional<std::string> UUID;
    std::optional<std::string> screenWidth;
    std::optional<std::string> screenHeight;
};
AVM_RECORD(ExportData_Data, functionType, relationId, ossFilePath, UUID, screenWidth, screenHeight)

struct ExportData {
    ExportData_Data data;
    std::string id = "2000";
    std::string code = "200";
};
AVM_RECORD(ExportData, data, id, code)

// 2010: a video the module uploaded itself.
struct ExportData_Data3 {
    std::string functionType = "200";
    std::string ossFilePath;
    std::string content;  // RoleData JSON of the edited shots
    std::string screenWidth;
    std::string screenHeight;
    int videoHaveWords = 0;
    int videoHaveHumanVoice = 0;
    std::string screenType;
    std::string requestId;
    std::vector<UnlockObj> scriptTask;
};
AVM_RECORD(ExportData_Data3, functionType, ossFilePath, content, screenWidth, screenHeight, videoHaveWords,
           videoHaveHumanVoice, screenType, requestId, scriptTask)

struct ExportData3 {
    ExportData_Data3 data;
    std::string id = "2010";
    std::string code = "200";
};
AVM_RECORD(ExportData3, data, id, code)

// 101: the wake-up answer.
struct ExportData4 {
    std::string id = "101";
};
AVM_RECORD(ExportData4, id)

// The data of message 9001 (as a JSON text inside Msg).
struct PiaHintMsg {
    std::string piaHint;
    std::string piaHintHeadUrl;
};
AVM_RECORD(PiaHintMsg, piaHint, piaHintHeadUrl)

// An upload note without an id; empty values travel as "ERROR".
struct UpOSSData {
    std::string functionType;
    std::string relationId;
    std::string ossFilePath;
    std::string UUID;

    static UpOSSData make(const std::string& functionType, const std::string& relationId,
                          const std::string& ossFilePath, const std::string& uuid) {
        auto orError = [](const std::string& t) { return t.empty() ? std::string("ERROR") : t; };
        return {orError(functionType), orError(relationId), orError(ossFilePath), orError(uuid)};
    }
};
AVM_RECORD(UpOSSData, functionType, relationId, ossFilePath, UUID)

struct GetUploadAccessKeyForMobileData {
    std::string securityToken;
    std::string accessKeySecret;
    std::string accessKeyId;
    std::string expireDate;  // not read
};
AVM_RECORD(GetUploadAccessKeyForMobileData, securityToken, accessKeySecret, accessKeyId, expireDate)

struct GetUploadAccessKeyForMobileMsg {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<GetUploadAccessKeyForMobileData> data;
};
AVM_RECORD(GetUploadAccessKeyForMobileMsg, code, message, data)

}  // namespace avm
