// The shaded pictures of the dressed sample character: the finished edit's screenshot against a small reference
// picture, and what each kind of edit must change in the picture (and where).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>

#include "avatar/AvatarModel.h"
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

constexpr int kW = 270, kH = 480;
const fs::path kReferences = fs::path(AVM_SOURCE_DIR) / "tests" / "avatar_editor" / "reference";

const Box kAll{0, 0, kW, kH};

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
    void SetUp() override {
        ASSERT_TRUE(engine::GlPictureRenderer::available()) << "this machine has Mesa's EGL: scripts/setup installs it";
    }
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
        auto& camera = *director()->mainCamera;
        camera.transform().setPosition({0, 1.42f, 4.25f});
        camera.transform().setEulerAngles({5, -180, 0});
        return engine::ScreenCapture::capture(camera, kW, kH);
    }
    Box around(engine::Vector3 centre, float halfWidth, float halfHeight) {
        return editor_testing::around(*director()->mainCamera, centre, halfWidth, halfHeight, kW, kH);
    }
    Box head() { return around({0, 1.8f, 0}, 0.3f, 0.3f); }
    Box chest() { return around({0, 1.3f, 0}, 0.08f, 0.1f); }
    engine::Ref<engine::Material> material(const std::string& object, int index = 0) {
        for (auto& r : engine::FindObjectsOfType<engine::SkinnedMeshRenderer>())
            if (r->gameObject().name() == object) return r->materialAt(index);
        return {};
    }
};

TEST_F(RenderedCharacterTest, TheFinishedEditsPhotoShowsTheDressedCharacterAsTheReferenceDoes) {
    ready();
    session().command("FinishPanel:{}");
    session().frames(2);
    session().advance(1.6);
    const auto sent = session().withId("1251");
    ASSERT_EQ(sent.size(), 1u);
    const std::string png = readFile(dataOf(sent[0]).at("rolePhotoUrl").get<std::string>());
    auto photo = engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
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
    if (std::getenv("AVM_UPDATE_REFERENCES")) {
        auto bytes = engine::encodePng(small);
        std::ofstream(reference, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const std::string expected = readFile(reference);
    auto want = engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(expected.data()), expected.size()));
    ASSERT_TRUE(want) << reference;
    EXPECT_LT(difference(small, *want, kAll), 3.0);
}

TEST_F(RenderedCharacterTest, EachEditChangesThePictureWhereItShould) {
    ready();
    auto before = shoot();
    const engine::Color32 background = before->getPixel(2, 2);
    const auto onBody = mean(*before, chest());
    EXPECT_GT(std::abs(onBody.b - background.b) + std::abs(onBody.r - background.r), 40) << "the character is in the picture";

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
             for (const char* hair : {"hair_base", "hair_f1", "hair_b1", "hair_s1"})
                 for (int i = 0; i < 3; ++i)
                     if (auto m = material(hair, i)) m->SetColor("_MainColor", {0.2f, 0.8f, 0.25f, 1});
         }, false},
        {"the outline width", [&] { model().ChangeHairOutLineWidth(6); if (auto m = material("jacket1")) m->SetFloat("_OutlineSize", 6); }, false},
        {"another jacket", [&] { model().ChangeModule("13", item(R"({"moduleType": "13", "partName": "jacket2", "loadType": "2"})")); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        auto from = shoot();
        row.apply();
        session().advance(0.5);
        auto to = shoot();
        EXPECT_GT(difference(*from, *to, kAll), row.headOnly ? 0.0 : 0.01);
        if (row.headOnly) {
            EXPECT_EQ(difference(*from, *to, head(), false), 0.0) << "nothing outside the head moves";
        }
    }
    // The second jacket brings its own colour (red, where the first is blue) onto the body.
    const auto dressed = mean(*shoot(), chest());
    EXPECT_GT(dressed.r, dressed.b + 40);
}

TEST_F(RenderedCharacterTest, TheTenCameraViewsFrameTheCharacterDifferently) {
    ready();
    std::vector<std::unique_ptr<engine::Texture2D>> views;
    auto& camera = *director()->mainCamera;
    for (int v = 0; v < 10; ++v) {
        director()->MoveCamera(static_cast<SceneBCameraEnum>(v));
        session().advance(0.5);
        views.push_back(engine::ScreenCapture::capture(camera, kW, kH));
    }
    for (int a = 2; a < 10; ++a)
        for (int b = 0; b < a; ++b)
            EXPECT_GT(difference(*views[a], *views[b], kAll), 0.5) << a << " and " << b;
}

TEST_F(RenderedCharacterTest, ATransparentPieceShowsWhatIsBehindIt) {
    ready();
    auto jacket = material("jacket1");
    ASSERT_TRUE(jacket);
    auto opaque = shoot();
    jacket->setRenderQueue(3000);
    engine::Vector4 c = jacket->GetColor("_MainColor");
    jacket->SetColor("_MainColor", {c.x, c.y, c.z, 0.0f});
    auto clear = shoot();
    // With the jacket fully see-through, the chest shows the skin under it, not the jacket's blue.
    const auto through = mean(*clear, chest()), covered = mean(*opaque, chest());
    EXPECT_GT(through.r, covered.r + 40);
}

}  // namespace
}  // namespace avm::editor_testing
