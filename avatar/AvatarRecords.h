#pragma once
// The avatar description: the one form in which a user's character travels between the host, the web API's
// catalogue items and the avatar component. Plain records; JSON keys are the field names.
//
// Items and material entries are shared pointers: an absent one is null, and the avatar component keeps the
// caller's records themselves (a worn item is the catalogue card's own record) except where it copies on purpose
// (copyItem). A colour whose four bytes are all zero means "not set".
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/image/Texture2D.h"
#include "engine/json/Nullable.h"
#include "engine/json/Record.h"

namespace engine {
// Colours travel as {"r","g","b","a"}, each 0 to 255.
inline auto avmRecordFields(std::type_identity<Color32>) {
    return std::make_tuple(json::field("r", &Color32::r), json::field("g", &Color32::g),
                           json::field("b", &Color32::b), json::field("a", &Color32::a));
}
}  // namespace engine

namespace avm {

using engine::Color32;

// Texts, lists and maps of the description remember a null, so that a description writes back as it came.
using engine::json::Nullable;
using Text = Nullable<std::string>;

inline bool isSet(const Color32& c) { return c.r != 0 || c.g != 0 || c.b != 0 || c.a != 0; }

struct ModuleBlendShape {
    Text blendShapeName;
    int blendShapeIndex = 0;
    float blendShapeSliderValue = 0;
    int interval = 0;  // 0: one-sided slider; otherwise the offset of the paired negative shape
};
AVM_RECORD(ModuleBlendShape, blendShapeName, blendShapeIndex, blendShapeSliderValue, interval)

struct AvatarModuleMaterialsData {
    Text shaderName;
    Text materialName;
    int materialIndex = 0;
    bool changeColorBool = false;
    Color32 mainColor;
    bool changeTextureBool = false;
    Text textureName;
    bool changeOutLineBool = false;
    Color32 outLineColor;
    float outLineWidth = 0;
    bool isHair = false;
    Color32 hairEndColor;
    float hairLowValue = 0;
    int hairVertexAxial = 0;
    float hairVertexFix = 0;
    float hairOutLineSize = 0;
    float hairCullMode = 0;
    int hairType = 0;  // 0, 1 ordinary hair; 2 streak strands; other values take no hair styling
    Color32 hairSpacColor;
};
AVM_RECORD(AvatarModuleMaterialsData, shaderName, materialName, materialIndex, changeColorBool, mainColor,
           changeTextureBool, textureName, changeOutLineBool, outLineColor, outLineWidth, isHair, hairEndColor,
           hairLowValue, hairVertexAxial, hairVertexFix, hairOutLineSize, hairCullMode, hairType, hairSpacColor)

using MaterialsData = std::shared_ptr<AvatarModuleMaterialsData>;

struct AvatarModuleData {
    Text name;
    Text iconUrl;
    Text moduleType;
    Text partName;
    Text loadType;      // "1" a mesh of the base body, "2" an item bundle, otherwise no mesh
    Text loadJsonData;  // shoes: "1"/"2" bare-foot shape; jacket and wears: a JacketBs text
    bool boobTubeTopClash = false;
    bool safetyPantsClash = false;
    bool boobTubeTopDefault = false;
    bool safetyPantsDefault = false;
    Nullable<std::vector<MaterialsData>> materialsDataList;
    Nullable<std::vector<std::string>> moduleBlendShapes;
};
AVM_RECORD(AvatarModuleData, name, iconUrl, moduleType, partName, loadType, loadJsonData, boobTubeTopClash,
           safetyPantsClash, boobTubeTopDefault, safetyPantsDefault, materialsDataList, moduleBlendShapes)

using ModuleData = std::shared_ptr<AvatarModuleData>;

// An item counts as present when it exists and names its part.
inline bool isPresent(const ModuleData& item) { return item && !item->partName.empty(); }
// The first material entry of an item, or null.
inline MaterialsData firstEntry(const AvatarModuleData& item) {
    return item.materialsDataList.empty() ? nullptr : item.materialsDataList.front();
}

struct AvatarModuleBodyData {
    Text moduleType;
    MaterialsData hairBase;
    MaterialsData eyebrow;
    MaterialsData eye;
    MaterialsData eyeHighLight;
    MaterialsData headSkin;
    MaterialsData bodySkin;
    MaterialsData nail;
    Text topEyelash;
    Text belowEyelash;
    Color32 eyelashColor;
    Text topEyeShadow;
    Text belowEyeShadow;
    Color32 eyeShadowColor;
    Text blusher;
    Color32 blusherColor;
    Text mouth;
    Color32 mouthColor;
    Text headTattooTextureName1;
    Color32 headTattooTexture1Color;
    float headTattooTextureName1X = 0;
    float headTattooTextureName1Y = 0;
    Text headTattooTextureName2;
    Color32 headTattooTexture2Color;
    float headTattooTextureName2X = 0;
    float headTattooTextureName2Y = 0;
    Text bodyTattooTextureName1;
    float bodyTattooTextureName1X = 0;
    float bodyTattooTextureName1Y = 0;
    Color32 bodyTattooTexture1Color;
    Text bodyTattooTextureName2;
    float bodyTattooTextureName2X = 0;
    float bodyTattooTextureName2Y = 0;
    Color32 bodyTattooTexture2Color;
    Text gloveName;
    Color32 gloveColor;
    Text boobTubeTopName;
    Color32 boobTubeTopColor;
    Text safetyPantsName;
    Color32 safetyPantsColor;
    Text hairbasemap;
    float hairbasemaptilling = 0;
    float hairBaseMapIntensity = 0;
    float hairspec_maptilling = 0;
    float hairspacintensity = 0;
    float hairSpecShininess_h = 0;
    float hairSpecShininess_l = 0;
    float hairSpecLitDir_l_x = 0;
    float hairSpecLitDir_l_y = 0;
    float hairDiffuseCelPoint = 0;
    float hairDiffuseLitDir_x = 0;
    float hairDiffuseDepth = 0;
    float eyeWhiteSize = 0;
    float headSize = 0;
    bool changeModelPaintingStyleBool2 = false;
    Nullable<std::vector<std::string>> moduleBlendShapes;
};
AVM_RECORD(AvatarModuleBodyData, moduleType, hairBase, eyebrow, eye, eyeHighLight, headSkin, bodySkin, nail,
           topEyelash, belowEyelash, eyelashColor, topEyeShadow, belowEyeShadow, eyeShadowColor, blusher, blusherColor,
           mouth, mouthColor, headTattooTextureName1, headTattooTexture1Color, headTattooTextureName1X,
           headTattooTextureName1Y, headTattooTextureName2, headTattooTexture2Color, headTattooTextureName2X,
           headTattooTextureName2Y, bodyTattooTextureName1, bodyTattooTextureName1X, bodyTattooTextureName1Y,
           bodyTattooTexture1Color, bodyTattooTextureName2, bodyTattooTextureName2X, bodyTattooTextureName2Y,
           bodyTattooTexture2Color, gloveName, gloveColor, boobTubeTopName, boobTubeTopColor, safetyPantsName,
           safetyPantsColor, hairbasemap, hairbasemaptilling, hairBaseMapIntensity, hairspec_maptilling,
           hairspacintensity, hairSpecShininess_h, hairSpecShininess_l, hairSpecLitDir_l_x, hairSpecLitDir_l_y,
           hairDiffuseCelPoint, hairDiffuseLitDir_x, hairDiffuseDepth, eyeWhiteSize, headSize,
           changeModelPaintingStyleBool2, moduleBlendShapes)

using WearTable = std::map<std::string, ModuleData>;

struct RoleAvatarData {
    Nullable<std::map<std::string, ModuleBlendShape>> avatarModuleBlendShapes;
    std::shared_ptr<AvatarModuleBodyData> body;
    ModuleData frontHair;
    ModuleData behindHair;
    ModuleData stayHair;
    ModuleData jacket;
    ModuleData trousers;
    ModuleData dress;
    ModuleData stockings;
    ModuleData foot;
    std::optional<WearTable> wears;  // null until assembly makes it empty
    Nullable<std::map<int, std::vector<ModuleBlendShape>>> setEmojis;
};
AVM_RECORD(RoleAvatarData, avatarModuleBlendShapes, body, frontHair, behindHair, stayHair, jacket, trousers, dress,
           stockings, foot, wears, setEmojis)

// Garment shape fix carried as JSON text in loadJsonData.
struct JacketBs {
    int is_bs_fix = 0;  // 1: apply
    float bs_Value = 0;
};
AVM_RECORD(JacketBs, is_bs_fix, bs_Value)

struct AvatarModuleColorData {
    std::string shaderName;
    std::string materialName;
    int materialIndex = 0;
    Color32 color;
};
AVM_RECORD(AvatarModuleColorData, shaderName, materialName, materialIndex, color)

struct AvatarModuleTextureData {
    std::string shaderName;
    std::string materialName;
    int materialIndex = 0;
    std::string textureName;
};
AVM_RECORD(AvatarModuleTextureData, shaderName, materialName, materialIndex, textureName)

// Hair base preset of the hair panel; applying it overwrites the same-named body fields.
struct HairCustomPrefab {
    std::string presetName;
    std::string iconUrl;
    std::string hairbasemap;
    float hairbasemaptilling = 0;
    float hairBaseMapIntensity = 0;
    float hairspec_maptilling = 0;
    float hairspacintensity = 0;
    float hairSpecShininess_h = 0;
    float hairSpecShininess_l = 0;
    float hairSpecLitDir_l_x = 0;
    float hairSpecLitDir_l_y = 0;
    float hairDiffuseCelPoint = 0;
    float hairDiffuseLitDir_x = 0;
};
AVM_RECORD(HairCustomPrefab, presetName, iconUrl, hairbasemap, hairbasemaptilling, hairBaseMapIntensity,
           hairspec_maptilling, hairspacintensity, hairSpecShininess_h, hairSpecShininess_l, hairSpecLitDir_l_x,
           hairSpecLitDir_l_y, hairDiffuseCelPoint, hairDiffuseLitDir_x)

// An index that comes from the host moved by an offset: -1 (no such index) when the sum leaves the range of
// indexes.
inline int offsetIndex(int index, long long offset) {
    const long long sum = static_cast<long long>(index) + offset;
    return sum < 0 || sum > std::numeric_limits<int>::max() ? -1 : static_cast<int>(sum);
}

// A copy made through JSON text: it shares no list or entry with the item it was made from.
ModuleData copyItem(const AvatarModuleData& item);

// Gender codes of the base bodies.
inline constexpr const char* kMale = "10";
inline constexpr const char* kFemale = "20";

// Slot names of the worn-part table. The dress slot is spelt with three s everywhere.
namespace slot {
inline constexpr const char* Dress = "dresss";
inline constexpr const char* Jacket = "jacket";
inline constexpr const char* Trousers = "trousers";
inline constexpr const char* Stockings = "stockings";
inline constexpr const char* Foot = "foot";
inline constexpr const char* FrontHair = "frontHair";
inline constexpr const char* BehindHair = "behindHair";
inline constexpr const char* StayHair = "stayHair";
}  // namespace slot

// Built-in meshes of every base body ("body_foot_2" on the female body only).
namespace part {
inline constexpr const char* Body = "body";
inline constexpr const char* Foot = "body_foot";
inline constexpr const char* Foot2 = "body_foot_2";
inline constexpr const char* Head = "body_head";
inline constexpr const char* Nail = "body_nail";
inline constexpr const char* HairBase = "hair_base";
}  // namespace part

}  // namespace avm
