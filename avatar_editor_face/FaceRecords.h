#pragma once
// Replies of the face editor's catalogue requests and the body of the expression save. Plain records; JSON keys
// are the field names. Only `data` of a reply envelope is read.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/ClothingColorRecords.h"
#include "engine/json/Record.h"

namespace avm {

// A list of catalogue items of one module type.
struct SelectModuleListData {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::vector<ProductPtr>> data;
};
AVM_RECORD(SelectModuleListData, code, message, data)

// A preset of the hub: several items and face-shape values at once.
struct PresetModuleData {
    std::string setType;
    std::string presetName;
    std::string iconUrl;
    std::vector<ProductPtr> moduleProductList;
    std::vector<ModuleBlendShape> moduleBlendShapes;
};
AVM_RECORD(PresetModuleData, setType, presetName, iconUrl, moduleProductList, moduleBlendShapes)

struct SelectAvatarPresetList {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::vector<PresetModuleData>> data;
};
AVM_RECORD(SelectAvatarPresetList, code, message, data)

// A hair preset: hair items and, optionally, a hair base.
struct HairPresetModuleData {
    std::string presetName;
    std::string iconUrl;
    std::vector<ProductPtr> moduleProductList;
    std::shared_ptr<HairCustomPrefab> hairbase;
};
AVM_RECORD(HairPresetModuleData, presetName, iconUrl, moduleProductList, hairbase)

struct SelectHairProductList {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::vector<HairPresetModuleData>> data;
};
AVM_RECORD(SelectHairProductList, code, message, data)

struct SelectPresetHairbaseList {
    std::optional<std::string> code;
    std::optional<std::string> message;
    std::optional<std::vector<HairCustomPrefab>> data;
};
AVM_RECORD(SelectPresetHairbaseList, code, message, data)

// Body of the expression save; roleEmojis is the JSON text of every set expression.
struct ModifyRoleEmojis {
    std::int64_t avatarRoleId = 0;
    std::string roleEmojis;
};
AVM_RECORD(ModifyRoleEmojis, avatarRoleId, roleEmojis)

// The envelope of a reply whose outcome is read (the expression save).
struct FaceReplyStatus {
    std::optional<std::string> code;
    std::optional<std::string> message;
};
AVM_RECORD(FaceReplyStatus, code, message)

}  // namespace avm
