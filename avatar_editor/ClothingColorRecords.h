#pragma once
// Records of the clothing colour setting: the preset colour reply and the body of a colour save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "engine/json/Record.h"

namespace avm {

// Reply of the colour preset list; the colour panels of the face, hair and make-up editors read it too.
struct SelectModulePresetColorList {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::vector<Color32> data;
};
AVM_RECORD(SelectModulePresetColorList, code, message, data)

// Body of the colour save. The character id is 64-bit: ids above 2^31 must save like any other.
struct SetFbxDataClass {
    std::int64_t avatarRoleId = 0;
    std::string partName;
    std::string settingData;  // the whole item (AvatarModuleData) as JSON text
};
AVM_RECORD(SetFbxDataClass, avatarRoleId, partName, settingData)

}  // namespace avm
