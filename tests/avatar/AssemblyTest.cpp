/*
 * Runs whole assemblies of AvatarModel on bodies built in code and checks them at two moments:
 * right after build(), when requests are only queued, and after deliverAll(), when the items have
 * arrived. The first moment shows what is asked of the pool and what is set without waiting, the
 * second what is worn and what the live description holds. Further tests cover bare feet, the
 * bones and colliders made at binding, descriptions that stop assembly, and wears that come in
 * pairs. Two logs are in play: pool->log lists requests, while plain log holds the messages
 * reported.
 */
#include "tests/avatar/AvatarFixture.h"

#include <gmock/gmock.h>

#include "engine/input/BoxCollider.h"

namespace avm::testing {
namespace {

class AssemblyTest : public AvatarTest {};

// Every module type of a description on one body: what shows, what is asked of the pool, what the live
// description holds afterwards.
TEST_F(AssemblyTest, FullDescriptionAssemblesOnEachBody) {
    for (const std::string gender : {kMale, kFemale}) {
        SCOPED_TRACE(gender);
        // A fresh pool for each gender keeps the first body's requests out of the second one's
        // log. It has to be made before build(), which hands it to the model.
        pool = std::make_shared<FakeResources>();
        // Several entries clash on purpose. Unlisted has a blend shape entry but is not named in
        // moduleBlendShapes, so shape 31 stays at 0; Missing is named there without an entry and
        // does not stop assembly.
        build(gender, R"({
          "avatarModuleBlendShapes": {
            "Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "blendShapeSliderValue": -40, "interval": -13},
            "Nose2": {"blendShapeName": "Nose2", "blendShapeIndex": 30, "blendShapeSliderValue": 55},
            "Unlisted": {"blendShapeName": "Unlisted", "blendShapeIndex": 31, "blendShapeSliderValue": 9}},
          "body": {
            "hairBase": {"materialIndex": 0}, "bodySkin": {"materialIndex": 0, "mainColor": {"r": 200, "g": 150, "b": 100, "a": 255}},
            "headSkin": {"materialIndex": 1},
            "eye": {"materialIndex": 2, "textureName": "eye1"}, "eyebrow": {"materialIndex": 3, "textureName": "brow1"},
            "topEyelash": "lashT", "belowEyelash": "lashB", "eyelashColor": {"r": 1, "g": 2, "b": 3, "a": 255},
            "topEyeShadow": "", "blusher": "rouge1", "blusherColor": {"r": 255, "g": 0, "b": 0, "a": 255},
            "mouth": "lip1", "headTattooTextureName1": "tat1", "headTattooTextureName1X": 0.5, "headTattooTextureName1Y": 0,
            "gloveName": "glove1", "boobTubeTopName": "bra_user", "safetyPantsName": "",
            "headSize": 28, "moduleBlendShapes": ["Eye1", "Nose2", "Missing"]},
          "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2",
                        "materialsDataList": [{"isHair": true, "changeColorBool": true, "mainColor": {"r": 9, "g": 9, "b": 9, "a": 255}}]},
          "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"},
          "dress": {"moduleType": "15", "partName": "dress1", "loadType": "2"},
          "jacket": {"moduleType": "13", "partName": "jacket1", "loadType": "2"},
          "foot": {"moduleType": "17", "partName": "shoe1", "loadType": "2", "loadJsonData": "1"},
          "wears": {"HeadWear2": {"moduleType": "18", "partName": "hat1", "loadType": "2"},
                    "FaceWear": {"moduleType": "21", "partName": "glasses1", "loadType": "2"},
                    "FaceWear2": {"moduleType": "21", "partName": "glasses1", "loadType": "2"}}
        })");
        // The dress wins over the jacket; the lone second head wear moves up; a second face wear equal to the
        // first is dropped.
        EXPECT_THAT(pool->log, ::testing::IsSupersetOf({"mesh dress1 15_dress1", "mesh shoe1 17_shoe1",
                                                        "mesh hair_f1 1_hair_f1", "mesh hat1 18_hat1",
                                                        "mesh glasses1 21_glasses1", "tex lashT 5_lashT",
                                                        "tex rouge1 11_rouge1", "tex glove1 24_glove1",
                                                        "tex bra_user 25_bra_user", "tex eye1 9_eye1"}));
        // The superset check above says nothing about extra requests, so the whole log is
        // searched: the jacket under a dress is not even asked for.
        for (const auto& line : pool->log) EXPECT_EQ(line.find("jacket1"), std::string::npos) << line;
        // The wears table is tidied during assembly itself, so these checks hold before any
        // delivery.
        auto& wears = *avatar->roleAvatarData->wears;
        EXPECT_TRUE(wears.contains("HeadWear"));
        EXPECT_FALSE(wears.contains("HeadWear2"));
        EXPECT_FALSE(wears.contains("FaceWear2"));

        // Set at once, before anything arrives.
        EXPECT_EQ(headMat()->GetFloat("_UseEyeShadowT"), 0);
        // Colour bytes are divided by 255, so a red of 1 arrives as 1/255.
        EXPECT_EQ(headMat()->GetColor("_EyeLashColor").x, 1 / 255.0f);
        EXPECT_EQ(headMat()->GetColor("_RougeColor").x, 1.0f);
        EXPECT_EQ(headMat()->GetTextureOffset("_TatooMap1").x, 0);  // X without Y is not applied
        // A negative slider moves to another shape: index 20 with interval -13 gives 7, which gets
        // the size of -40, that is 40, while shape 20 stays at 0.
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(20), 0);
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(7), 40);
        // Nose2 is positive and has no interval, so its 55 goes straight to its own index.
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(30), 55);
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(31), 0);
        // A headSize of 28 grows the head by 28 hundredths, from 1 to 1.28.
        EXPECT_FLOAT_EQ(avatar->HeadBone->localScale().x, 1.28f);
        // The bodySkin colour is carried over to the separate foot mesh as well, so bare feet
        // match the skin.
        EXPECT_FLOAT_EQ(avatar->RoleParts["body_foot"]->GetComponent<engine::SkinnedMeshRenderer>()
                            ->materialAt(0)->GetColor("_MainColor").x, 200 / 255.0f);

        pool->deliverAll();
        // The slot key has three s, unlike the dress field of the description.
        EXPECT_TRUE(inSlot("dresss", "dress1"));
        EXPECT_TRUE(inSlot("frontHair", "hair_f1"));
        EXPECT_TRUE(inSlot("behindHair", "hair_b1"));
        EXPECT_TRUE(inSlot("foot", "shoe1"));
        EXPECT_TRUE(inSlot("HeadWear", "hat1"));
        EXPECT_TRUE(inSlot("FaceWear", "glasses1"));
        EXPECT_FALSE(avatar->RoleParts.contains("jacket"));
        // A shoe leaves the bare feet active; it is the stockings in the sample wardrobe that hide
        // them.
        EXPECT_TRUE(shown("body_foot"));
        // Downloaded hair and head wear hang on the head frame, front hair keeps its colour.
        EXPECT_EQ(avatar->AllRoleParts["hair_f1"]->transform().parent()->parent(), avatar->HeadBone.get());
        // makeItem puts the mesh under a root of its own, hence the two steps up to the head
        // frame.
        EXPECT_EQ(avatar->AllRoleParts["hat1"]->transform().parent()->parent(), avatar->HeadBone.get());
        EXPECT_EQ(avatar->AllRoleParts["hair_f1"]->GetComponent<engine::SkinnedMeshRenderer>()->materialAt(0)
                      ->GetColor("_MainColor").x, 9 / 255.0f);
        EXPECT_TRUE(headMat()->GetTexture("_EyeLashMapT"));
        EXPECT_EQ(headMat()->GetFloat("_UseRouge"), 1);
        EXPECT_TRUE(bodyMat()->GetTexture("_GloveMap"));
        EXPECT_EQ(bodyMat()->GetFloat("_UseGlove"), 1);
        // The user's own inner top stays under a dress; without an inner bottom name the dress hides it.
        EXPECT_EQ(bodyMat()->GetFloat("_UseBra"), 1);
        EXPECT_EQ(bodyMat()->GetTexture("_BraMap")->name(), "bra_user");
        EXPECT_EQ(bodyMat()->GetFloat("_UseTrunks"), 0);

        // The description keeps what was asked for, not what is shown: the slider is still -40
        // although shape 7 holds 40, and the jacket is still listed although it was not loaded.
        auto again = JsonTool::Deserialize<RoleAvatarData>(describe());
        EXPECT_EQ(JsonTool::Serialize(*again), describe());
        EXPECT_FLOAT_EQ(again->avatarModuleBlendShapes.at("Eye1").blendShapeSliderValue, -40);
        EXPECT_EQ(again->dress->partName, "dress1");
        EXPECT_EQ(again->jacket->partName, "jacket1");  // kept under the dress
        EXPECT_FLOAT_EQ(again->body->headSize, 28);
    }
}

// Only the female body has a body_foot_2 mesh, so there it must be present but hidden, while on
// the male body it must not be registered at all. shown() is false in both cases, which is why the
// male check looks in AllRoleParts.
TEST_F(AssemblyTest, BareFeetFollowTheGenderWhenNoShoeOrStockings) {
    build(kFemale);
    EXPECT_TRUE(shown("body_foot"));
    EXPECT_FALSE(shown("body_foot_2"));
    build(kMale);
    EXPECT_TRUE(shown("body_foot"));
    EXPECT_FALSE(avatar->AllRoleParts.contains("body_foot_2"));
}

TEST_F(AssemblyTest, BindingMakesHeadFramesEyeParentAndColliders) {
    build(kFemale);
    auto head = bodyObject->transform().Find("Root_M/Spine1_M/Chest_M/Neck_M/Head_M");
    EXPECT_EQ(avatar->HeadBone->parent(), head.get());
    EXPECT_EQ(avatar->HeadBone->gameObject().name(), "headEndBone");
    // The frame was made at the origin and kept its world place.
    EXPECT_FLOAT_EQ(avatar->HeadBone->position().y, 0);
    // makeBody sets Head_M at height 1.6 and leaves the bones above it in the chain at zero, so a
    // frame that stays at world height 0 needs a local y of -1.6.
    EXPECT_FLOAT_EQ(avatar->HeadBone->localPosition().y, -1.6f);
    EXPECT_FLOAT_EQ(avatar->EyesBone->localPosition().y, 0);
    // makeBody creates Eye_L directly under Head_M; finding it here shows that binding moved it
    // under the new eye frame.
    EXPECT_TRUE(avatar->EyesBone->Find("Eye_L"));
    EXPECT_TRUE(avatar->PropMountPoint && avatar->PropMountPoint2);
    auto c = avatar->RoleParts["body_head"]->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->center().y, 1.75f);
    // kBareBody has no wears, so the empty table was made by a completed assembly. The next test
    // relies on its absence when assembly stops early.
    EXPECT_TRUE(avatar->roleAvatarData->wears && avatar->roleAvatarData->wears->empty());
}

// A malformed description stops assembly at the missing piece; what came before stays applied.
TEST_F(AssemblyTest, MissingPiecesStopAtTheirStepAndAreReported) {
    // partsRegistered tells whether the body's meshes are expected in RoleParts by the time
    // assembly stops.
    struct Case {
        const char* json;
        const char* logged;
        bool partsRegistered;
    };
    // The first two cases fail before the parts are registered, the third at the jacket
    // afterwards. Its front hair is valid and is there to show that the step following the failure
    // is not reached.
    const Case cases[] = {
        {R"({})", "the description has no body", false},
        {R"({"body": {"hairBase": {}, "headSkin": {}}})", "no bodySkin", false},
        {R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {}},
             "jacket": {"moduleType": "13", "partName": "not_in_body", "loadType": "1"},
             "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2"}})",
         "no mesh not_in_body", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Both logs start empty for each case, so a message or request from an earlier case cannot
        // satisfy or spoil the checks.
        log.clear();
        pool = std::make_shared<FakeResources>();
        build(kFemale, c.json);
        EXPECT_TRUE(log.contains("AvatarModel: assembly stopped"));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_EQ(avatar->RoleParts.contains("body_head"), c.partsRegistered);
        // The later steps did not run: no hair asked for, no wears table made, no blink, no colliders.
        for (const auto& line : pool->log) EXPECT_EQ(line.find("hair_f1"), std::string::npos) << line;
        EXPECT_FALSE(avatar->roleAvatarData->wears);
        EXPECT_FALSE(avatar->IsInvoking("Blink"));
        // The contains test comes first because indexing RoleParts for a body that was not
        // registered would give nothing to call GetComponent on.
        EXPECT_FALSE(avatar->RoleParts.contains("body") && avatar->RoleParts["body"]->GetComponent<engine::BoxCollider>());
    }
    // Outside assembly the same item only fails its own put-on.
    build(kFemale);
    // Cleared after build(), so what follows sees only the messages of ChangeModule.
    log.clear();
    avatar->ChangeModule("13", item(R"({"moduleType": "13", "partName": "not_in_body", "loadType": "1"})"));
    EXPECT_TRUE(log.contains("no mesh not_in_body"));
    EXPECT_FALSE(log.contains("assembly stopped"));
    // Blink was scheduled by the completed assembly and outlives the failed item.
    EXPECT_TRUE(avatar->IsInvoking("Blink"));
}

TEST_F(AssemblyTest, WearFamiliesOfTwoKeepBothWhenTheyDiffer) {
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}},
        "wears": {"HeadWear": {"moduleType": "18", "partName": "a", "loadType": "2"},
                  "HeadWear2": {"moduleType": "18", "partName": "b", "loadType": "2"}}})");
    // The second item is asked for first.
    std::vector<std::string> meshes;
    // Only mesh lines are kept, so other kinds of request cannot disturb the order being compared.
    for (const auto& line : pool->log)
        if (line.starts_with("mesh ")) meshes.push_back(line);
    EXPECT_EQ(meshes, (std::vector<std::string>{"mesh b 18_b", "mesh a 18_a"}));
    // Answers go out in request order, so b arrives before a, and each must still land in its own
    // slot.
    pool->deliverAll();
    EXPECT_TRUE(inSlot("HeadWear", "a"));
    EXPECT_TRUE(inSlot("HeadWear2", "b"));
}

}  // namespace
}  // namespace avm::testing
