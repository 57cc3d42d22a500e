// Finishing the edit end to end: the closing pose, the screenshot under the local stream directory and the result
// message of each business type, and the names and writes that must not reach the disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CaptureLog.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "foundation/common/JsonTool.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

// Width and height from a PNG's header; (0, 0) when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string bytes = readFile(file);
    // Width sits in bytes 16 to 19 and height in bytes 20 to 23, so 24 bytes are enough to read
    // both. The name check starts at byte 1 because the signature's first byte is not a letter.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    // PNG stores numbers with the high byte first. The casts to an unsigned byte matter where char
    // is signed: without them a byte above 127 would turn negative and fill the upper bits. The
    // bytes 00 00 07 80 give 7 * 256 + 128 = 1920.
    auto be32 = [&](size_t at) {
        return static_cast<int>((std::uint8_t(bytes[at]) << 24) | (std::uint8_t(bytes[at + 1]) << 16) |
                                (std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// The character's screenshots in a folder.
std::vector<fs::path> photosIn(const fs::path& dir) {
    std::vector<fs::path> out;
    // Looks at the folder itself and not below it, and throws when the folder does not exist. The
    // order of the entries is unspecified, so callers use the result for its size only.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("10086_")) out.push_back(entry.path());
    return out;
}

class DirectorFinishTest : public EditorTest {
protected:
    // Start, set up and wait until the character is ready.
    void ready(nlohmann::json record) {
        startEditor();
        setUp(record);
        ASSERT_TRUE(waitReady());
        // Set-up sends messages of its own, such as 1201. With those dropped, the tests see just
        // what finishing sends.
        session().clearMessages();
    }
    std::string liveDescription() { return JsonTool::Serialize(*director()->avatarModel->roleAvatarData); }
};

TEST_F(DirectorFinishTest, AClothingEditPosesTheCharacterShootsItAndSendsTheDescriptionWithThePhotoPath) {
    // Gender "10" instead of the default "20", because the camera positions checked below belong
    // to the male body.
    ready(setUpRecord("20", "10"));
    auto d = director();
    session().command("FinishPanel:{}");
    // Two frames are enough for the command to arrive and the controls to go, but too few for the
    // result, so the checks up to 1251 see the state in between.
    session().frames(2);
    EXPECT_EQ(log.count("FinishPanel  执行成功"), 1u);
    // The editor's controls are gone at once; only the posed character is left.
    for (const char* path : {"MainCanvas/ClothingPanel", "MainCanvas/DirectorControls/CloseButton",
                             "MainCanvas/DirectorControls/ShowButton", "MainCanvas/DirectorControls/ChangeStyle",
                             "Background"})
        EXPECT_FALSE(ui.active(path)) << path;
    EXPECT_TRUE(d->coverCamera->gameObject().activeSelf());
    EXPECT_FALSE(d->SceneEffect->activeSelf());
    EXPECT_NEAR(d->mainCamera->transform().position().z, 2.06, 1e-4);  // the male finishing view
    EXPECT_FALSE(session().has("1251"));  // the screenshot waits for the pose

    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*d->avatarModel) == "4718"; }));
    EXPECT_NEAR(d->roleModel->transform().localEulerAngles().y, 40, 1e-3);

    session().advance(1.6);
    const auto sent = session().withId("1251");
    ASSERT_EQ(sent.size(), 1u);
    const auto result = dataOf(sent[0]);
    // Both sides are parsed, so key order and spacing in the two texts do not matter.
    EXPECT_EQ(nlohmann::json::parse(result.at("roleData").get<std::string>()), nlohmann::json::parse(liveDescription()));
    const fs::path photo = result.at("rolePhotoUrl").get<std::string>();
    // Business type "20" gets this fixed name, while type "10" gets the time in its name.
    EXPECT_EQ(photo, session().streamDir() / "10086_1_1.png");
    EXPECT_EQ(pngSize(photo), std::make_pair(engine::Screen::width(), engine::Screen::height()));
    // Shot off-screen from the screenshot framing of the male body, with the character in the picture.
    const auto& shots = session().run().engine().service<engine::CaptureLog>().entries();
    ASSERT_FALSE(shots.empty());
    EXPECT_TRUE(shots.back().offscreen);
    EXPECT_NEAR(shots.back().position.y, 1.425, 1e-4);
    EXPECT_NEAR(shots.back().position.z, 4.25, 1e-4);
    EXPECT_NE(std::find(shots.back().objects.begin(), shots.back().objects.end(), "body_head"), shots.back().objects.end());
}

TEST_F(DirectorFinishTest, EachBusinessTypeSendsItsOwnResult) {
    struct Row {
        const char* type;
        const char* id;
        bool photo;
    };
    // The photo column drives two checks: whether the result is still outstanding after two
    // frames, and how many screenshots the folder holds at the end. Type "20" has the test above.
    const Row rows[] = {{"10", "1250", true}, {"30", "1252", false}, {"50", "1255", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        // A session and folder for each row, so the messages and screenshots counted below belong
        // to this row alone. The session ends with the loop body, before the next one starts.
        EditorSession run(server, folder.path() / row.type);
        ASSERT_TRUE(run.start());
        run.setUp(run.setUpRecord(row.type));
        ASSERT_TRUE(run.waitReady());
        run.command("FinishPanel:{}");
        run.frames(2);
        // Without a photo the result goes at once.
        EXPECT_EQ(run.has(row.id), !row.photo);
        // Gives the photo of type "10" its time. For the other types it shows that no second
        // result follows the first.
        run.advance(1.6);
        const auto sent = run.withId(row.id);
        ASSERT_EQ(sent.size(), 1u);
        if (std::string(row.type) == "10") {
            // After the date and the hour come seven free digits: two for minutes, two for seconds
            // and three for milliseconds. The pattern therefore holds while the simulated clock
            // stays within that hour.
            const std::string photo = dataOf(sent[0]).at("rolePhotoUrl");
            // The character's id and the local time of the simulated wall clock, to the millisecond.
            EXPECT_TRUE(std::regex_match(fs::path(photo).filename().string(), std::regex(R"(10086_2024012912\d{7}\.png)")))
                << photo;
            EXPECT_TRUE(fs::exists(photo));
        } else if (std::string(row.type) == "30") {
            // Compared directly, since an empty text is not JSON and dataOf() would throw on it.
            EXPECT_EQ(sent[0]["data"], "");
        } else {
            EXPECT_EQ(dataOf(sent[0]), nlohmann::json::parse(R"({"3":[{"blendShapeName":"Smile","blendShapeIndex":77,
                      "blendShapeSliderValue":60,"interval":0}]})"));
        }
        EXPECT_EQ(photosIn(run.streamDir()).size(), row.photo ? 1u : 0u);
    }
}

TEST_F(DirectorFinishTest, APoseRecordReplacesTheDefaultPoseUnlessItIsThePlaceholderPose) {
    struct Row {
        const char* pose;
        const char* clip;
        float yaw;
    };
    // The first record ends in the same clip and yaw as finishing without a record. In the other
    // two the yaw comes from whichever angle is set: rotationY 20 with actionY 0 gives 20, and
    // actionY 15 without rotationY gives 15.
    const Row rows[] = {
        {R"({"actionId":"3344","actionY":0,"emojiId":"0"})", "4718", 40},
        {R"({"actionId":"12","actionY":0,"rotationY":20,"frame":50})", "12", 20},
        // An expression that is not a number sets none; finishing still sends its result.
        {R"({"actionId":"12","actionY":15,"emojiId":"smile"})", "12", 15},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pose);
        EditorSession run(server, folder.path() / std::to_string(n++));
        ASSERT_TRUE(run.start());
        auto record = run.setUpRecord("20");
        // The pose goes in as a text holding JSON, like roleAvatarDataJson, and not as a nested
        // object.
        record["actionData2"] = row.pose;
        run.setUp(record);
        ASSERT_TRUE(run.waitReady());
        run.command("FinishPanel:{}");
        ASSERT_TRUE(run.pumpUntil([&] { return bodyClip(*run.director()->avatarModel) == row.clip; }));
        EXPECT_NEAR(run.director()->roleModel->transform().localEulerAngles().y, row.yaw, 1e-3);
        run.advance(1.6);
        EXPECT_EQ(run.withId("1251").size(), 1u);
    }
}

TEST_F(DirectorFinishTest, AnUnsafeScreenshotNameWritesAndDeletesNothingAndTheResultCarriesNoPath) {
    startEditor();
    // A file the unsafe name would have replaced.
    const fs::path outside = session().streamDir().parent_path() / "x_1_1.png";
    // The role id leads the file name, so "../x" followed by "_1_1.png" points one level above the
    // stream directory, at this very file. The temporary stream closes at the end of the
    // statement, so the text is on disk before finishing.
    std::ofstream(outside) << "keep";
    auto record = setUpRecord("20");
    record["avatarRoleId"] = "../x";
    setUp(record);
    ASSERT_TRUE(waitReady());
    session().command("FinishPanel:{}");
    session().advance(1.7);
    const auto sent = session().withId("1251");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dataOf(sent[0]).at("rolePhotoUrl"), "");
    EXPECT_FALSE(dataOf(sent[0]).at("roleData").get<std::string>().empty());
    EXPECT_EQ(readFile(outside), "keep");
    EXPECT_TRUE(photosIn(session().streamDir()).empty());
}

TEST_F(DirectorFinishTest, AScreenshotThatCannotBeWrittenStillSendsTheResult) {
    ready(setUpRecord("20"));
    // A folder that is not empty takes the screenshot's name. It cannot be opened as a file, and a
    // plain remove fails while "occupied" is inside, so the write has to fail.
    fs::create_directories(session().streamDir() / "10086_1_1.png" / "occupied");
    session().command("FinishPanel:{}");
    session().advance(1.7);
    const auto sent = session().withId("1251");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dataOf(sent[0]).at("rolePhotoUrl"), "");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "was not written"));
}

TEST_F(DirectorFinishTest, ACartWithItemsOpensTheShopInsteadOfFinishingAndTheHostCanCloseIt) {
    ready(setUpRecord("20"));
    auto product = JsonTool::Deserialize<Product>(
        R"({"taProduct":{"flag":2,"productResponse":{"productId":7,"coinSalePrice":30}},"avatarModule":{"moduleType":"13","partName":"jacket1"}})");
    // Fills the cart through the map itself; the key is the product's own moduleType, "13".
    director()->products["13"] = std::make_shared<Product>(*product);
    session().command("FinishPanel:{}");
    // As long as a finish takes in the tests above, so a missing 1251 below means it was refused
    // and is not merely late.
    session().advance(1.7);
    EXPECT_EQ(log.count("FinishPanel  执行失败"), 1u);
    EXPECT_TRUE(ui.active("MainCanvas/ShopPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_FALSE(session().has("1251"));
    ASSERT_EQ(session().withId("1204").size(), 1u);

    session().command("CloseShoppingPanel:{}");
    session().frames(2);
    EXPECT_EQ(log.count("CloseShoppingPanel  执行成功"), 1u);
    EXPECT_FALSE(ui.active("MainCanvas/ShopPanel"));
    ASSERT_EQ(session().withId("1205").size(), 1u);
    // The data of this message is an object and not a JSON text, so it is compared without
    // dataOf().
    EXPECT_EQ(session().withId("1205")[0]["data"], (nlohmann::json{{"content", ""}, {"enable", "0"}}));
}

}  // namespace
}  // namespace avm::editor_testing
