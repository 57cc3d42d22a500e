// The avatar model end to end: the resource pool downloads the sample characters from the sample server in
// this process; each base body is assembled from a description that uses every module type, then dressed
// item by item. What the character shows is read from the engine's state dump; what it records, from the live
// description.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/LogCapture.h"
#include "foundation/pool/versionInfoData.h"
#include "tests/e2e/AvatarSession.h"

namespace avm::e2e {
namespace {

// The colours differ from one another, so a value that lands in the wrong slot fails its check.
// The same constants go into the description through colour() and into the expected material
// values through shader(). kBlush and kTattoo have alpha below 255, so those two checks also
// notice an alpha that is dropped.
const Color32 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kSkin{250, 220, 200, 255}, kEye{60, 120, 200, 255},
    kBrow{80, 50, 30, 255}, kLash{20, 10, 5, 255}, kShadow{120, 60, 160, 255}, kBlush{240, 120, 130, 200},
    kLip{200, 30, 60, 255}, kTattoo{10, 10, 10, 128}, kGlove{30, 30, 30, 255}, kBra{200, 200, 255, 255},
    kTrunks{255, 200, 200, 255}, kPurple{100, 0, 100, 255}, kGreen{0, 160, 0, 255}, kTan{190, 150, 120, 255},
    kPlum{120, 20, 60, 255};

// The result is spliced between the raw string pieces of the descriptions, so it has to be a
// complete JSON value with no comma around it. kBlush, for example, becomes
// {"r":240,"g":120,"b":130,"a":200}.
std::string colour(Color32 c) {
    return "{\"r\":" + std::to_string(c.r) + ",\"g\":" + std::to_string(c.g) + ",\"b\":" + std::to_string(c.b) +
           ",\"a\":" + std::to_string(c.a) + "}";
}

// Every module type: hair pieces, garments (a dress over a jacket and trousers), stockings and shoes, the
// eight make-up and feature textures, the hair base map, inner wear and glove, and wears of every family
// (the front wear only in its second slot).
std::string fullDescription(const std::string& foot) {
    // The foot argument stands right after its key, so it must be a whole JSON object. Some
    // entries are there for their edge cases: "Missing" is listed in moduleBlendShapes without a
    // shape of that name, Nose2 is defined but not listed, FrontWear2 comes without a FrontWear,
    // and loadJsonData holds JSON escaped inside a string. Changing a number here means changing
    // the expected values in the tests that build from it.
    return R"({
  "avatarModuleBlendShapes": {
    "Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "blendShapeSliderValue": 30, "interval": -13},
    "Jaw1": {"blendShapeName": "Jaw1", "blendShapeIndex": 35, "blendShapeSliderValue": 60, "interval": 0},
    "Nose2": {"blendShapeName": "Nose2", "blendShapeIndex": 30, "blendShapeSliderValue": 25, "interval": 0}},
  "body": {
    "moduleType": "0",
    "hairBase": {"materialIndex": 0, "changeColorBool": true, "isHair": true},
    "bodySkin": {"materialIndex": 0, "changeColorBool": true, "mainColor": )" + colour(kSkin) + R"(},
    "headSkin": {"materialIndex": 1, "changeColorBool": true, "mainColor": )" + colour(kSkin) + R"(},
    "eye": {"materialIndex": 2, "textureName": "pupil1", "mainColor": )" + colour(kEye) + R"(},
    "eyeHighLight": {"materialIndex": 5, "textureName": "highlight1"},
    "eyebrow": {"materialIndex": 4, "textureName": "brow1", "mainColor": )" + colour(kBrow) + R"(},
    "topEyelash": "lashT1", "belowEyelash": "lashB1", "eyelashColor": )" + colour(kLash) + R"(,
    "topEyeShadow": "shadowT1", "belowEyeShadow": "shadowB1", "eyeShadowColor": )" + colour(kShadow) + R"(,
    "blusher": "rouge1", "blusherColor": )" + colour(kBlush) + R"(,
    "mouth": "lip1", "mouthColor": )" + colour(kLip) + R"(,
    "headTattooTextureName1": "tattoo1", "headTattooTexture1Color": )" + colour(kTattoo) + R"(,
    "headTattooTextureName1X": 0.25, "headTattooTextureName1Y": 0.5,
    "gloveName": "glove1", "gloveColor": )" + colour(kGlove) + R"(,
    "boobTubeTopName": "bra1", "boobTubeTopColor": )" + colour(kBra) + R"(,
    "safetyPantsName": "trunks1", "safetyPantsColor": )" + colour(kTrunks) + R"(,
    "hairbasemap": "raoluan", "hairbasemaptilling": 2, "eyeWhiteSize": 0.4, "headSize": -30, "changeModelPaintingStyleBool2": true,
    "moduleBlendShapes": ["Eye1", "Jaw1", "Missing"]},
  "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2", "materialsDataList": [
    {"materialIndex": 0, "changeColorBool": true, "mainColor": )" + colour(kRed) + R"(, "isHair": true,
     "hairType": 0, "hairEndColor": )" + colour(kBlue) + R"(, "hairLowValue": 0.3}]},
  "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"},
  "stayHair": {"moduleType": "3", "partName": "hair_s1", "loadType": "2", "materialsDataList": [
    {"materialIndex": 0, "changeColorBool": true, "mainColor": )" + colour(kRed) + R"(, "isHair": true,
     "hairEndColor": )" + colour(kBlue) + R"(, "hairLowValue": 0.3}]},
  "jacket": {"moduleType": "13", "partName": "jacket1", "loadType": "2",
             "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":40}"},
  "trousers": {"moduleType": "14", "partName": "pants1", "loadType": "2"},
  "dress": {"moduleType": "15", "partName": "dress1", "loadType": "2", "materialsDataList": [
    {"materialIndex": 0, "changeColorBool": true, "mainColor": )" + colour(kPurple) + R"(}]},
  "stockings": {"moduleType": "16", "partName": "sock1", "loadType": "2"},
  "foot": )" + foot + R"(,
  "wears": {
    "HeadWear": {"moduleType": "18", "partName": "hat1", "loadType": "2",
                 "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":50}"},
    "HeadWear2": {"moduleType": "18", "partName": "hat2", "loadType": "2"},
    "FaceWear": {"moduleType": "21", "partName": "glasses1", "loadType": "2"},
    "FrontWear2": {"moduleType": "22", "partName": "scarf1", "loadType": "2"},
    "BehindWear": {"moduleType": "23", "partName": "wings1", "loadType": "2",
                   "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":50}"}},
  "setEmojis": {"3": [{"blendShapeName": null, "blendShapeIndex": 46, "blendShapeSliderValue": 40, "interval": 0}]}
})";
}

// Holds what differs between the two sample bodies, so that one test can run its steps on both and
// take the differing expectations from here.
struct Body {
    const char* model;
    const char* gender;
    const char* foot;                // the shoe of the description
    const char* shoe;                // its part name
    const char* stockings;           // the stockings variant that the shoe asks for
    // With a shoe on, these meshes are expected to exist but stay hidden. They are still expected
    // to take the skin colour.
    std::set<std::string> bareFeet;  // the bare-foot meshes of the body
    // The head frame's offset from the reference frame (x, y, z) for head sizes -30 and 28.
    Json headOffsetMinus30, headOffset28;
};

// The partName inside the foot JSON and the shoe field must agree, because one is loaded and the
// other is looked up in the dump. The shoe's loadJsonData goes with the stockings variant: "1"
// with sock1, "2" with sock1_2. The failure test takes entry 0, so the order matters there.
const Body kBodies[] = {
    {"boy", kMale, R"({"moduleType": "17", "partName": "shoe1", "loadType": "2", "loadJsonData": "1"})", "shoe1",
     "sock1", {"body_foot"}, {0, 0.2475f, -0.0045f}, {0, -0.4450768f, 0.0034636f}},
    {"girl", kFemale, R"({"moduleType": "17", "partName": "heels1", "loadType": "2", "loadJsonData": "2"})",
     "heels1", "sock1_2", {"body_foot", "body_foot_2"}, {0, 0.2385f, -0.0096f}, {0, -0.4452f, 0.01792f}},
};

// The text must be readable as module data, since the result is dereferenced without a check. A
// shared pointer is returned because the tests keep it and later compare it with the one in the
// live description, which tells the very same object from an equal copy.
ModuleData item(const std::string& json) {
    auto d = JsonTool::Deserialize<AvatarModuleData>(json);
    return std::make_shared<AvatarModuleData>(std::move(*d));
}

// The sample server is asked for a bundle by the MD5 of its name, not by the name itself. Counting
// requests and injecting faults both go through this function, so they address the same path.
std::string stored(const std::string& bundle) { return "/" + versionInfoData::str2MD5(bundle); }

// The server and the folder last for one whole test, while the module sessions are made per body
// by start(). Whatever must not carry over from one body to the next therefore has to be reset or
// separated in start().
class AvatarDressingTest : public ::testing::Test {
protected:
    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;

    // The count covers the time since the last start(), which clears the server's request record.
    size_t fetches(const std::string& bundle) { return server->count(stored(bundle)); }
    // A module session of its own for each body, past its start-up.
    std::unique_ptr<StartupSession> start(const Body& b) {
        // A folder named after the model keeps files stored for one body from serving the other,
        // which would upset the exact download counts expected for both.
        fs::create_directories(folder.path() / b.model);
        server->clearRequests();
        auto run = std::make_unique<StartupSession>(server, folder.path() / b.model);
        // This is EXPECT and not ASSERT because a fatal gtest assertion needs a function returning
        // void. A start-up that times out is reported, and the test carries on with the session.
        EXPECT_TRUE(run->pumpUntil([&] { return run->has("0000"); }));
        return run;
    }
    // The head frame's offset from the unscaled reference frame beside it, as the dump shows them.
    static Json headOffset(const Dump& d) {
        // Subtracting the two positions axis by axis leaves just the shift caused by the head
        // size. Both objects must be in the dump: for a missing one Dump::object gives an empty
        // object, and at() then throws.
        const Json a = d.object("headEndBone").at("position"), b = d.object("headEndBone2").at("position");
        Json out = Json::array();
        for (int i = 0; i < 3; ++i) out.push_back(a[i].get<float>() - b[i].get<float>());
        return out;
    }
    static void expectNear(const Json& actual, const Json& expected, const char* what) {
        // The size check has to be fatal, since the loop indexes both arrays by the expected
        // length. It leaves this helper only, and the calling test goes on. The tolerance of 1e-4
        // absorbs the float rounding of the subtraction in headOffset().
        ASSERT_EQ(actual.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i].get<float>(), expected[i].get<float>(), 1e-4) << what << "[" << i << "]";
    }
};

TEST_F(AvatarDressingTest, EachSampleBodyShowsAndRecordsEveryModuleTypeOfItsDescription) {
    for (const Body& b : kBodies) {
        SCOPED_TRACE(b.model);
        auto run = start(b);
        // The session keeps a reference to *run, so run has to be declared first and thereby
        // destroyed last.
        AvatarSession av(*run);
        AvatarModel& model = av.build(b.model, b.gender, fullDescription(b.foot));
        const bool female = std::string(b.gender) == kFemale;

        {
            Dump d(av.body());
            // The comparison is with the exact set, so an unexpected extra mesh fails as surely as
            // a missing one.
            std::set<std::string> shown = {"body", "body_head", "body_nail", "hair_base", "trunks_local",
                                           "dress1", b.stockings, b.shoe, "hair_f1", "hair_b1", "hair_s1",
                                           "hat1", "hat2", "glasses1", "scarf1", "wings1"};
            EXPECT_EQ(d.visibleMeshes(), shown);
            // visible() is false for an absent object as well, so has() is needed to show that the
            // foot is there and merely hidden.
            for (const auto& foot : b.bareFeet) EXPECT_TRUE(d.has(foot) && !d.visible(foot)) << foot;
            EXPECT_FALSE(d.has("jacket1")) << "the dress wins: jacket and trousers are not even loaded";
            EXPECT_FALSE(d.has("pants1"));
            for (const char* head : {"hair_f1", "hair_b1", "hair_s1", "hat1", "hat2", "glasses1"}) {
                EXPECT_TRUE(d.under(head, "headEndBone")) << head;
                // The Animator sits on the item's root, named after the part with "(Item)(Clone)"
                // added, while under() looks at the mesh object with the plain part name. The
                // default is the opposite of the expected value, so a missing Animator fails
                // instead of passing unnoticed; the next loop does the same the other way round.
                EXPECT_EQ(d.component(std::string(head) + "(Item)(Clone)", "Animator").value("enabled", true), false)
                    << head << " follows the head, not its own animator";
            }
            for (const char* moving : {"scarf1", "wings1", "dress1", "sock1"}) {
                EXPECT_FALSE(d.under(moving, "headEndBone")) << moving;
                // The item is called sock1 for both bodies, even where the mesh shown is sock1_2.
                EXPECT_EQ(d.component(std::string(moving) + "(Item)(Clone)", "Animator").value("enabled", false), true)
                    << moving;
            }

            // These values come with changeModelPaintingStyleBool2 being true. The standard style,
            // checked at the end of the next test, gives the head a _ShadowSize of -0.31 and a
            // _RimBlend of 12.95 instead.
            const Json painted = {{"_ShadowSize", number(-0.1f)}, {"_RimBlend", number(0.07f)},
                                  {"_ShadowColor", shader({255, 255, 255, 255})}};
            Json head = {{"_MainColor", shader(kSkin)},
                         {"_EyeLashMapT", texture("lashT1")},
                         {"_EyeLashMapB", texture("lashB1")},
                         {"_EyeLashColor", shader(kLash)},
                         {"_EyeShadowMapT", texture("shadowT1")},
                         {"_UseEyeShadowT", number(1)},
                         {"_EyeShadowMapB", texture("shadowB1")},
                         {"_EyeShadowColor", shader(kShadow)},
                         {"_RougeMap", texture("rouge1")},
                         {"_UseRouge", number(1)},
                         {"_RougeColor", shader(kBlush)},
                         {"_LipMap", texture("lip1")},
                         {"_LipColor", shader(kLip)},
                         {"_TatooMap1", {{"texture", "tattoo1"}, {"offset", {0.25, 0.5}}}},
                         {"_TatooColor1", shader(kTattoo)}};
            head.update(painted);
            expectProperties(d.properties("body_head", 1), head, "head material");
            // The description names material 2 alone for the eye, yet materials 2 and 3 both take
            // the pupil texture and colour. The eyeWhiteSize of 0.4 is looked for as
            // _DiffuseCelMid on the left eye.
            expectProperties(d.properties("body_head", 2), {{"_BaseMap", texture("pupil1")}, {"_MainColor", shader(kEye)},
                                                            {"_DiffuseCelMid", number(0.4f)}}, "left eye");
            expectProperties(d.properties("body_head", 3), {{"_BaseMap", texture("pupil1")}, {"_MainColor", shader(kEye)}},
                             "right eye");
            expectProperties(d.properties("body_head", 4), {{"_BaseMap", texture("brow1")}, {"_MainColor", shader(kBrow)}},
                             "eyebrow");
            expectProperties(d.properties("body_head", 5), {{"_BaseMap", texture("highlight1")}}, "highlight");
            // Kept apart from the inner wear and glove values because the bare-foot meshes share
            // this part and are checked against it alone.
            const Json bodyPainted = {{"_ShadowSize", number(-0.16f)}, {"_RimSize", number(0.41f)},
                                      {"_MainColor", shader(kSkin)}};
            Json bodySkin = {{"_GloveMap", texture("glove1")}, {"_UseGlove", number(1)},
                             {"_GloveColor", shader(kGlove)},  {"_BraMap", texture("bra1")},
                             {"_UseBra", number(1)},           {"_BraColor", shader(kBra)},
                             {"_TrunksMap", texture("trunks1")}, {"_UseTrunks", number(1)},
                             {"_TrunksColor", shader(kTrunks)}};
            bodySkin.update(bodyPainted);
            expectProperties(d.properties("body", 0), bodySkin, "body material");
            for (const auto& foot : b.bareFeet) expectProperties(d.properties(foot, 0), bodyPainted, foot);
            expectProperties(d.properties("dress1", 0), {{"_MainColor", shader(kPurple)}}, "dress");
            // The description gives hair_base no colours, so finding the front hair's red, blue
            // and 0.3 on it shows that they were passed on.
            const Json hair = {{"_MainColor", shader(kRed)}, {"_EndColor", shader(kBlue)}, {"_LowValue", number(0.3f)}};
            for (const char* h : {"hair_f1", "hair_base", "hair_s1"}) expectProperties(d.properties(h, 0), hair, h);
            // A tilling of 2 is expected as scale (2, 1): it applies to the first axis and leaves
            // the second at 1.
            for (const char* h : {"hair_f1", "hair_base", "hair_s1"})
                expectProperties(d.properties(h, 0), {{"_BaseMap", {{"texture", "raoluan"}, {"scale", {2, 1}}}}},
                                 std::string(h) + ": the hair base map");

            // Eye1 and Jaw1 put their slider values on their own indices, 20 and 35. Head size -30
            // appears as its magnitude, 30, on index 102; a positive size uses 101 instead. Nose2
            // would be index 30 but is not listed for the body, and "Missing" has no shape, so
            // neither adds an entry.
            EXPECT_EQ(d.blendShapes("body_head"), Json({{"20", 30}, {"35", 60}, {"102", 30}}));
            EXPECT_EQ(d.blendShapes("hair_base"), Json({{"1", 30}}));
            // The head size also shapes the boy's body mesh, on index 1 for a negative size,
            // whereas the girl's body has no weight set.
            EXPECT_EQ(d.blendShapes("body"), female ? Json::object() : Json({{"1", 30}}));
            EXPECT_EQ(d.blendShapes("hat1"), Json({{"0", 50}}));
            EXPECT_EQ(d.blendShapes("wings1"), Json::object()) << "behind wear takes no shape fix";
            // A negative size counts half a percent per step, so -30 gives 1 - 0.15 = 0.85. A
            // positive size counts a full percent, so 28 gives 1.28 in the next test.
            expectNear(d.object("headEndBone").at("scale"), {0.85f, 0.85f, 0.85f}, "head scale");
            expectNear(headOffset(d), b.headOffsetMinus30, "head offset");
        }
        {
            const auto live = Json::parse(av.describe());
            // Reading the description and writing it again must give the identical text, which
            // shows that no field is lost or altered on the way.
            EXPECT_EQ(JsonTool::Serialize(*JsonTool::Deserialize<RoleAvatarData>(av.describe())), av.describe());
            std::set<std::string> wears;
            for (auto it = live["wears"].begin(); it != live["wears"].end(); ++it) wears.insert(it.key());
            // The description filled FrontWear2 alone; the live one has the scarf under FrontWear,
            // moved up into the empty first slot.
            EXPECT_EQ(wears, (std::set<std::string>{"HeadWear", "HeadWear2", "FaceWear", "FrontWear", "BehindWear"}));
            EXPECT_EQ(live["wears"]["FrontWear"]["partName"], "scarf1");
            // Jacket and trousers were not loaded, but they stay recorded beneath the dress, so
            // that they can return when the dress goes.
            for (const char* garment : {"dress", "jacket", "trousers"}) EXPECT_TRUE(live[garment].is_object()) << garment;
            EXPECT_EQ(live["body"]["hairBase"]["mainColor"], Json::parse(colour(kRed))) << "the base hair follows the front";
            EXPECT_EQ(live["setEmojis"]["3"][0]["blendShapeIndex"], 46);
            EXPECT_EQ(live["body"]["hairbasemap"], "raoluan");
        }
        // The number in a bundle name is the module type, for instance 15 for the dress and 12 for
        // the lips. One request each shows that nothing is downloaded twice while the character is
        // built.
        for (const char* item : {"clothes_1_hair_f1.r", "clothes_15_dress1.r", "clothes_18_hat2.r", "clothes_12_lip1.r"})
            EXPECT_EQ(fetches(item), 1u) << item;
        EXPECT_EQ(fetches("clothes_13_jacket1.r"), 0u);

        // Nothing shows for the codes without an operation.
        {
            // No frame runs between the two dumps, so an animation cannot account for a difference
            // and the whole state can be compared. The request count also catches a load that was
            // started but has not shown anything yet.
            const Json before = Dump(av.body()).json();
            const std::string described = av.describe();
            const size_t requests = av.resources().requests.size();
            model.ChangeModule("20", item(R"({"moduleType": "20", "partName": "x", "loadType": "2"})"));
            model.ChangeModule("27", item(R"({"moduleType": "27", "partName": "raoluan", "loadType": "2"})"));
            EXPECT_EQ(Dump(av.body()).json(), before);
            EXPECT_EQ(av.describe(), described);
            EXPECT_EQ(av.resources().requests.size(), requests);
        }
    }
}

// The sections run on one character and build on each other: the colours, lips and head size set
// in one are still in force in later ones, and the rebuild near the end compares the sum of them.
// Moving or removing a section changes what the following ones may expect.
TEST_F(AvatarDressingTest, DressingItemByItemThroughTheServerShowsAndRecordsEachChangeAndTheResultRebuilds) {
    for (const Body& b : kBodies) {
        SCOPED_TRACE(b.model);
        auto run = start(b);
        AvatarSession av(*run);
        AvatarModel& model = av.build(b.model, b.gender, fullDescription(b.foot));
        const bool female = std::string(b.gender) == kFemale;

        // ---- garment clash: trousers replace the dress, a jacket joins them, the dress comes back and goes ----
        const auto pants = item(R"({"moduleType": "14", "partName": "pants1", "loadType": "2"})");
        // This pointer is used for two changes and compared by identity in the description, so it
        // must stay the same object throughout the section. The green goes to material 1, which is
        // where the jacket is checked.
        const auto jacket = item(R"({"moduleType": "13", "partName": "jacket1", "loadType": "2",
            "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":40}", "materialsDataList": [
            {"materialIndex": 1, "changeColorBool": true, "mainColor": )" + colour(kGreen) + R"(}]})");
        const auto dress = item(R"({"moduleType": "15", "partName": "dress1", "loadType": "2", "materialsDataList": [
            {"materialIndex": 0, "changeColorBool": true, "mainColor": )" + colour(kPurple) + R"(}]})");
        // The dress kept the trousers from being loaded during the build, so this is their first
        // download and settle() has to run before the dump is taken.
        model.ChangeModule("14", pants);
        av.settle();
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("pants1"));
            EXPECT_FALSE(d.visible("dress1"));
            EXPECT_FALSE(d.has("jacket1"));
            expectProperties(d.properties("body", 0), {{"_BraMap", texture("bra1")}, {"_UseBra", number(1)}},
                             "the user's inner top, not the default, where the dress was");
            EXPECT_TRUE(model.roleAvatarData->dress == nullptr);
            EXPECT_EQ(model.roleAvatarData->trousers, pants);
        }
        model.ChangeModule("13", jacket);
        av.settle();
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("jacket1") && d.visible("pants1") && !d.visible("dress1"));
            EXPECT_EQ(d.blendShapes("jacket1"), Json({{"0", 40}}));
            expectProperties(d.properties("jacket1", 1), {{"_MainColor", shader(kGreen)}}, "jacket");
            EXPECT_EQ(model.roleAvatarData->jacket, jacket);
        }
        // By now dress, trousers and jacket have all been loaded once. The two changes that follow
        // are checked without settle(), since running frames would hide a garment that comes back
        // late.
        const size_t requestsBefore = av.resources().requests.size();
        model.ChangeModule("15", dress);  // registered: shown at once
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("dress1"));
            EXPECT_FALSE(d.visible("jacket1") || d.visible("pants1"));
            EXPECT_EQ(model.roleAvatarData->jacket, jacket) << "the dress keeps jacket and trousers described";
            EXPECT_EQ(model.roleAvatarData->trousers, pants);
        }
        // Choosing the jacket alone brings the trousers back too, because they stayed described
        // while the dress was on.
        model.ChangeModule("13", jacket);
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("jacket1") && d.visible("pants1") && !d.visible("dress1"));
            EXPECT_TRUE(model.roleAvatarData->dress == nullptr);
        }
        EXPECT_EQ(av.resources().requests.size(), requestsBefore) << "worn items come back without a request";

        // ---- two-item wear slot: choosing the second hat again swaps the two; closing the first moves it up ----
        const auto hat2 = item(R"({"moduleType": "18", "partName": "hat2", "loadType": "2"})");
        model.ChangeModule("18", hat2);
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("hat1") && d.visible("hat2")) << "both hats stay on";
            // hat2 was in the second slot already, so choosing it moves it to the first and pushes
            // hat1 to the second. Both RoleParts and the description have to follow, or a later
            // close would remove the wrong hat.
            EXPECT_EQ(model.RoleParts.at("HeadWear")->name(), "hat2");
            EXPECT_EQ(model.RoleParts.at("HeadWear2")->name(), "hat1");
            EXPECT_EQ(model.roleAvatarData->wears->at("HeadWear")->partName, "hat2");
            EXPECT_EQ(model.roleAvatarData->wears->at("HeadWear2")->partName, "hat1");
        }
        // Slot 1 holds hat2 after the swap. Closing it moves hat1 up, so HeadWear2 disappears from
        // the description and no gap is left in front of a worn hat.
        model.CloseHeadWear(1);
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("hat1"));
            EXPECT_FALSE(d.visible("hat2"));
            EXPECT_EQ(model.RoleParts.at("HeadWear")->name(), "hat1");
            EXPECT_EQ(model.roleAvatarData->wears->count("HeadWear2"), 0u);
            EXPECT_EQ(model.roleAvatarData->wears->at("HeadWear")->partName, "hat1");
        }

        // ---- hair part: a new front hair without colours keeps the old ones, its streak follows the base ----
        model.ChangeModule("1", item(R"({"moduleType": "1", "partName": "hair_f2", "loadType": "2", "materialsDataList": [
            {"materialIndex": 0, "changeColorBool": true, "isHair": true, "hairType": 0},
            {"materialIndex": 1, "isHair": true, "hairType": 2}]})"));
        av.settle();
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("hair_f2") && d.under("hair_f2", "headEndBone"));
            EXPECT_FALSE(d.visible("hair_f1"));
            const Json hair = {{"_MainColor", shader(kRed)}, {"_EndColor", shader(kBlue)}};
            expectProperties(d.properties("hair_f2", 0), hair, "new front hair");
            expectProperties(d.properties("hair_f2", 1), hair, "its streak");
            // The chosen item carried no colours, so red and blue here mean that the inherited
            // ones were written into the description and not just onto the material. Without that,
            // a rebuild from the description would lose them.
            const auto& first = model.roleAvatarData->frontHair->materialsDataList.at(0);
            EXPECT_EQ(model.roleAvatarData->frontHair->partName, "hair_f2");
            EXPECT_EQ(first->mainColor, kRed);
            EXPECT_EQ(first->hairEndColor, kBlue);
        }
        EXPECT_EQ(fetches("clothes_1_hair_f2.r"), 1u);
        // A download overtaken by a later choice: the first front hair comes back at once and the second, still
        // on its way, is dropped when it arrives.
        const std::string colourless = R"("materialsDataList": [{"materialIndex": 0, "changeColorBool": true, "isHair": true}])";
        model.ChangeModule("1", item(R"({"moduleType": "1", "partName": "hair_f3", "loadType": "2", )" + colourless + "}"));
        // No frame may run between these two calls: hair_f3 has to be still on its way when
        // hair_f1, loaded since the build, is chosen.
        model.ChangeModule("1", item(R"({"moduleType": "1", "partName": "hair_f1", "loadType": "2", )" + colourless + "}"));
        // Both requests count as pending, so this waits for hair_f3 to arrive as well. Checking
        // earlier would pass without ever meeting the late arrival.
        av.settle();
        {
            Dump d(av.body());
            EXPECT_TRUE(d.visible("hair_f1"));
            EXPECT_FALSE(d.visible("hair_f2") || d.visible("hair_f3"));
            EXPECT_EQ(model.roleAvatarData->frontHair->partName, "hair_f1");
            EXPECT_EQ(model.RoleParts.at("frontHair")->name(), "hair_f1");
        }
        // One request proves that hair_f3 really was downloaded and then dropped, not skipped from
        // the start.
        EXPECT_EQ(fetches("clothes_1_hair_f3.r"), 1u);
        // A stay hair chosen anew without colours of its own takes the front hair's.
        model.CloseStayHair();
        EXPECT_FALSE(Dump(av.body()).visible("hair_s1"));
        model.ChangeModule("3", item(R"({"moduleType": "3", "partName": "hair_s1", "loadType": "2", "materialsDataList": [
            {"materialIndex": 0, "changeColorBool": true, "isHair": true}]})"));
        // properties() returns a reference into the Dump. The temporary lives until the end of
        // this full expression, so it may be passed on directly but must not be kept in a
        // reference for later. The mesh was loaded during the build, which is why no settle() is
        // needed.
        expectProperties(Dump(av.body()).properties("hair_s1", 0),
                         {{"_MainColor", shader(kRed)}, {"_EndColor", shader(kBlue)}, {"_LowValue", number(0.3f)}},
                         "stay hair");
        EXPECT_EQ(model.roleAvatarData->stayHair->materialsDataList.at(0)->mainColor, kRed);

        // ---- a colour: the skin ----
        model.ChangeFeatureColor(kTan);
        {
            Dump d(av.body());
            expectProperties(d.properties("body", 0), {{"_MainColor", shader(kTan)}}, "body");
            expectProperties(d.properties("body_head", 1), {{"_MainColor", shader(kTan)}}, "head");
            // The feet are checked here although they are hidden, since the later comparison of
            // looks covers visible meshes alone.
            for (const auto& foot : b.bareFeet) expectProperties(d.properties(foot, 0), {{"_MainColor", shader(kTan)}}, foot);
            EXPECT_EQ(model.roleAvatarData->body->bodySkin->mainColor, kTan);
            EXPECT_EQ(model.roleAvatarData->body->headSkin->mainColor, kTan);
        }

        // ---- make-up texture: a new lip colour and texture from the server, then the first lips from the cache ----
        model.ChangeModule("12", item(R"({"moduleType": "12", "partName": "lip2", "materialsDataList": [
            {"textureName": "lip2", "mainColor": )" + colour(kPlum) + R"(}]})"));
        av.settle();
        {
            Dump d(av.body());
            expectProperties(d.properties("body_head", 1), {{"_LipMap", texture("lip2")}, {"_LipColor", shader(kPlum)}},
                             "lips");
            EXPECT_EQ(model.roleAvatarData->body->mouth, "lip2");
            EXPECT_EQ(model.roleAvatarData->body->mouthColor, kPlum);
        }
        const size_t beforeCached = av.resources().requests.size();
        model.ChangeModule("12", item(R"({"moduleType": "12", "materialsDataList": [{"textureName": "lip1"}]})"));
        // The lip1 texture was loaded during the build, so it is applied at once and without a
        // request. The item names no colour, and the plum set with lip2 stays.
        EXPECT_EQ(av.resources().requests.size(), beforeCached);
        expectProperties(Dump(av.body()).properties("body_head", 1),
                         {{"_LipMap", texture("lip1")}, {"_LipColor", shader(kPlum)}}, "cached lips keep the colour");
        EXPECT_EQ(model.roleAvatarData->body->mouth, "lip1");

        // ---- face shape with a paired index, and head size ----
        model.ChangeBlendShape("Eye1", -40, -13);
        model.SetHeadSize(28);
        {
            Dump d(av.body());
            // Eye1 at -40 with interval -13 moves to index 20 - 13 = 7 with weight 40, and index
            // 20 must be cleared. Head size 28 likewise moves from index 102 to 101. The exact
            // comparison would show a weight left behind on the old index.
            EXPECT_EQ(d.blendShapes("body_head"), Json({{"7", 40}, {"35", 60}, {"101", 28}}));
            EXPECT_EQ(d.blendShapes("hair_base"), Json({{"0", 28}}));
            EXPECT_EQ(d.blendShapes("body"), female ? Json::object() : Json({{"0", 28}}));
            expectNear(d.object("headEndBone").at("scale"), {1.28f, 1.28f, 1.28f}, "head scale");
            expectNear(headOffset(d), b.headOffset28, "head offset");
            EXPECT_EQ(model.roleAvatarData->avatarModuleBlendShapes.at("Eye1").blendShapeSliderValue, -40);
            EXPECT_EQ(model.roleAvatarData->avatarModuleBlendShapes.at("Eye1").interval, -13);
            EXPECT_EQ(model.roleAvatarData->body->headSize, 28);
        }

        // ---- the description sent back builds the same look on a fresh body ----
        {
            const std::string returned = av.describe();
            EXPECT_EQ(JsonTool::Serialize(*JsonTool::Deserialize<RoleAvatarData>(returned)), returned);
            // The second character shares the running session and its resource pool, but it counts
            // its requests in a CountingResources of its own.
            AvatarSession again(*run);
            again.build(b.model, b.gender, returned);
            // Both stop blinking so that their eyes are open when compared.
            model.CloseBlink();
            again.model().CloseBlink();
            // These frames let a blink that is already running finish after both characters were
            // told to stop.
            run->frames(20);
            Dump first(av.body()), rebuilt(again.body());
            const Json was = first.look(), now = rebuilt.look();
            // The loop below walks the keys of the first look only, so a mesh that exists just on
            // the rebuilt body is caught by this size check.
            EXPECT_EQ(now.size(), was.size());
            for (auto it = was.begin(); it != was.end(); ++it)
                EXPECT_EQ(now.value(it.key(), Json()), it.value()) << it.key();
            EXPECT_EQ(again.describe(), returned);
            engine::Destroy(engine::Ref<engine::Object>(again.body()));
            run->frames(1);
        }

        // ---- painting style: the standard look ----
        model.ChangeStyle2(false);
        {
            Dump d(av.body());
            expectProperties(d.properties("body_head", 1),
                             {{"_RimBlend", number(12.95f)}, {"_ShadowColor", shader({255, 236, 230, 255})},
                              {"_ShadowSize", number(-0.31f)}}, "standard head");
            expectProperties(d.properties("body", 0), {{"_RimBlend", number(2.95f)}, {"_ShadowSize", number(-0.31f)}},
                             "standard body");
            // The standard style gives _ShadowColor to the head but not to the body.
            // expectProperties ignores unlisted properties, so its absence needs a check of its
            // own.
            EXPECT_FALSE(d.properties("body", 0).contains("_ShadowColor"));
            EXPECT_FALSE(model.roleAvatarData->body->changeModelPaintingStyleBool2);
        }
        EXPECT_EQ(av.resources().pending, 0);
    }
}

TEST_F(AvatarDressingTest, AGarmentWhoseBundleTheServerFailsLeavesTheCharacterAsItWasUntilItIsServed) {
    const Body& b = kBodies[0];
    auto run = start(b);
    AvatarSession av(*run);
    AvatarModel& model = av.build(b.model, b.gender, fullDescription(b.foot));
    // The jacket from the build is described but was kept from loading by the dress. Its pointer
    // is kept to show that a failed change leaves the recorded item in place.
    const auto described = model.roleAvatarData->jacket;
    const auto jacket = item(R"({"moduleType": "13", "partName": "jacket1", "loadType": "2", "materialsDataList": [
        {"materialIndex": 1, "changeColorBool": true, "mainColor": )" + colour(kGreen) + R"(}]})");

    for (auto fault : {avm::tools::Fault::Status500, avm::tools::Fault::ShortBody}) {
        SCOPED_TRACE(static_cast<int>(fault));
        server->injectFault(stored("clothes_13_jacket1.r"), fault);
        model.ChangeModule("13", jacket);
        // settle() expects no request to be pending, so a failed download has to be answered
        // through the callback too; one that stayed silent would fail here.
        av.settle();
        Dump d(av.body());
        EXPECT_TRUE(d.visible("dress1"));
        EXPECT_FALSE(d.has("jacket1"));
        EXPECT_TRUE(model.roleAvatarData->dress != nullptr) << "the dress stays described";
        EXPECT_EQ(model.roleAvatarData->jacket, described);
        // Clearing inside the loop leaves each round with its own fault alone and lets the final
        // attempt reach a working server.
        server->clearFaults();
    }
    // At least one request per fault shows that the first failure was not remembered in place of
    // asking again. The lower bound leaves room for retries.
    EXPECT_GE(fetches("clothes_13_jacket1.r"), 2u);

    // The same item object that failed twice is chosen again, so a lasting mark from the failures
    // on the item or its bundle would show here. The dress leaves the description only now that
    // the jacket has arrived.
    model.ChangeModule("13", jacket);
    av.settle();
    Dump d(av.body());
    EXPECT_TRUE(d.visible("jacket1"));
    EXPECT_FALSE(d.visible("dress1"));
    expectProperties(d.properties("jacket1", 1), {{"_MainColor", shader(kGreen)}}, "jacket");
    EXPECT_EQ(model.roleAvatarData->jacket, jacket);
    EXPECT_TRUE(model.roleAvatarData->dress == nullptr);
}

}  // namespace
}  // namespace avm::e2e
