// The hair surface: colour operations over the three hair pieces and the hair base, the style step of the hair
// shader, presets, and the switch to the shader without the inner line before the final pictures.
#include <gtest/gtest.h>

#include <functional>

#include "avatar/ShaderColor.h"
#include "engine/render/Shader.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// Shader names decide which materials the style step and CloseHairLine touch, so they must match
// the names the model code compares with.
constexpr const char* kHair = "Tashader/Hair";
constexpr const char* kBase = "Tashader/Base";
constexpr const char* kNoLine = "Tashader/HairNoInnerLine";

// Three colours without a shared channel, so a mix-up of main, end and new colour shows at once.
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255};

// Three pieces found in the base body. Front: first entry, a streak, a decorate entry; behind: first entry, a
// decorate entry, a streak; stay: first entry and a streak. Only the first entries have colours.
constexpr const char* kHairedBody = R"({
  "body": {"hairBase": {"materialIndex": 0, "changeColorBool": true, "isHair": true},
           "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
           "hairbasemap": "", "hairbasemaptilling": 2, "hairBaseMapIntensity": 0.5, "hairspec_maptilling": 3,
           "hairspacintensity": 0.25, "hairSpecShininess_h": 40, "hairSpecShininess_l": 8,
           "hairSpecLitDir_l_x": 0.1, "hairSpecLitDir_l_y": 0.2, "hairDiffuseCelPoint": 0.6,
           "hairDiffuseLitDir_x": -0.4, "hairDiffuseDepth": 0.7},
  "frontHair": {"moduleType": "1", "partName": "hair_f", "loadType": "1", "materialsDataList": [
      {"materialIndex": 0, "isHair": true, "changeColorBool": true,
       "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}, "hairEndColor": {"r": 0, "g": 0, "b": 255, "a": 255}},
      {"materialIndex": 1, "isHair": true, "hairType": 2},
      {"materialIndex": 2, "hairType": 1}]},
  "behindHair": {"moduleType": "2", "partName": "hair_b", "loadType": "1", "materialsDataList": [
      {"materialIndex": 0, "isHair": true, "changeColorBool": true,
       "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}, "hairEndColor": {"r": 0, "g": 0, "b": 255, "a": 255}},
      {"materialIndex": 1, "hairType": 1},
      {"materialIndex": 2, "isHair": true, "hairType": 2}]},
  "stayHair": {"moduleType": "3", "partName": "hair_s", "loadType": "1", "materialsDataList": [
      {"materialIndex": 0, "isHair": true, "changeColorBool": true,
       "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}},
      {"materialIndex": 1, "isHair": true, "hairType": 2}]}
})";

// Fixture for a body with three worn hair pieces and a hair base. The shader lists in buildHaired
// run parallel to the materialsDataList entries of kHairedBody: entry i of a slot describes
// material i of its mesh, and decorate entries (hairType 1) get the base shader instead of the
// hair shader.
class HairSurfaceTest : public AvatarTest {
protected:
    // Builds a body whose hair meshes carry materials of the given shaders.
    AvatarModel& buildHaired(const std::string& json = kHairedBody) {
        // The mesh names must equal the partName values in the JSON, because the pieces are looked
        // up in the body by name.
        bodyObject = makeBody(kFemale, {"hair_f", "hair_b", "hair_s"});
        // Shaders have to be on the meshes before InitRole runs, since the model works on the
        // materials it finds there.
        shade("hair_f", {kHair, kHair, kBase});
        shade("hair_b", {kHair, kBase, kHair});
        shade("hair_s", {kHair, kHair});
        shade("hair_base", {kHair});
        avatar = bodyObject->AddComponent<AvatarModel>();
        // The resource pool is handed over before InitRole, so that requests made while the role
        // is set up reach the fake.
        avatar->setResources(pool);
        avatar->InitRole(bodyObject, description(json), kFemale);
        return *avatar;
    }
    // Replaces the whole material list of one mesh, one material per shader name. The mesh must
    // exist as a direct child of the body, because the result of Find is used unchecked.
    void shade(const std::string& mesh, std::vector<const char*> shaders) {
        auto r = bodyObject->transform().Find(mesh)->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
        std::vector<Ref<engine::Material>> list;
        for (const char* s : shaders) {
            // A new material for each position keeps the setCount counters apart, so a write to
            // one entry cannot be mistaken for a write to its neighbour.
            auto m = FakeResources::newMaterial();
            m->setShader(engine::Shader::Find(s));
            list.push_back(m);
        }
        r->setSharedMaterials(list);
    }
    Ref<engine::Material> mat(const std::string& slotName, int index = 0) {
        return avatar->partMaterial(slotName, index);
    }
    // Returns a reference into the live description, so later changes by the model show through
    // it. A name other than the first two falls through to the stay hair.
    ModuleData& record(const std::string& slotName) {
        auto& d = *avatar->roleAvatarData;
        return slotName == "frontHair" ? d.frontHair : slotName == "behindHair" ? d.behindHair : d.stayHair;
    }
    // Materials hold colours as floats and the description holds bytes; converting here lets a
    // test compare both with the same Color32 constants.
    Color32 shown(const std::string& slotName, int index, const char* property = "_MainColor") {
        return toBytes(mat(slotName, index)->GetColor(property));
    }
    std::string shaderOf(const std::string& slotName, int index) { return mat(slotName, index)->shader()->name(); }
};

// Which entries each colour operation changes, and how: every other entry of the description stays as it was.
TEST_F(HairSurfaceTest, EachColourOperationChangesExactlyItsEntries) {
    using Entry = AvatarModuleMaterialsData;
    // One row is one operation together with the entries it may change. The test walks the entries
    // of the three slots and checks both sides: reached entries must satisfy changed, the others
    // must serialize exactly as before.
    struct Case {
        const char* name;
        std::function<void(AvatarModel&)> run;
        // Gets the entry as it was before the operation, so the choice cannot be influenced by
        // what the operation wrote.
        std::function<bool(const std::string& slot, int index, const Entry& before)> reaches;
        std::function<bool(const Entry&)> changed;  // holds for every reached entry afterwards
        bool hairBase;
    };
    auto first = [](const std::string&, int i, const Entry&) { return i == 0; };
    auto every = [](const std::string&, int, const Entry&) { return true; };
    // The stay hair has a hairType 2 entry as well, yet the streak operations leave it alone;
    // without the slot test that entry would be expected to change.
    auto streaks = [](const std::string& s, int, const Entry& e) { return s != "stayHair" && e.hairType == 2; };
    // The start colours come from kHairedBody: first entries are red with a blue end in front and
    // behind. That is why cancelling the streak colour must leave red and blue on the streaks,
    // although they had no colour before. The last row reaches nothing, so its null changed
    // function is not called.
    const Case cases[] = {
        {"ChangeHairColor", [](AvatarModel& a) { a.ChangeHairColor(kGreen); }, first,
         [](const Entry& e) { return e.changeColorBool && e.mainColor == kGreen; }, true},
        {"ChangeHairEndColor", [](AvatarModel& a) { a.ChangeHairEndColor(kGreen); }, first,
         [](const Entry& e) { return e.isHair && e.hairEndColor == kGreen; }, true},
        {"ChangeHairLowValue", [](AvatarModel& a) { a.ChangeHairLowValue(0.3f); }, first,
         [](const Entry& e) { return e.isHair && e.hairLowValue == 0.3f; }, true},
        {"ChangeStrangeHairColor", [](AvatarModel& a) { a.ChangeStrangeHairColor(kGreen); }, streaks,
         [](const Entry& e) { return e.changeColorBool && e.mainColor == kGreen && e.hairEndColor == kGreen; }, false},
        {"CancelStrangeHairColor", [](AvatarModel& a) { a.CancelStrangeHairColor(); }, streaks,
         [](const Entry& e) { return e.changeColorBool && e.mainColor == kRed && e.hairEndColor == kBlue; }, false},
        {"ChangeHairSpaceColor", [](AvatarModel& a) { a.ChangeHairSpaceColor(kGreen); }, every,
         [](const Entry& e) { return e.hairSpacColor == kGreen; }, false},
        {"ChangeHairOutLineWidth", [](AvatarModel& a) { a.ChangeHairOutLineWidth(0.02f); }, every,
         [](const Entry& e) { return e.changeOutLineBool && e.outLineWidth == 0.02f; }, false},
        {"ChangeHairOutLineColor", [](AvatarModel& a) { a.ChangeHairOutLineColor(kGreen); }, every,
         [](const Entry& e) { return e.changeOutLineBool && e.outLineColor == kGreen; }, false},
        {"ChangeHairDecorateColor front", [](AvatarModel& a) { a.ChangeHairDecorateColor(1, 2, {0, 1, 0, 1}); },
         [](const std::string& s, int i, const Entry&) { return s == "frontHair" && i == 2; },
         [](const Entry& e) { return e.changeColorBool && e.mainColor == kGreen; }, false},
        {"ChangeHairDecorateColor behind", [](AvatarModel& a) { a.ChangeHairDecorateColor(2, 1, {0, 1, 0, 1}); },
         [](const std::string& s, int i, const Entry&) { return s == "behindHair" && i == 1; },
         [](const Entry& e) { return e.changeColorBool && e.mainColor == kGreen; }, false},
        {"ChangeHairDecorateColor other type", [](AvatarModel& a) { a.ChangeHairDecorateColor(3, 0, {0, 1, 0, 1}); },
         [](const std::string&, int, const Entry&) { return false; }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new pool and a new body, so the changes of one operation cannot leak
        // into the comparison of the next.
        pool = std::make_shared<FakeResources>();
        buildHaired();
        // Going through JSON gives a separate copy. Keeping a pointer to the live description
        // would compare the changed data with itself.
        const auto before = JsonTool::Deserialize<RoleAvatarData>(describe());
        c.run(*avatar);
        const auto& d = *avatar->roleAvatarData;
        for (const char* s : {"frontHair", "behindHair", "stayHair"}) {
            const auto& was = s == std::string("frontHair") ? before->frontHair
                              : s == std::string("behindHair") ? before->behindHair : before->stayHair;
            const auto& now = record(s)->materialsDataList;
            // Stops the test if an operation added or removed entries, because the loop below
            // indexes both lists with the same i.
            ASSERT_EQ(now.size(), was->materialsDataList.size());
            for (size_t i = 0; i < now.size(); ++i) {
                const Entry& old = *was->materialsDataList[i];
                // Comparing the serialized text covers the stored fields together, so a side
                // effect on a field the row does not name also fails.
                if (c.reaches(s, static_cast<int>(i), old))
                    EXPECT_TRUE(c.changed(*now[i])) << s << " " << i;
                else
                    EXPECT_EQ(JsonTool::Serialize(*now[i]), JsonTool::Serialize(old)) << s << " " << i;
            }
        }
        // The hair base is not part of the three slots and has to be checked apart; only the main
        // colour, end colour and low value operations are expected to reach it.
        if (c.hairBase)
            EXPECT_TRUE(c.changed(*d.body->hairBase));
        else
            EXPECT_EQ(JsonTool::Serialize(*d.body->hairBase), JsonTool::Serialize(*before->body->hairBase));
    }
}

TEST_F(HairSurfaceTest, ChangedEntriesShowOnTheWornPiecesAndTheHairBase) {
    buildHaired();
    // The description was checked above; here the same calls must also arrive on the materials.
    avatar->ChangeHairColor(kGreen);
    for (const char* s : {"frontHair", "behindHair", "stayHair"}) EXPECT_EQ(shown(s, 0), kGreen) << s;
    EXPECT_EQ(toBytes(avatar->partMaterial("hair_base", 0)->GetColor("_MainColor")), kGreen);
    // A streak without a colour of its own follows its slot's first entry, main and end colour.
    EXPECT_EQ(shown("frontHair", 1), kGreen);
    // Changing the main colour leaves the end colour alone, so the streak still takes blue from
    // the first entry.
    EXPECT_EQ(shown("frontHair", 1, "_EndColor"), kBlue);
    EXPECT_EQ(shown("behindHair", 2), kGreen);

    // From here the streaks have a colour of their own, used for main and end alike, and stop
    // following the first entry.
    avatar->ChangeStrangeHairColor(kRed);
    EXPECT_EQ(shown("frontHair", 1), kRed);
    EXPECT_EQ(shown("frontHair", 1, "_EndColor"), kRed);
    EXPECT_EQ(shown("frontHair", 0), kGreen);
    EXPECT_EQ(avatar->GetStrangeHairColor(), kRed);

    // Cancelling gives the streaks a copy of the first entry's colours: a later main colour leaves them.
    avatar->CancelStrangeHairColor();
    EXPECT_EQ(shown("frontHair", 1), kGreen);
    EXPECT_EQ(shown("frontHair", 1, "_EndColor"), kBlue);
    // Front entry 0 turns blue while the streak stays green, which tells a stored copy from the
    // following seen at the start of this test.
    avatar->ChangeHairColor(kBlue);
    EXPECT_EQ(shown("frontHair", 0), kBlue);
    EXPECT_EQ(shown("frontHair", 1), kGreen);

    avatar->ChangeHairOutLineWidth(0);
    EXPECT_EQ(mat("behindHair", 1)->GetFloat("_OutlineSize"), 0);
    // A width of 0 could also be the value of a property that was not written. The count of one
    // write shows that zero was really sent to the material.
    EXPECT_EQ(mat("behindHair", 1)->setCount("_OutlineSize"), 1);
    avatar->ChangeHairOutLineColor(kRed);
    // Outline changes reach the stay hair's streak too, unlike the streak colour operations.
    EXPECT_EQ(shown("stayHair", 1, "_OutlineColor"), kRed);
    avatar->ChangeHairSpaceColor(kRed);
    EXPECT_EQ(shown("frontHair", 0, "_SpecColor"), kRed);
    avatar->ChangeHairLowValue(0.4f);
    EXPECT_FLOAT_EQ(mat("stayHair", 0)->GetFloat("_LowValue"), 0.4f);
    // The low value goes to the hair base as well, so that the base does not differ from the hair
    // above it.
    EXPECT_FLOAT_EQ(avatar->partMaterial("hair_base", 0)->GetFloat("_LowValue"), 0.4f);
    avatar->ChangeHairEndColor(kGreen);
    // Checked on the behind hair, whose end colour was blue until now.
    EXPECT_EQ(shown("behindHair", 0, "_EndColor"), kGreen);
}

TEST_F(HairSurfaceTest, NotSetColours) {
    buildHaired();
    // Green is put on first, so a later reading of green shows that a material kept its colour.
    avatar->ChangeHairColor(kGreen);
    // The specular colour alone refuses a colour that is not set: nothing stored, no material touched.
    const std::string before = describe();
    // The write count is taken as well as the text, because writing the same colour again would
    // leave the value unchanged and go unnoticed.
    const int specSets = mat("frontHair", 0)->setCount("_SpecColor");
    avatar->ChangeHairSpaceColor({});
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(mat("frontHair", 0)->setCount("_SpecColor"), specSets);

    // The main colour stores it; the first materials keep what they show, the streaks take it from their base.
    avatar->ChangeHairColor({});
    // Description and material part ways here: the entry stores the unset colour while the
    // material goes on showing green.
    EXPECT_EQ(record("frontHair")->materialsDataList[0]->mainColor, Color32{});
    EXPECT_EQ(avatar->roleAvatarData->body->hairBase->mainColor, Color32{});
    EXPECT_EQ(shown("frontHair", 0), kGreen);
    EXPECT_EQ(toBytes(avatar->partMaterial("hair_base", 0)->GetColor("_MainColor")), kGreen);
    // The streak has no colour of its own and takes the stored value of the first entry, not what
    // that entry's material shows.
    EXPECT_EQ(shown("frontHair", 1), Color32{});
}

TEST_F(HairSurfaceTest, StreakColourToShow) {
    // The rows fix the order of the search: a front streak wins over one behind (green, not red),
    // a streak behind is used when the front has none, and with no streak at all the answer is
    // opaque black. A streak that exists but has no colour gives the unset colour, not black.
    struct Case {
        const char* json;
        Color32 expected;
    } cases[] = {
        {kHairedBody, Color32{}},  // streaks without a colour of their own
        {R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}},
             "frontHair": {"partName": "hair_f", "loadType": "1", "materialsDataList": [{},
                 {"hairType": 2, "mainColor": {"r": 0, "g": 255, "b": 0, "a": 255}}]},
             "behindHair": {"partName": "hair_b", "loadType": "1", "materialsDataList": [
                 {"hairType": 2, "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}}]}})",
         kGreen},
        {R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}},
             "frontHair": {"partName": "hair_f", "loadType": "1", "materialsDataList": [{}]},
             "behindHair": {"partName": "hair_b", "loadType": "1", "materialsDataList": [{},
                 {"hairType": 2, "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}}]}})",
         kRed},
        {R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}},
             "behindHair": {"partName": "hair_b", "loadType": "1", "materialsDataList": [{}]}})",
         Color32{0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new body is built from the row's JSON; slots that it leaves out stay without a record,
        // which the lookup must cope with.
        buildHaired(c.json);
        EXPECT_EQ(avatar->GetStrangeHairColor(), c.expected);
    }
}

TEST_F(HairSurfaceTest, DecorateColourComesInAsFloatsRoundedHalfToEven) {
    // A channel is clamped to 0..1, multiplied by 255 and rounded, with ties going to the even
    // byte: 0.5 gives 127.5 and so 128, 2.5 / 255 gives 2 and not 3, 0.25 gives 63.75 and so 64.
    // The values -0.2 and 1.7 end at 0 and 255.
    struct Case {
        float channel;
        std::uint8_t byte;
    } cases[] = {
        {0.5f / 255, 0}, {1.5f / 255, 2}, {2.5f / 255, 2}, {3.5f / 255, 4}, {0.5f, 128},
        {0.25f, 64},     {-0.2f, 0},      {1.7f, 255},     {1, 255},        {0, 0},
    };
    buildHaired();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        // Type 1 is the front hair and 2 the position of its decorate entry. Blue stays at 1
        // throughout, so a wrong channel order would show in the check of b.
        avatar->ChangeHairDecorateColor(1, 2, {c.channel, 0, 1, 1});
        const Color32 stored = record("frontHair")->materialsDataList[2]->mainColor;
        EXPECT_EQ(stored.r, c.byte);
        EXPECT_EQ(stored.b, 255);
    }
    // Bytes go to the shader as byte / 255.
    avatar->ChangeHairDecorateColor(1, 2, {0.5f, 0, 0, 1});
    // The shader gets the rounded byte, about 0.50196, and not the 0.5 that was passed in. Stored
    // and shown colour therefore agree.
    EXPECT_FLOAT_EQ(mat("frontHair", 2)->GetColor("_MainColor").x, 128 / 255.0f);

    // Positions the slot does not have change nothing.
    const std::string before = describe();
    // The front hair has positions 0 to 2, so 3 is the first one past the end. Type 0 names no
    // hair slot.
    avatar->ChangeHairDecorateColor(1, 3, {0, 1, 0, 1});
    avatar->ChangeHairDecorateColor(1, -1, {0, 1, 0, 1});
    avatar->ChangeHairDecorateColor(0, 0, {0, 1, 0, 1});
    EXPECT_EQ(describe(), before);
}

TEST_F(HairSurfaceTest, StyleStepReachesTheHairShaderMaterialsAndTheHairBase) {
    buildHaired();
    avatar->ChangeHairStyle();
    // These seven are the materials with the hair shader. The two decorate materials have the base
    // shader and are checked after the loop.
    for (auto [slotName, index] : {std::pair{"frontHair", 0}, {"frontHair", 1}, {"behindHair", 0},
                                   {"behindHair", 2}, {"stayHair", 0}, {"stayHair", 1}, {"hair_base", 0}}) {
        SCOPED_TRACE(std::string(slotName) + " " + std::to_string(index));
        auto m = mat(slotName, index);
        EXPECT_EQ(m->GetTextureScale("_BaseMap").x, 2);
        // Only the horizontal tiling comes from the description; the vertical one stays 1.
        EXPECT_EQ(m->GetTextureScale("_BaseMap").y, 1);
        EXPECT_FLOAT_EQ(m->GetFloat("_BaseMapIntensity"), 0.5f);
        EXPECT_EQ(m->GetTextureScale("_SpecMap").x, 3);
        EXPECT_FLOAT_EQ(m->GetFloat("_SpecIntensity"), 0.25f);
        EXPECT_FLOAT_EQ(m->GetFloat("_SpecShininess_h"), 40);
        EXPECT_FLOAT_EQ(m->GetFloat("_SpecShininess_l"), 8);
        // The description supplies x and y; 0.12 and 0 are fixed by the style step.
        EXPECT_EQ(m->GetVector("_SpecLitDir_l"), (engine::Vector4{0.1f, 0.2f, 0.12f, 0}));
        EXPECT_FLOAT_EQ(m->GetFloat("_DiffuseCelPoint"), 0.6f);
        // Here the description supplies x alone, and the other components are fixed.
        EXPECT_EQ(m->GetVector("_DiffuseLitDir"), (engine::Vector4{-0.4f, 0.39f, -1.77f, 0}));
        EXPECT_FLOAT_EQ(m->GetFloat("_DiffuseDepth"), 0.7f);
        // No base map named: the texture stays untouched.
        EXPECT_EQ(m->setCount("_BaseMap"), 0);
    }
    // The depth is one of the values the step writes, so a count of zero shows that the material
    // was passed over.
    EXPECT_EQ(mat("frontHair", 2)->setCount("_DiffuseDepth"), 0);
    EXPECT_EQ(mat("behindHair", 1)->setCount("_DiffuseDepth"), 0);

    // A closed stay hair is left alone.
    avatar->CloseStayHair();
    // Once closed, the piece is no longer reached through its slot, so the material is taken from
    // the list of parts by mesh name. It must be fetched this way to see whether the style step
    // still writes to it.
    auto stay = avatar->AllRoleParts["hair_s"]->GetComponent<engine::SkinnedMeshRenderer>()->materialAt(0);
    const int before = stay->setCount("_DiffuseDepth");
    avatar->ChangeHairStyle();
    EXPECT_EQ(stay->setCount("_DiffuseDepth"), before);
}

TEST_F(HairSurfaceTest, BaseMapComesFromTheCacheOrTheHairTextureBundle) {
    buildHaired();
    // The name is written straight into the description; the next style call reads it from there.
    avatar->roleAvatarData->body->hairbasemap = "wave";
    // Building the body may have made requests already, so the checks count from this point.
    const size_t requests = pool->log.size();
    avatar->ChangeHairStyle(mat("frontHair", 0));
    ASSERT_EQ(pool->log.size(), requests + 1);
    // The log line holds the texture name and then its bundle, which is the name with hair_tex_ in
    // front.
    EXPECT_EQ(pool->log.back(), "tex wave hair_tex_wave");
    // The other values do not wait for the texture.
    EXPECT_FLOAT_EQ(mat("frontHair", 0)->GetFloat("_DiffuseDepth"), 0.7f);
    // The request stays open until the test delivers it, which is what allows the check of the
    // depth before the texture exists.
    pool->deliver("wave");
    EXPECT_EQ(mat("frontHair", 0)->GetTexture("_BaseMap")->name(), "wave");
    avatar->ChangeHairStyle(mat("behindHair", 0));
    // The second material gets the texture without a delivery, so it can only have come from the
    // cache.
    EXPECT_EQ(pool->log.size(), requests + 1) << "cached";
    EXPECT_EQ(mat("behindHair", 0)->GetTexture("_BaseMap")->name(), "wave");

    // A bundle without that texture: an empty texture, cached under the name and on the material.
    pool->missing.insert("none");
    avatar->roleAvatarData->body->hairbasemap = "none";
    avatar->ChangeHairStyle(mat("frontHair", 0));
    pool->deliverAll();
    EXPECT_TRUE(avatar->AllTexture.contains("none"));
    // An assert, because the next line dereferences the slot.
    ASSERT_TRUE(mat("frontHair", 0)->textureSlot("_BaseMap"));
    EXPECT_TRUE(mat("frontHair", 0)->textureSlot("_BaseMap")->emptyDelivered);
}

// A slow base map never replaces one chosen after it.
TEST_F(HairSurfaceTest, LateBaseMapIsCachedButNotPutOn) {
    buildHaired();
    auto m = mat("frontHair", 0);
    avatar->roleAvatarData->body->hairbasemap = "slow";
    avatar->ChangeHairStyle(m);
    avatar->roleAvatarData->body->hairbasemap = "wave";
    avatar->ChangeHairStyle(m);
    // Delivered in reverse order of the requests: "wave" is the current choice when "slow"
    // arrives, so the late texture may go into the cache but not onto the material.
    pool->deliver("wave");
    pool->deliver("slow");
    EXPECT_EQ(m->GetTexture("_BaseMap")->name(), "wave");
    EXPECT_TRUE(avatar->AllTexture.contains("slow"));

    // Also when the newer choice came from the cache.
    avatar->roleAvatarData->body->hairbasemap = "late";
    avatar->ChangeHairStyle(m);
    avatar->roleAvatarData->body->hairbasemap = "wave";
    // "wave" is already cached, so this call puts it on without a request. It must still make the
    // open request for "late" out of date, or the delivery below would replace it.
    avatar->ChangeHairStyle(m);
    pool->deliver("late");
    EXPECT_EQ(m->GetTexture("_BaseMap")->name(), "wave");
}

TEST_F(HairSurfaceTest, PresetKeepsTheDiffuseDepth) {
    buildHaired();
    // The preset values differ from those in kHairedBody, so a field that is not copied keeps its
    // old number and fails. The preset has no base map name yet, which keeps textures out of the
    // first half.
    HairCustomPrefab p;
    p.presetName = "soft";
    p.hairbasemaptilling = 5;
    p.hairBaseMapIntensity = 0.9f;
    p.hairspec_maptilling = 6;
    p.hairspacintensity = 0.8f;
    p.hairSpecShininess_h = 30;
    p.hairSpecShininess_l = 3;
    p.hairSpecLitDir_l_x = 0.7f;
    p.hairSpecLitDir_l_y = 0.6f;
    p.hairDiffuseCelPoint = 0.2f;
    p.hairDiffuseLitDir_x = 0.3f;
    avatar->ChangeHairCustom(p);
    const auto& b = *avatar->roleAvatarData->body;
    EXPECT_EQ(b.hairbasemap, "");
    EXPECT_FLOAT_EQ(b.hairbasemaptilling, 5);
    EXPECT_FLOAT_EQ(b.hairBaseMapIntensity, 0.9f);
    EXPECT_FLOAT_EQ(b.hairspec_maptilling, 6);
    EXPECT_FLOAT_EQ(b.hairspacintensity, 0.8f);
    EXPECT_FLOAT_EQ(b.hairSpecShininess_h, 30);
    EXPECT_FLOAT_EQ(b.hairSpecShininess_l, 3);
    EXPECT_FLOAT_EQ(b.hairSpecLitDir_l_x, 0.7f);
    EXPECT_FLOAT_EQ(b.hairSpecLitDir_l_y, 0.6f);
    EXPECT_FLOAT_EQ(b.hairDiffuseCelPoint, 0.2f);
    EXPECT_FLOAT_EQ(b.hairDiffuseLitDir_x, 0.3f);
    // 0.7 is the body's own value from kHairedBody; the preset must not reset it.
    EXPECT_FLOAT_EQ(b.hairDiffuseDepth, 0.7f);
    // Applied at once to the hair.
    EXPECT_EQ(mat("behindHair", 2)->GetTextureScale("_BaseMap").x, 5);
    // x and y come from the preset, again with the fixed 0.12 and 0.
    EXPECT_EQ(mat("hair_base", 0)->GetVector("_SpecLitDir_l"), (engine::Vector4{0.7f, 0.6f, 0.12f, 0}));
    EXPECT_FLOAT_EQ(mat("stayHair", 1)->GetFloat("_DiffuseDepth"), 0.7f);

    p.hairbasemap = "curl";
    const size_t requests = pool->log.size();
    avatar->ChangeHairCustom(p);
    EXPECT_EQ(avatar->roleAvatarData->body->hairbasemap, "curl");
    // Two materials each in front, behind and stay hair plus the hair base make seven. Nothing is
    // delivered between the calls, so the cache cannot answer any of them.
    EXPECT_EQ(pool->log.size(), requests + 7) << "one request per hair material";
}

TEST_F(HairSurfaceTest, CloseHairLineSwitchesOnlyTheWornHairPieces) {
    buildHaired();
    // Without this shader the switch would have nothing to put on, and the checks below would fail
    // for a misleading reason.
    ASSERT_TRUE(engine::Shader::Find(kNoLine));
    avatar->CloseHairLine();
    EXPECT_EQ(shaderOf("frontHair", 0), kNoLine);
    EXPECT_EQ(shaderOf("frontHair", 1), kNoLine);
    // Decorate materials do not have the hair shader and so keep theirs.
    EXPECT_EQ(shaderOf("frontHair", 2), kBase);
    EXPECT_EQ(shaderOf("behindHair", 2), kNoLine);
    EXPECT_EQ(shaderOf("behindHair", 1), kBase);
    EXPECT_EQ(shaderOf("stayHair", 1), kNoLine);
    // The hair base has the hair shader as well but is not a worn piece, so it is left out of the
    // switch.
    EXPECT_EQ(shaderOf("hair_base", 0), kHair);

    // The style now reaches only the hair base.
    const int frontSets = mat("frontHair", 0)->setCount("_DiffuseDepth");
    const int baseSets = mat("hair_base", 0)->setCount("_DiffuseDepth");
    avatar->ChangeHairStyle();
    EXPECT_EQ(mat("frontHair", 0)->setCount("_DiffuseDepth"), frontSets);
    EXPECT_EQ(mat("hair_base", 0)->setCount("_DiffuseDepth"), baseSets + 1);

    // A second call finds no hair shader on the pieces and changes nothing, so repeating it is
    // harmless.
    avatar->CloseHairLine();
    EXPECT_EQ(shaderOf("frontHair", 0), kNoLine);
    EXPECT_EQ(shaderOf("frontHair", 2), kBase);
}

// A downloaded piece is coloured from its recorded entries and styled where its entries are hair.
TEST_F(HairSurfaceTest, ArrivingPieceTakesStyleAndTheColoursChosenMeanwhile) {
    buildHaired();
    // The new piece is requested but not there yet. Its entries are recorded at once, which is
    // what lets a colour chosen before the delivery reach them.
    avatar->ChangeModule("1", item(R"({"moduleType": "1", "partName": "hair_f9", "loadType": "2",
        "materialsDataList": [{"materialIndex": 0, "isHair": true, "changeColorBool": true},
                              {"materialIndex": 1, "hairType": 3}]})"));
    // Must run before deliverAll, otherwise it would colour a piece that is already worn and the
    // test would prove nothing about waiting.
    avatar->ChangeHairColor(kBlue);
    pool->deliverAll();
    ASSERT_TRUE(inSlot("frontHair", "hair_f9"));
    // The piece arrives without a colour in its JSON, so blue can only come from the recorded
    // change.
    EXPECT_EQ(shown("frontHair", 0), kBlue);
    EXPECT_FLOAT_EQ(mat("frontHair", 0)->GetFloat("_DiffuseDepth"), 0.7f);
    // The second entry is not marked as hair, so the style step passes its material by.
    EXPECT_EQ(mat("frontHair", 1)->setCount("_DiffuseDepth"), 0);
}

}  // namespace
}  // namespace avm::testing
