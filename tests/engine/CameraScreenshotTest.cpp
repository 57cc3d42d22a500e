/*
 * Renders small scenes through a camera and checks the result as pixels, as log entries and as
 * files on disk. The fixture puts a tagged camera at z = -10 with a blue background and turns on
 * the flat picture mode, in which a box shows up as a rectangle in a colour derived from its
 * object's name. The tests then add boxes and compare single pixels with that colour or with the
 * background. One path goes through a PNG file and back through the decoder, another reads the
 * target texture directly, and the last builds the camera from a parsed node tree instead of by
 * hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
#include "engine/camera/CaptureLog.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/RenderTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "engine/testing/EngineTest.h"

namespace {

class CameraTest : public engine::testing::EngineTest {
protected:
    engine::Ref<engine::Camera> camera;

    void SetUp() override {
        // The pixel checks compare with colourOf(name), so this mode has to be set before a test
        // takes a picture.
        engine().service<engine::PictureSettings>().mode = engine::PictureMode::Flat;
        auto eye = engine::GameObject::Create("Main Camera");
        eye->setTag("MainCamera");
        // The camera isn't rotated, so it looks along +Z: a box at z = 0 is 10 units in front of
        // it, and one at z = -20 is behind it.
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        camera->backgroundColor = {0, 0, 1, 1};
    }

    // Gives the object a renderer with bounds of the given size and no mesh. A depth of 0 keeps
    // the whole box at one distance from the camera, so its size in pixels follows from a single
    // division.
    static engine::Ref<engine::GameObject> box(const char* name, engine::Vector3 at, engine::Vector3 size) {
        auto go = engine::GameObject::Create(name);
        go->transform().setPosition(at);
        go->AddComponent<engine::MeshRenderer>()->setBoundsSize(size);
        return go;
    }

    // A file that can't be opened gives an empty vector, because the buffer iterator is then at
    // its end from the start.
    std::vector<std::uint8_t> readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace

TEST_F(CameraTest, ScreenshotIsAPngOfFlatProjectedRectangles) {
    box("body", {0, 0, 0}, {2, 2, 0});
    // At 10 units the view is about 11.5 units high and 15.4 wide, so this 20-unit box would cover
    // the whole picture, corners included, if inactive objects were drawn.
    box("hidden", {0, 0, 0}, {20, 20, 0})->SetActive(false);
    box("behind", {0, 0, -20}, {1, 1, 1});
    auto path = (harness.dir() / "shots" / "shot.png").string();
    std::filesystem::create_directories(harness.dir() / "shots");
    {
        // An existing file at the target path must be replaced, not appended to or kept. The inner
        // scope closes the stream, so the old text is on disk before the capture starts.
        std::ofstream old(path);
        old << "stale";
    }

    engine::ScreenCapture::captureToPng(*camera, 64, 48, path);
    auto png = readFile(path);
    auto image = engine::decodePng(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 64);
    EXPECT_EQ(image->height(), 48);
    const engine::Color32 blue{0, 0, 255, 255};
    EXPECT_EQ(image->getPixel(0, 0), blue);
    EXPECT_EQ(image->getPixel(63, 47), blue);
    // A 2-unit box 10 units away under a 60-degree view spans 2 / (2 * 10 * tan 30) of the height, ~8.3 px.
    EXPECT_EQ(image->getPixel(32, 24), engine::CameraPicture::colourOf("body"));
    // With about 4.2 px on each side of the centre, the box ends near row 28 and column 36, so an
    // offset of 5 already lands on the background.
    EXPECT_EQ(image->getPixel(32, 24 + 5), blue);
    EXPECT_EQ(image->getPixel(32 + 5, 24), blue);

    // The same scene and pose give the same file; the target is gone and nothing stays active.
    engine::ScreenCapture::captureToPng(*camera, 64, 48, path);
    // The comparison is byte for byte, so the encoder's output may not depend on anything that
    // changes between two captures, such as a time.
    EXPECT_EQ(readFile(path), png);
    EXPECT_FALSE(camera->targetTexture());
    EXPECT_FALSE(engine::RenderTexture::active());

    const auto& log = engine().service<engine::CaptureLog>().entries();
    // One entry for each of the two captures above.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].camera, "Main Camera");
    EXPECT_EQ(log[0].position, (engine::Vector3{0, 0, -10}));
    EXPECT_TRUE(log[0].offscreen);
    // The inactive box and the one behind the camera are missing from the log as well as from the
    // picture.
    EXPECT_EQ(log[0].objects, (std::vector<std::string>{"body"}));
    auto files = std::distance(std::filesystem::directory_iterator(harness.dir() / "shots"), {});
    EXPECT_EQ(files, 1);  // no temporary file left beside it
}

TEST_F(CameraTest, NearerObjectsCoverFartherOnesAndTheTargetGetsThePicture) {
    box("far", {0, 0, 10}, {8, 8, 0});
    box("near", {0, 0, 0}, {1, 1, 0});
    // The store takes over the texture, and the test keeps the returned handle to read the pixels
    // after rendering.
    auto target = engine().assets().add(std::make_unique<engine::RenderTexture>(40, 40, 16));
    camera->setTargetTexture(target);
    camera->Render();
    const auto& px = target->pixels();
    // Pixels lie row by row, so the index is row * 40 + column, and this is the centre. Both boxes
    // cover it, and the one 10 units away must win over the one 20 units away.
    EXPECT_EQ(px[20 * 40 + 20], engine::CameraPicture::colourOf("near"));
    // The far box is 8 / 23.1 of the height, about 13.9 px, and reaches almost to column 27. The
    // near one is about 3.5 px wide and ends before column 22, so column 26 shows the far box
    // alone.
    EXPECT_EQ(px[20 * 40 + 26], engine::CameraPicture::colourOf("far"));
    EXPECT_EQ(px[0], (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(engine().service<engine::CaptureLog>().entries().back().objects,
              (std::vector<std::string>{"far", "near"}));
    EXPECT_EQ(engine::Camera::main(), camera);
}

TEST_F(CameraTest, PostProcessingComponentsComeFromANodeTree) {
    // Each component is named by its type, and its fields are given as JSON values. The profile is
    // nested inside the volume's fields, so reading it needs more than plain numbers and flags.
    auto tree = engine::NodeTree::read(engine::NodeTree::parse(R"({
      "name": "Cam", "components": [
        { "type": "Camera", "fields": { "fieldOfView": 30 } },
        { "type": "PostProcessLayer" },
        { "type": "PostProcessVolume", "fields": { "isGlobal": true, "profile": {
            "name": "Showroom", "settings": [ { "name": "Bloom", "values": { "intensity": 2 } } ] } } } ]
    })"));
    auto cam = engine::Instantiate(*tree);
    EXPECT_EQ(cam->GetComponent<engine::Camera>()->fieldOfView, 30.0f);
    auto volume = cam->GetComponent<engine::PostProcessVolume>();
    ASSERT_TRUE(volume->hasEffects());
    EXPECT_EQ(volume->profile->settings[0].name, "Bloom");
    // hasEffects() follows the current profile, so dropping the profile takes the effects away at
    // once.
    volume->profile = {};
    EXPECT_FALSE(volume->hasEffects());
}
