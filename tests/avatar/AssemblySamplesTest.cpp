// The sample characters: each base body of samples/ dressed in the whole sample wardrobe, read from the bundle
// sources on disk.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Shader.h"
#include "engine/resources/NodeTree.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

namespace fs = std::filesystem;

// The root comes from the AVM_SOURCE_DIR macro, which the build has to define for this file to
// compile.
const fs::path kBundles = fs::path(AVM_SOURCE_DIR) / "samples" / "bundles";

// Reads the whole file into a string, parses it and builds the tree, which the caller then owns.
// The stream is not checked, so a file that cannot be opened reaches the parser as empty text;
// LoadClothes looks for its file first for that reason.
std::unique_ptr<engine::GameObject> readTree(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::NodeTree::read(engine::NodeTree::parse(text.str()));
}

// Answers at once from the bundle sources: "clothes_{path}.r/{name}.tree.json" or "{name}.png"; what is not
// there is answered as the pool answers it.
class SampleWardrobe : public AvatarResources {
public:
    // Full paths of meshes and pictures that were asked for and not found. The tests expect it to
    // be empty after InitRole, so a wrong name in a description shows up as the path that was
    // tried.
    std::vector<std::string> missing;
    // The callback runs before this returns, so no delivery step is needed and the items are on
    // when InitRole comes back. For example, hat1 with path 18_hat1 is read from
    // clothes_18_hat1.r/hat1.tree.json.
    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, Ref<engine::GameObject>)> cb) override {
        const fs::path bundle = kBundles / ("clothes_" + path + ".r");
        const fs::path file = bundle / (name + ".tree.json");
        if (!fs::exists(file)) {
            missing.push_back(file.string());
            // As the pool answers: no such bundle is a failed download, a bundle without the item holds no asset.
            return cb(fs::exists(bundle) ? "clothes_" + path + ".r" : std::string(), {});
        }
        // The tree is stored before it is instantiated, so the wardrobe owns the template and it
        // stays alive through the callback and after it.
        templates_.push_back(readTree(file));
        cb("clothes_" + path + ".r", engine::Instantiate(*templates_.back()));
    }
    // The picture is only looked for, not decoded: a 4x4 texture named after the request stands in
    // for it, so tests can compare names but not pixels. There are three answers: no bundle gives
    // an empty name and no texture, a bundle without the file gives its name and no texture, and
    // otherwise both are given.
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, Ref<engine::Texture>)> cb) override {
        const fs::path bundle = kBundles / ("clothes_" + path + ".r");
        const fs::path file = bundle / (name + ".png");
        if (!fs::exists(file)) missing.push_back(file.string());
        // No such bundle: a failed download, as the pool answers it.
        if (!fs::exists(bundle)) return cb("", {});
        Ref<engine::Texture> t;
        if (fs::exists(file))
            t = engine::Engine::current().assets().add(std::make_unique<engine::Texture2D>(4, 4, name));
        cb("clothes_" + path + ".r", t);
    }
    void unloadBd(const std::string&) override {}

private:
    // Holds the trees by pointer, so growing the vector does not move a tree that was handed to
    // Instantiate.
    std::vector<std::unique_ptr<engine::GameObject>> templates_;
};

// Both bodies wear this same text, and the numbers and part names asserted in the test come from
// it. Load type 2 sends an item to the wardrobe, unlike type 1, which is looked up among the
// body's own meshes.
const char* kWardrobe = R"({
  "avatarModuleBlendShapes": {"Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "blendShapeSliderValue": 30, "interval": -13}},
  "body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
           "eye": {"materialIndex": 2, "textureName": "pupil1"}, "eyeHighLight": {"materialIndex": 5, "textureName": "highlight1"},
           "eyebrow": {"materialIndex": 4, "textureName": "brow1"},
           "topEyelash": "lashT1", "belowEyelash": "lashB1", "topEyeShadow": "shadowT1", "belowEyeShadow": "shadowB1",
           "blusher": "rouge1", "mouth": "lip1", "headTattooTextureName1": "tattoo1", "gloveName": "glove1",
           "boobTubeTopName": "bra1", "safetyPantsName": "trunks1", "headSize": -30, "moduleBlendShapes": ["Eye1"]},
  "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2"},
  "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"},
  "stayHair": {"moduleType": "3", "partName": "hair_s1", "loadType": "2"},
  "jacket": {"moduleType": "13", "partName": "jacket1", "loadType": "2"},
  "trousers": {"moduleType": "14", "partName": "pants1", "loadType": "2"},
  "stockings": {"moduleType": "16", "partName": "sock1", "loadType": "2"},
  "foot": {"moduleType": "17", "partName": "shoe1", "loadType": "2", "loadJsonData": "1"},
  "wears": {"HeadWear": {"moduleType": "18", "partName": "hat1", "loadType": "2"},
            "FaceWear": {"moduleType": "21", "partName": "glasses1", "loadType": "2"},
            "FrontWear": {"moduleType": "22", "partName": "scarf1", "loadType": "2"},
            "BehindWear": {"moduleType": "23", "partName": "wings1", "loadType": "2"}}
})";

// Adds nothing to AvatarTest but a suite name. The tests fill bodyObject and avatar themselves
// instead of calling build(), which lets inSlot, shown, headMat and bodyMat work on the sample
// bodies too.
class AssemblySamplesTest : public AvatarTest {};

TEST_F(AssemblySamplesTest, EachSampleBodyWearsTheWholeSampleWardrobe) {
    for (const auto& [gender, folder, name] : {std::tuple{kMale, "model_boy.r", "boy"}, {kFemale, "model_girl.r", "girl"}}) {
        SCOPED_TRACE(name);
        auto bodyTemplate = readTree(kBundles / folder / (std::string(name) + ".tree.json"));
        bodyObject = engine::Instantiate(*bodyTemplate);
        auto wardrobe = std::make_shared<SampleWardrobe>();
        avatar = bodyObject->AddComponent<AvatarModel>();
        // The resources have to be in place before InitRole, because assembly asks for items while
        // it runs.
        avatar->setResources(wardrobe);
        avatar->InitRole(bodyObject, description(kWardrobe), gender);

        EXPECT_TRUE(wardrobe->missing.empty()) << ::testing::PrintToString(wardrobe->missing);
        // Index 102 is read further down, and that takes at least 103 shapes.
        EXPECT_GE(avatar->headSkinnedMeshRenderer->blendShapeCount(), 103);
        for (const auto& [slotName, part] :
             std::vector<std::pair<std::string, std::string>>{{"frontHair", "hair_f1"}, {"behindHair", "hair_b1"},
                                                              {"stayHair", "hair_s1"}, {"jacket", "jacket1"},
                                                              {"trousers", "pants1"}, {"stockings", "sock1"},
                                                              {"foot", "shoe1"}, {"HeadWear", "hat1"},
                                                              {"FaceWear", "glasses1"}, {"FrontWear", "scarf1"},
                                                              {"BehindWear", "wings1"}})
            EXPECT_TRUE(inSlot(slotName, part)) << slotName;
        EXPECT_FALSE(shown("body_foot"));  // stockings hide the bare feet
        // Only presence is checked for the head maps. The three body maps after them are compared
        // by name, which works because the wardrobe names each texture after its request.
        for (const char* property : {"_EyeLashMapT", "_EyeLashMapB", "_EyeShadowMapT", "_EyeShadowMapB", "_RougeMap",
                                     "_LipMap", "_TatooMap1"})
            EXPECT_TRUE(headMat()->GetTexture(property)) << property;
        EXPECT_EQ(bodyMat()->GetTexture("_GloveMap")->name(), "glove1");
        EXPECT_EQ(bodyMat()->GetTexture("_BraMap")->name(), "bra1");
        EXPECT_EQ(bodyMat()->GetTexture("_TrunksMap")->name(), "trunks1");
        // A positive slider drives its own index, so shape 20 gets 30 and the interval of -13
        // plays no part. AssemblyTest has the negative case.
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(20), 30);
        EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(102), 30);
        // A headSize of -30 takes 0.15 off the scale, while 28 in AssemblyTest adds 0.28, so
        // shrinking goes at half the rate of growing.
        EXPECT_FLOAT_EQ(avatar->HeadBone->localScale().x, 0.85f);
        // The body's and one per item; the female body also loads the second stockings variant.
        EXPECT_EQ(avatar->AllAnimators.size(), gender == kFemale ? 13u : 12u);
        // Reading the live description back and writing it again must give the same text, which
        // catches a field that changes or gets lost on the way through.
        auto again = JsonTool::Deserialize<RoleAvatarData>(describe());
        EXPECT_EQ(JsonTool::Serialize(*again), describe());
    }
}

// The sample hair pieces carry the hair shader: they take the body's style and the hair colours, and lose
// their inner line for the final pictures while the hair base keeps it.
TEST_F(AssemblySamplesTest, SampleHairTakesStyleAndColourAndDropsItsInnerLineForThePictures) {
    // Materials hold colours as fractions of 255, so this green reads back as x 0 and y 1.
    const Color32 green{0, 255, 0, 255};
    for (const auto& [gender, folder, name] : {std::tuple{kMale, "model_boy.r", "boy"}, {kFemale, "model_girl.r", "girl"}}) {
        SCOPED_TRACE(name);
        auto bodyTemplate = readTree(kBundles / folder / (std::string(name) + ".tree.json"));
        bodyObject = engine::Instantiate(*bodyTemplate);
        auto wardrobe = std::make_shared<SampleWardrobe>();
        avatar = bodyObject->AddComponent<AvatarModel>();
        avatar->setResources(wardrobe);
        // The depth of 0.7 and the tiling of 2 stand on the body alone, so a hair material that
        // shows 0.7 below has taken it from there. The material lists have 3, 2 and 1 entries.
        avatar->InitRole(bodyObject, description(R"({
          "body": {"hairBase": {"changeColorBool": true}, "bodySkin": {"materialIndex": 0},
                   "headSkin": {"materialIndex": 1}, "hairDiffuseDepth": 0.7, "hairbasemaptilling": 2},
          "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2", "materialsDataList": [
              {"materialIndex": 0, "isHair": true, "changeColorBool": true}, {"materialIndex": 1, "isHair": true, "hairType": 2},
              {"materialIndex": 2}]},
          "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2", "materialsDataList": [
              {"materialIndex": 0, "changeColorBool": true}, {"materialIndex": 1}]},
          "stayHair": {"moduleType": "3", "partName": "hair_s1", "loadType": "2", "materialsDataList": [
              {"materialIndex": 0, "changeColorBool": true}]}})"),
                         gender);
        // An assertion, not an expectation, since the checks below reach into the materials of the
        // loaded pieces. It leaves the whole test, so the other gender is then not tried.
        ASSERT_TRUE(wardrobe->missing.empty()) << ::testing::PrintToString(wardrobe->missing);
        // Material count of each hair piece; the loops ask partMaterial for each index below it.
        const std::pair<const char*, int> hair[] = {{"frontHair", 3}, {"behindHair", 2}, {"stayHair", 1}};
        // The style reaches all six materials, including those whose entries have neither isHair
        // nor changeColorBool.
        for (const auto& [slotName, count] : hair)
            for (int i = 0; i < count; ++i)
                EXPECT_FLOAT_EQ(avatar->partMaterial(slotName, i)->GetFloat("_DiffuseDepth"), 0.7f) << slotName << i;

        avatar->ChangeHairColor(green);
        for (const auto& [slotName, count] : hair)
            EXPECT_FLOAT_EQ(avatar->partMaterial(slotName, 0)->GetColor("_MainColor").y, 1) << slotName;
        // This entry has hairType 2 and no changeColorBool, yet it takes the new colour as well.
        EXPECT_FLOAT_EQ(avatar->partMaterial("frontHair", 1)->GetColor("_MainColor").x, 0) << "the streak follows";
        EXPECT_FLOAT_EQ(avatar->partMaterial("hair_base", 0)->GetColor("_MainColor").x, 0);

        // Only the map and its tiling are set. The tiling of 4 replaces the body's 2, while the
        // depth stays at 0.7, so a field left alone in the preset does not overwrite the style.
        HairCustomPrefab preset;
        preset.hairbasemap = "raoluan";
        preset.hairbasemaptilling = 4;
        avatar->ChangeHairCustom(preset);
        EXPECT_EQ(avatar->partMaterial("behindHair", 1)->GetTexture("_BaseMap")->name(), "raoluan");
        EXPECT_FLOAT_EQ(avatar->partMaterial("hair_base", 0)->GetTextureScale("_BaseMap").x, 4);
        EXPECT_FLOAT_EQ(avatar->partMaterial("stayHair", 0)->GetFloat("_DiffuseDepth"), 0.7f);

        avatar->CloseHairLine();
        for (const auto& [slotName, count] : hair)
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(avatar->partMaterial(slotName, i)->shader()->name(), "Tashader/HairNoInnerLine") << slotName << i;
        EXPECT_EQ(avatar->partMaterial("hair_base", 0)->shader()->name(), "Tashader/Hair");
    }
}

}  // namespace
}  // namespace avm::testing
