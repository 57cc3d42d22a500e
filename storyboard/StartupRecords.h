/*
 * Plain records whose AVM_RECORD lines list the fields for the JSON layer, so a new field has to
 * be added in both places. Replies nest from the envelope down to their data, with optional
 * members where an absent value must be told from an empty one. The request bodies at the end
 * bring their own paging defaults, so a sender fills in little more than the ids.
 */
#pragma once
// The storyboard's start-up data: the set-up command's carried data, and the web API replies of the theatre,
// the person model and the environment (each in the envelope {code, message, data}).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

struct TheatreRole {
    std::string nickName;
    // A 64-bit number here but optional text in the reply records, so comparing the two takes a
    // conversion.
    std::int64_t personModelId = 0;
    std::int64_t userId = 0;
    std::int64_t roleSort = 0;
};
AVM_RECORD(TheatreRole, nickName, personModelId, userId, roleSort)

// Room mode (business type "1").
struct CarryData {
    TheatreRole theatreRole;
    std::string token;
    std::string theatreId;
};
AVM_RECORD(CarryData, theatreRole, token, theatreId)

// Topic modes ("3", "4", "5").
struct CarryData3 {
    std::int64_t personModelId = 0;
    std::int64_t userId = 0;
    std::string token;
};
AVM_RECORD(CarryData3, personModelId, userId, token)

struct PersonModelBanList {
    std::optional<std::string> actionModelId;
    int banType = 0;
};
AVM_RECORD(PersonModelBanList, actionModelId, banType)

struct TheatreData_Data_Roles {
    // Arrives as text and may be absent, so check and parse it before using it as a number.
    std::optional<std::string> scale;
    int roleSort = 0;
    int lineNo = 0;
    std::optional<std::string> nickName;
    std::optional<std::string> personModelId;
    std::vector<std::string> personModelEmojiList;
    // Role shows expressions for 1 and 2 only; with the default 0 the face stays still.
    int physicalVersion = 0;
    std::vector<PersonModelBanList> personModelBanList;
    int bodySize = 0;
};
AVM_RECORD(TheatreData_Data_Roles, scale, roleSort, lineNo, nickName, personModelId, personModelEmojiList,
           physicalVersion, personModelBanList, bodySize)

struct TheatreData_Data_Play {
    std::int64_t envModelId = 0;
};
AVM_RECORD(TheatreData_Data_Play, envModelId)

struct TheatreData_Data {
    std::vector<TheatreData_Data_Roles> roles;
    TheatreData_Data_Play theatre;
};
AVM_RECORD(TheatreData_Data, roles, theatre)

struct TheatreData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    // Check this before reading the roles, as a reply can hold a code and message alone.
    std::optional<TheatreData_Data> data;
};
AVM_RECORD(TheatreData, code, message, data)

struct TheatreData_Data_Roles3 {
    // Close to TheatreData_Data_Roles, but with personName for nickName and no roleSort or lineNo,
    // as TheatreData_Data3 holds one model and not a list.
    std::optional<std::string> scale;
    std::optional<std::string> personName;
    std::optional<std::string> personModelId;
    int maybeQ = 0;
    std::vector<std::string> personModelEmojiList;
    int physicalVersion = 0;
    std::vector<PersonModelBanList> personModelBanList;
    int bodySize = 0;
};
AVM_RECORD(TheatreData_Data_Roles3, scale, personName, personModelId, maybeQ, personModelEmojiList, physicalVersion,
           personModelBanList, bodySize)

struct TheatreData_Data3 {
    TheatreData_Data_Roles3 personModel;
};
AVM_RECORD(TheatreData_Data3, personModel)

struct TheatreData3 {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<TheatreData_Data3> data;
};
AVM_RECORD(TheatreData3, code, message, data)

struct EnvModelIdSizeData {
    std::string size;
    std::string effectId;
    std::string modelType;  // "2D" for a flat scene
};
AVM_RECORD(EnvModelIdSizeData, size, effectId, modelType)

struct EnvModelIdData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<EnvModelIdSizeData> data;
};
AVM_RECORD(EnvModelIdData, code, message, data)

// Request bodies.
struct EnvModelIdBody {
    std::int64_t envModelId = 0;
};
AVM_RECORD(EnvModelIdBody, envModelId)

struct PersonModelIdBody {
    std::int64_t personModelId = 0;
};
AVM_RECORD(PersonModelIdBody, personModelId)

struct UnlockObjIdListBody {
    std::vector<std::string> unlockObjIdList;
};
AVM_RECORD(UnlockObjIdListBody, unlockObjIdList)

struct PageBody {
    // The defaults ask for the first 300 entries; later ones need another request with a higher
    // pageNum.
    int pageNum = 1;
    int pageSize = 300;
};
AVM_RECORD(PageBody, pageNum, pageSize)

struct ScreenPageBody {
    int pageNum = 1;
    // Smaller than the 300 of the other page bodies: 250 entries take three pages here and one
    // there.
    int pageSize = 100;
    // Filled from the business type, which has to be a number: "3" gives 3.
    std::int64_t screenType = 0;
};
AVM_RECORD(ScreenPageBody, pageNum, pageSize, screenType)

struct LabelBody {
    std::int64_t labelId = 0;
    int pageNum = 1;
    int pageSize = 300;
};
AVM_RECORD(LabelBody, labelId, pageNum, pageSize)

struct LabelScreenBody {
    std::int64_t labelId = 0;
    int pageNum = 1;
    int pageSize = 300;
    // The one difference from LabelBody, which is a separate record so that its body has no
    // screenType key.
    std::int64_t screenType = 0;
};
AVM_RECORD(LabelScreenBody, labelId, pageNum, pageSize, screenType)

}  // namespace avm
