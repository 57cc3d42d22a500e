// The shaded pictures of the dressed sample character: the finished edit's screenshot against a small reference
// picture, and what each kind of edit must change in the picture (and where).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "avatar/AvatarModel.h"
#include "avatar/PropModuleData.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/core/Transform.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlPictureRenderer.h"
#include "foundation/common/JsonTool.h"
#include "tests/avatar_editor/EditorSession.h"
#include "tests/avatar_editor/PictureRegions.h"

namespace avm::editor_testing {
namespace {

// The size that every shot and reference is compared at. A taller or wider photo must first be
// reduced to it, because difference() walks the first picture and reads the second at the same
// coordinates.
constexpr int kW = 270, kH = 480;
const fs::path kReferences = fs::path(AVM_SOURCE_DIR) / "tests" / "avatar_editor" / "reference";

// Box ends are exclusive, so this covers pixels 0..269 across and 0..479 up, which is 388,800
// channel values in a mean difference.
const Box kAll{0, 0, kW, kH};

// Averages each channel over the box and drops the fraction, so 127.9 becomes 127. The box must
// hold at least one pixel and lie within the picture: unlike difference(), there is no fallback
// for an empty one.
engine::Color32 mean(const engine::Texture2D& t, Box box) {
    double r = 0, g = 0, b = 0;
    long n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x, ++n) {
            auto p = t.getPixel(x, y);
            r += p.r, g += p.g, b += p.b;
        }
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

class RenderedCharacterTest : public EditorTest {
protected:
    // A failed assertion in SetUp keeps the test body from running, so without the renderer a test
    // fails with this message instead of with picture differences.
    void SetUp() override {
        ASSERT_TRUE(engine::GlPictureRenderer::available()) << "this machine has Mesa's EGL: scripts/setup installs it";
    }
    // Brings the editor to the state the picture tests start from. The picture mode is a service
    // of the engine, so it can be set only after startEditor(), and it is set before the character
    // is built.
    void ready() {
        startEditor();
        director()->gameObject().engine().service<engine::PictureSettings>().mode = engine::PictureMode::Shaded;
        setUp(setUpRecord("20"));
        ASSERT_TRUE(waitReady());
        session().advance(1.0);
    }
    AvatarModel& model() { return *director()->avatarModel; }
    // The screenshot's framing of the female body, at the reference size.
    std::unique_ptr<engine::Texture2D> shoot() {
        // The camera is placed anew for each shot, so an edit that moved it cannot account for a
        // difference. around() projects through the camera's current pose, so boxes match a
        // picture only once shoot() has run. The half turn makes the camera look back from +z,
        // which puts points with positive x in the left half of the picture.
        auto& camera = *director()->mainCamera;
        camera.transform().setPosition({0, 1.42f, 4.25f});
        camera.transform().setEulerAngles({5, -180, 0});
        return engine::ScreenCapture::capture(camera, kW, kH);
    }
    Box around(engine::Vector3 centre, float halfWidth, float halfHeight) {
        return editor_testing::around(*director()->mainCamera, centre, halfWidth, halfHeight, kW, kH);
    }
    // World boxes: the head spans y 1.5 to 2.1 and x -0.3 to 0.3. The chest is only 0.16 wide and
    // 0.2 high, so its mean colour comes from the clothing and not from the arms or the
    // background.
    Box head() { return around({0, 1.8f, 0}, 0.3f, 0.3f); }
    Box chest() { return around({0, 1.3f, 0}, 0.08f, 0.1f); }
    // Takes the first renderer of that name that is active in the hierarchy, so a hidden object of
    // the same name is passed over. The result is empty when none matches, and callers test it
    // before use.
    engine::Ref<engine::Material> material(const std::string& object, int index = 0) {
        for (auto& r : engine::FindObjectsOfType<engine::SkinnedMeshRenderer>())
            if (r->gameObject().name() == object && r->gameObject().activeInHierarchy()) return r->materialAt(index);
        return {};
    }
};

TEST_F(RenderedCharacterTest, TheFinishedEditsPhotoShowsTheDressedCharacterAsTheReferenceDoes) {
    ready();
    session().command("FinishPanel:{}");
    // The photo is sent some time after the command, so frames and time must pass before the
    // message is looked for. Exactly one message may have arrived by then.
    session().frames(2);
    session().advance(1.6);
    const auto sent = session().withId("1251");
    ASSERT_EQ(sent.size(), 1u);
    const std::string png = readFile(dataOf(sent[0]).at("rolePhotoUrl").get<std::string>());
    auto photo = engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    // Whole-number block sizes: a photo 1080 wide gives blocks of 4 pixels, and a remainder at the
    // right or top edge is dropped. The photo must be at least kW by kH, or a block would hold no
    // pixels and the averages below would divide by zero.
    ASSERT_TRUE(photo);
    // Reduced to the reference size by averaging blocks of pixels.
    const int bx = photo->width() / kW, by = photo->height() / kH;
    engine::Texture2D small(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < by; ++j)
                for (int i = 0; i < bx; ++i) {
                    auto p = photo->getPixel(x * bx + i, y * by + j);
                    r += p.r, g += p.g, b += p.b;
                }
            const int n = bx * by;
            small.setPixel(x, y, {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255});
        }
    const fs::path reference = kReferences / "finished-edit.png";
    // Setting the variable to any value rewrites the reference from this run, after which the
    // comparison below reads back what was just written. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before readFile() opens it.
    if (std::getenv("AVM_UPDATE_REFERENCES")) {
        auto bytes = engine::encodePng(small);
        std::ofstream(reference, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string expected = readFile(reference);
    auto want = engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(expected.data()), expected.size()));
    ASSERT_TRUE(want) << reference;
    // The mean runs over the whole picture, so it reacts to broad changes. A patch of 27 by 48
    // pixels, 1% of the area, that is off by the full 255 adds only 2.55 and stays under the
    // limit.
    EXPECT_LT(difference(small, *want, kAll), 3.0);
}

TEST_F(RenderedCharacterTest, EachEditChangesThePictureWhereItShould) {
    ready();
    auto before = shoot();
    // A pixel near the bottom left corner stands for the background. The chest must differ from it
    // by more than 40 in red and blue together, otherwise the differences below could come from an
    // empty scene.
    const engine::Color32 background = before->getPixel(2, 2);
    const auto onBody = mean(*before, chest());
    EXPECT_GT(std::abs(onBody.b - background.b) + std::abs(onBody.r - background.r), 40) << "the character is in the picture";

    // One edit and how far it may reach. Edits with headOnly set must leave each pixel outside the
    // head's box untouched; the others only have to change the picture somewhere.
    struct Row {
        const char* edit;
        std::function<void()> apply;
        bool headOnly;
    };
    auto item = [](const char* json) { return std::make_shared<AvatarModuleData>(*JsonTool::Deserialize<AvatarModuleData>(json)); };
    const Row rows[] = {
        {"a blend shape weight", [&] { director()->avatarModel->headSkinnedMeshRenderer->SetBlendShapeWeight(50, 100); }, true},
        {"the head size", [&] { model().SetHeadSize(60); }, false},
        {"the painting style", [&] { model().ChangeHeadStyle(true); model().ChangeBodyStyle(true); }, false},
        {"the hair colour", [&] {
             // Tries three material slots on each of four hair pieces and skips those that yield
             // no material, so the row does not depend on how many a piece has.
             for (const char* hair : {"hair_base", "hair_f1", "hair_b1", "hair_s1"})
                 for (int i = 0; i < 3; ++i)
                     if (auto m = material(hair, i)) m->SetColor("_MainColor", {0.2f, 0.8f, 0.25f, 1});
         }, false},
        // The sample description's hair records carry the materials these operations recolour.
        {"ChangeHairColor", [&] { model().ChangeHairColor({40, 200, 60, 255}); }, false},
        {"a decorate colour of the front hair", [&] { model().ChangeHairDecorateColor(1, 1, {0.1f, 0.2f, 1, 1}); }, false},
        {"the hair's inner line off", [&] { model().CloseHairLine(); }, false},
        {"the hair's specular colour", [&] { model().ChangeHairSpaceColor({40, 200, 60, 255}); }, false},
        {"the outline width", [&] { model().ChangeHairOutLineWidth(6); if (auto m = material("jacket1")) m->SetFloat("_OutlineSize", 6); }, false},
        {"another jacket", [&] { model().ChangeModule("13", item(R"({"moduleType": "13", "partName": "jacket2", "loadType": "2"})")); }, false},
    };
    // Edits are not undone: each row is measured against a shot taken just before it, so it starts
    // from the result of the rows above. Half a second passes after each edit, giving it time to
    // take effect before the second shot.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        auto from = shoot();
        row.apply();
        session().advance(0.5);
        auto to = shoot();
        // Over 388,800 channel values, a mean above 0.01 means a total change of more than 3,888
        // levels. For the head-only edit a single changed value is enough.
        EXPECT_GT(difference(*from, *to, kAll), row.headOnly ? 0.0 : 0.01);
        if (row.headOnly) {
            // An exact zero also requires the rest of the character to be drawn identically across
            // the half second between the shots, so any idle movement outside the box would fail
            // here.
            EXPECT_EQ(difference(*from, *to, head(), false), 0.0) << "nothing outside the head moves";
        }
    }
    // The second jacket brings its own colour (red, where the first is blue) onto the body.
    const auto dressed = mean(*shoot(), chest());
    // This holds because the jacket swap is the last row and stays in place. Channels widen to int
    // before the addition, so blue 230 asks for red above 270 and does not wrap.
    EXPECT_GT(dressed.r, dressed.b + 40);
}

// Every shader property the avatar model and the editors set shows in the picture, on the material it is set on.
TEST_F(RenderedCharacterTest, EachShaderPropertyChangesThePicture) {
    ready();
    // The material index counts slots within the named object's renderer; body_head, for example,
    // is tested at slots 1, 2 and 5.
    struct Row {
        const char* object;
        int material;
        std::function<void(engine::Material&)> set;
    };
    const engine::Vector4 green{0.1f, 0.9f, 0.2f, 1};
    const Row rows[] = {
        {"jacket1", 0, [&](engine::Material& m) { m.SetColor("_MainColor", green); }},
        // The painting styles' shadow sizes are below 0: the lower, the more of the surface is in shadow.
        {"jacket1", 0, [&](engine::Material& m) { m.SetColor("_ShadowColor", green); m.SetFloat("_ShadowSize", -0.3f); }},
        {"jacket1", 0, [](engine::Material& m) { m.SetFloat("_ShadowSize", -0.6f); }},
        {"jacket1", 0, [](engine::Material& m) { m.SetFloat("_ShadowBlend", 4); }},
        {"jacket1", 0, [&](engine::Material& m) { m.SetColor("_RimColor", green); m.SetFloat("_RimLightIntensity", 1); m.SetFloat("_RimSize", 1); }},
        {"jacket1", 0, [&](engine::Material& m) { m.SetColor("_SpecColor", green); m.SetFloat("_SpecularLightIntensity", 1); m.SetFloat("_SpecularSize", 1); }},
        {"jacket1", 0, [&](engine::Material& m) { m.SetFloat("_OutlineSize", 8); m.SetColor("_OutlineColor", green); }},
        {"hair_f1", 0, [&](engine::Material& m) { m.SetColor("_EndColor", green); }},
        {"hair_f1", 0, [](engine::Material& m) { m.SetFloat("_OutlineSizeInner", 4); }},
        {"body", 0, [&](engine::Material& m) { m.SetFloat("_UseGlove", 1); m.SetColor("_GloveColor", green); }},
        {"body_head", 1, [&](engine::Material& m) { m.SetColor("_LipColor", green); }},
        // The sample tattoo sits on the forehead under the hat until its offset brings it down onto the cheek.
        {"body_head", 1, [](engine::Material& m) { m.SetTextureOffset("_TatooMap1", {0, -0.45f}); }},
        {"body_head", 1, [&](engine::Material& m) { m.SetColor("_TatooColor1", green); }},
        {"body_head", 1, [&](engine::Material& m) { m.SetFloat("_UseRouge", 1); m.SetColor("_RougeColor", green); }},
        {"body_head", 1, [&](engine::Material& m) { m.SetFloat("_UseEyeShadowT", 1); m.SetColor("_EyeShadowColor", green); }},
        {"body_head", 1, [&](engine::Material& m) { m.SetColor("_EyeLashColor", green); }},
        {"body_head", 2, [&](engine::Material& m) { m.SetColor("_MainColor", green); }},
        {"body_head", 5, [&](engine::Material& m) { m.SetColor("_MainColor", green); }},
    };
    // Values stay on the material from row to row, and some rows build on that: shadow size -0.6
    // is measured against the -0.3 and the green shadow colour set one row earlier. Moving a row
    // changes what it is compared with.
    for (const Row& row : rows) {
        auto m = material(row.object, row.material);
        ASSERT_TRUE(m) << row.object;
        auto from = shoot();
        row.set(*m);
        // No time is advanced between the two shots, so the property just set is the only thing
        // that can differ. That is why any difference above zero is accepted below.
        auto to = shoot();
        EXPECT_GT(difference(*from, *to, kAll), 0.0) << row.object << " " << row.material << ": " << m->toJson().dump();
    }
}

// The sample clips move the arms: the A pose and an action clip each change the arms' region of the picture and
// leave the legs as they were.
TEST_F(RenderedCharacterTest, TheAPoseAndAnActionClipMoveTheArms) {
    ready();
    auto idle = shoot();
    // Boxes for x 0.15 to 0.45 on either side and y 0.9 to 1.5. The legs box ends at y 0.75, below
    // both, so arm movement does not reach it. They are computed after the idle shot because that
    // shot places the camera.
    const Box arms[] = {around({0.3f, 1.2f, 0}, 0.15f, 0.3f), around({-0.3f, 1.2f, 0}, 0.15f, 0.3f)};
    const Box legs = around({0, 0.45f, 0}, 0.2f, 0.3f);
    model().ResetChangeHeadSizeAction();
    session().advance(0.2);
    auto apose = shoot();
    for (const Box& arm : arms) EXPECT_GT(difference(*idle, *apose, arm), 3.0) << "the A pose raises both arms";
    EXPECT_EQ(difference(*idle, *apose, legs), 0.0);

    session().command(R"(SceneBPlayAction:{"actionId":"1"})");
    // The command does not guarantee that the clip is already playing, so the test waits until the
    // body reports clip 1 and only then times its two shots.
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(model()) == "1"; }));
    session().advance(0.1);
    auto early = shoot();
    session().advance(0.3);  // the wave swings the right arm up and back
    auto later = shoot();
    // The two arm differences are added because the clip may move just one arm: a single box can
    // supply the whole 3.0. The A pose above had to reach that in each box.
    EXPECT_GT(difference(*idle, *early, arms[0]) + difference(*idle, *early, arms[1]), 3.0);
    EXPECT_GT(difference(*early, *later, kAll), 0.05) << "the clip moves the arm as it plays";
    EXPECT_EQ(difference(*idle, *later, legs), 0.0);
}

// A prop in the hand shows: the sample balloon rises red beside the head from the right hand.
TEST_F(RenderedCharacterTest, APropInTheHandShowsItsMesh) {
    ready();
    auto before = shoot();
    const Box balloon = around({0.33f, 1.67f, 0}, 0.12f, 0.15f);
    model().SetProp(*JsonTool::Deserialize<PropModuleData>(R"({"rightPropId": "2002"})"));
    // The prop arrives some time after SetProp() returns, and a shot taken before lastRightProp is
    // filled could still show an empty hand.
    ASSERT_TRUE(session().pumpUntil([&] { return static_cast<bool>(model().lastRightProp); }));
    session().advance(0.2);
    auto after = shoot();
    EXPECT_GT(difference(*before, *after, balloon), 10.0);
    // A smaller box about the same centre as the balloon's, so its mean is taken from the middle
    // of the balloon and is not diluted by the background around it.
    const auto c = mean(*after, around({0.33f, 1.67f, 0}, 0.04f, 0.04f));
    EXPECT_GT(c.r, c.g + 60) << "the balloon is red";
}

// Each outfit's photo of a batch (business type "40") shows the character in that outfit's colours: the first
// jacket's blue in one, the second's red in the other.
TEST_F(RenderedCharacterTest, EachBatchPhotoShowsItsOutfitsColours) {
    // Done without ready(), because this set-up runs through several outfits and is finished when
    // message 1254 arrives. The shaded mode still has to be chosen before the set-up starts.
    startEditor();
    director()->gameObject().engine().service<engine::PictureSettings>().mode = engine::PictureMode::Shaded;
    auto description = nlohmann::json::parse(sampleDescription());
    nlohmann::json suits = nlohmann::json::array();
    for (const char* jacket : {"jacket1", "jacket2"}) {
        // One description is reused for both outfits. dump() stores it as text at that moment, so
        // changing the jacket in the second round leaves the first suit as it was.
        description["jacket"]["partName"] = jacket;
        suits.push_back({{"suitType", jacket}, {"roleAvatarData", description.dump()}});
    }
    auto record = setUpRecord("40");
    record["transcribeJson"] = nlohmann::json{{"roleSuitList", suits}, {"actionType", "t"}, {"versionNum", "v1"}}.dump();
    setUp(record);
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1254"); }));
    const auto paths = dataOf(session().withId("1254").at(0));
    ASSERT_EQ(paths.size(), 2u);
    struct Count {
        long blue = 0, red = 0;
    };
    std::vector<Count> counts;
    for (const auto& path : paths) {
        const std::string png = readFile(path.get<std::string>());
        auto photo = engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(photo) << path;
        Count c;
        for (int y = 0; y < photo->height(); ++y)
            for (int x = 0; x < photo->width(); ++x) {
                auto p = photo->getPixel(x, y);
                // Each comparison adds 1 or 0. Colour (60, 80, 200) counts as blue, since 200
                // exceeds 108 and 112; (200, 60, 60) counts as red; (200, 100, 90) counts as
                // neither, since red would need more than 250. Black fails both because the
                // comparisons are strict.
                c.blue += p.b > 1.8 * p.r && p.b > 1.4 * p.g;
                c.red += p.r > 2.5 * p.g && p.r > 2.0 * p.b;
            }
        counts.push_back(c);
    }
    // Counting over the whole photo needs no box, so the framing of batch photos need not be
    // known. The counts follow the order of the paths, which must be that of the suits: jacket1
    // first.
    EXPECT_GT(counts[0].blue, counts[1].blue + 2000) << "jacket1 is blue";
    EXPECT_GT(counts[1].red, counts[0].red + 2000) << "jacket2 is red";
}

TEST_F(RenderedCharacterTest, TheTenCameraViewsFrameTheCharacterDifferently) {
    ready();
    std::vector<std::unique_ptr<engine::Texture2D>> views;
    // Captured directly, because shoot() would put the camera back to its own pose and make the
    // ten views alike.
    auto& camera = *director()->mainCamera;
    for (int v = 0; v < 10; ++v) {
        director()->MoveCamera(static_cast<SceneBCameraEnum>(v));
        session().advance(0.5);
        views.push_back(engine::ScreenCapture::capture(camera, kW, kH));
    }
    // Starting at 2 compares 44 of the 45 pairs. Views 0 and 1 are not compared with each other,
    // so those two may look the same.
    for (int a = 2; a < 10; ++a)
        for (int b = 0; b < a; ++b)
            EXPECT_GT(difference(*views[a], *views[b], kAll), 0.5) << a << " and " << b;
}

TEST_F(RenderedCharacterTest, ATransparentPieceShowsWhatIsBehindIt) {
    ready();
    auto jacket = material("jacket1");
    ASSERT_TRUE(jacket);
    auto opaque = shoot();
    // The opaque shot has to come first, since the material is changed in place. Red, green and
    // blue are kept and only alpha drops to 0, so a new chest colour comes from what lies behind
    // the jacket and not from a recoloured jacket.
    jacket->setRenderQueue(3000);
    engine::Vector4 c = jacket->GetColor("_MainColor");
    jacket->SetColor("_MainColor", {c.x, c.y, c.z, 0.0f});
    auto clear = shoot();
    // With the jacket fully see-through, the chest shows the skin under it, not the jacket's blue.
    const auto through = mean(*clear, chest()), covered = mean(*opaque, chest());
    // Red tells the two apart: skin has far more of it than the blue jacket, and a rise of more
    // than 40 rules out a slight change in shading.
    EXPECT_GT(through.r, covered.r + 40);
}

}  // namespace
}  // namespace avm::editor_testing
