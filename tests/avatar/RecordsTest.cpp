/*
 * Checks that the avatar records keep their meaning on the way from JSON text to C++ values and
 * back. The round-trip tests parse a description, look at single values, then serialize it and
 * compare the result with a second pass or with the parsed JSON tree. Null, empty and missing
 * values are told apart, because each has its own form in the written text. The remaining tests
 * cover the two helpers on items: presence, which depends on the part name, and copying, which
 * must not leave two items sharing an entry. The tests use no scene or shared state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "avatar/AvatarRecords.h"
#include "foundation/common/JsonTool.h"

namespace avm {
namespace {

// The loadJsonData of the hat is itself JSON kept as escaped text, so reading it takes a second
// parse. The keys of setEmojis are numbers written as strings, and unknownKey must not make the
// reading fail.
const char* kDescription = R"({
  "avatarModuleBlendShapes": {"Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "blendShapeSliderValue": -40, "interval": -13}},
  "body": {"hairBase": {"materialIndex": 0, "mainColor": {"r": 10, "g": 20, "b": 30, "a": 255}},
           "headSkin": {"materialIndex": 1}, "bodySkin": {"materialIndex": 0},
           "topEyeShadow": "es1", "blusherColor": {"r": 0, "g": 0, "b": 0, "a": 1}, "headSize": 28,
           "moduleBlendShapes": ["Eye1"]},
  "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2",
                "materialsDataList": [{"isHair": true, "hairType": 2, "hairLowValue": 0.5}]},
  "foot": {"moduleType": "17", "partName": "shoe1", "loadType": "2", "loadJsonData": "2"},
  "wears": {"HeadWear": {"moduleType": "18", "partName": "hat1", "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":50}"}},
  "setEmojis": {"3": [{"blendShapeName": "e", "blendShapeIndex": 46, "blendShapeSliderValue": 100}]},
  "unknownKey": 1
})";

TEST(RecordsTest, DescriptionReadsEveryGroupAndWritesBackTheSameValues) {
    auto d = JsonTool::Deserialize<RoleAvatarData>(kDescription);
    ASSERT_TRUE(d && d->body);
    EXPECT_EQ(d->avatarModuleBlendShapes.at("Eye1").interval, -13);
    EXPECT_FLOAT_EQ(d->avatarModuleBlendShapes.at("Eye1").blendShapeSliderValue, -40);
    EXPECT_EQ(d->body->hairBase->mainColor, (Color32{10, 20, 30, 255}));
    EXPECT_EQ(d->body->headSkin->materialIndex, 1);
    EXPECT_EQ(d->body->topEyeShadow, "es1");
    EXPECT_TRUE(isSet(d->body->blusherColor));  // alpha 1 alone makes a colour set
    EXPECT_FALSE(isSet(d->body->eyelashColor));
    EXPECT_EQ(d->frontHair->materialsDataList.at(0)->hairType, 2);
    // foot counts as present through its partName "shoe1"; dress is not in the text at all.
    EXPECT_TRUE(isPresent(d->foot));
    EXPECT_FALSE(isPresent(d->dress));
    ASSERT_TRUE(d->wears);
    auto bs = JsonTool::Deserialize<JacketBs>(d->wears->at("HeadWear")->loadJsonData);
    EXPECT_EQ(bs->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(bs->bs_Value, 50);
    // The text key "3" is read as the number 3, and the write-back below turns it into "3" again.
    EXPECT_EQ(d->setEmojis.at(3).at(0).blendShapeIndex, 46);

    std::string text = JsonTool::Serialize(*d);
    EXPECT_NE(text.find(R"("setEmojis":{"3":[)"), std::string::npos);
    EXPECT_NE(text.find(R"("dress":null)"), std::string::npos);  // absent items are written as null
    auto again = JsonTool::Deserialize<RoleAvatarData>(text);
    // Compared with the first output and not with kDescription, because writing adds nulls for
    // absent items. From then on another read and write must change nothing.
    EXPECT_EQ(JsonTool::Serialize(*again), text);
}

// Null and empty texts, lists and maps each write back as they came; a missing one is null.
TEST(RecordsTest, NullAndEmptyTextsListsAndMapsWriteBackAsTheyCame) {
    // Puts null and empty side by side for texts and lists, so that a reader which folds one into
    // the other fails.
    const char* in = R"({"avatarModuleBlendShapes":null,"setEmojis":{},
        "body":{"moduleType":null,"topEyelash":"","moduleBlendShapes":null,"hairBase":{"shaderName":null,"textureName":""}},
        "frontHair":{"partName":"h","name":null,"materialsDataList":null,"moduleBlendShapes":[]},
        "jacket":{"partName":"j","materialsDataList":[]}})";
    auto d = JsonTool::Deserialize<RoleAvatarData>(in);
    // Parsed again so that the checks depend on values and not on spacing or key order. As out is
    // const, its operator[] may only be used with existing keys: a null below must really have
    // been written.
    const auto out = nlohmann::json::parse(JsonTool::Serialize(*d));
    EXPECT_TRUE(out["avatarModuleBlendShapes"].is_null());
    EXPECT_EQ(out["setEmojis"], nlohmann::json::object());
    EXPECT_TRUE(out["body"]["moduleType"].is_null());
    EXPECT_EQ(out["body"]["topEyelash"], "");
    EXPECT_TRUE(out["body"]["moduleBlendShapes"].is_null());
    EXPECT_TRUE(out["body"]["belowEyelash"].is_null()) << "missing";
    EXPECT_TRUE(out["body"]["hairBase"]["shaderName"].is_null());
    EXPECT_EQ(out["body"]["hairBase"]["textureName"], "");
    EXPECT_TRUE(out["frontHair"]["name"].is_null());
    EXPECT_TRUE(out["frontHair"]["materialsDataList"].is_null());
    EXPECT_EQ(out["frontHair"]["moduleBlendShapes"], nlohmann::json::array());
    EXPECT_EQ(out["jacket"]["materialsDataList"], nlohmann::json::array());
    // A value set by the module is written as set.
    d->body->topEyelash = "lash1";
    // This list was read as null. Once it has an entry it must be written as an array, so the
    // memory of the null must not outlive a change of content.
    d->frontHair->materialsDataList.push_back(std::make_shared<AvatarModuleMaterialsData>());
    const auto changed = nlohmann::json::parse(JsonTool::Serialize(*d));
    EXPECT_EQ(changed["body"]["topEyelash"], "lash1");
    EXPECT_EQ(changed["frontHair"]["materialsDataList"].size(), 1u);
}

TEST(RecordsTest, MissingWearsReadsAsNullAndAbsentItemsStayNull) {
    // An empty body object still creates the body, while the items inside it stay null pointers.
    // wears is an optional, so absence is asked with has_value.
    auto d = JsonTool::Deserialize<RoleAvatarData>(R"({"body": {}})");
    EXPECT_FALSE(d->wears.has_value());
    EXPECT_EQ(d->jacket, nullptr);
    EXPECT_EQ(d->body->hairBase, nullptr);
    auto bs = JsonTool::Deserialize<JacketBs>(JsonTool::Serialize(JacketBs{1, 50}));
    EXPECT_EQ(bs->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(bs->bs_Value, 50);
}

TEST(RecordsTest, ItemPresenceNeedsAPartName) {
    EXPECT_FALSE(isPresent(nullptr));
    // A default item exists but has no part name, which is treated like no item.
    EXPECT_FALSE(isPresent(std::make_shared<AvatarModuleData>()));
    auto item = std::make_shared<AvatarModuleData>();
    item->partName = "p";
    EXPECT_TRUE(isPresent(item));
}

// The list holds shared pointers, so a plain copy of the struct would point to the same entries,
// and recolouring the copy would recolour the source.
TEST(RecordsTest, CopiedItemSharesNoEntryWithItsSource) {
    AvatarModuleData item;
    item.partName = "hat1";
    item.materialsDataList.push_back(std::make_shared<AvatarModuleMaterialsData>());
    item.materialsDataList[0]->mainColor = {1, 2, 3, 4};
    auto copy = copyItem(item);
    ASSERT_EQ(copy->materialsDataList.size(), 1u);
    // Different address but equal colour below: the entry was duplicated, not shared or created
    // blank.
    EXPECT_NE(copy->materialsDataList[0].get(), item.materialsDataList[0].get());
    EXPECT_EQ(copy->materialsDataList[0]->mainColor, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(copy->partName, "hat1");
}

}  // namespace
}  // namespace avm
