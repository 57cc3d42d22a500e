// The colour picker: the hue scale, the saturation/value square and its picture, byte rounding, and presses
// and drags on the page of the clothing colour panel (positions in screen pixels, as a finger gives them).
#include <gtest/gtest.h>

#include <vector>

#include "avatar_editor/ColorPick.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/avatar_editor/PanelScene.h"

namespace avm {
namespace {

using engine::Color32;
using engine::Vector2;

constexpr float kSixth = 1.0f / 6.0f;

TEST(ColorPickFunctions, HueRunsFromRedThroughTheSixthsBackToRedAndClampsOutsideTheBar) {
    struct Case {
        float y;
        Color32 expected;
    };
    const std::vector<Case> cases = {
        {0.0f, {255, 0, 0, 255}},       {kSixth, {255, 0, 255, 255}},   {2 * kSixth, {0, 0, 255, 255}},
        {0.5f, {0, 255, 255, 255}},     {4 * kSixth, {0, 255, 0, 255}}, {5 * kSixth, {255, 255, 0, 255}},
        {1.0f, {255, 0, 0, 255}},       {kSixth / 2, {255, 0, 128, 255}}, {-0.5f, {255, 0, 0, 255}},
        {1.5f, {255, 0, 0, 255}},
    };
    for (const auto& c : cases) EXPECT_EQ(ColorPick::ToColor32(ColorPick::GetHue(c.y)), c.expected) << "y " << c.y;
}

TEST(ColorPickFunctions, SaturationGoesFromWhiteToThePureHueAndValueDownToBlack) {
    const engine::Vector4 cyanish{0, 0.5f, 1, 1};
    struct Case {
        float x, y;
        Color32 expected;
    };
    const std::vector<Case> cases = {
        {0, 0, {255, 255, 255, 255}},  // no saturation: white
        {1, 0, {0, 128, 255, 255}},    // full saturation: the hue itself
        {1, 1, {0, 0, 0, 255}},        // no value: black
        {0, 0.5f, {128, 128, 128, 255}},
        {0.5f, 0, {128, 191, 255, 255}},  // channels at 1 stay, the others move halfway to white
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorPick::ToColor32(ColorPick::GetSaturation(cyanish, c.x, c.y)), c.expected)
            << "x " << c.x << " y " << c.y;
}

TEST(ColorPickFunctions, BytesClampAndRoundToTheNearestWithHalvesToEven) {
    // 0.5 * 255 = 127.5 goes up to 128; 0.3f * 255 is 76.5 in float arithmetic and goes down to 76.
    EXPECT_EQ(ColorPick::ToColor32({-0.2f, 1.7f, 0.5f, 0.25f}), (Color32{0, 255, 128, 64}));
    EXPECT_EQ(ColorPick::ToColor32({0.1f, 0.2f, 0.3f, 1}), (Color32{26, 51, 76, 255}));
}

class ColorPickPageTest : public testing::PanelSceneTest {
protected:
    static constexpr const char* kPage = "MainCanvas/SettingClothingColorPanel/ClothingSetColorPanel";

    ColorPickPageTest() {
        buildScene({"SettingClothingColorPanel"});
        find("MainCanvas/SettingClothingColorPanel")->SetActive(true);
        find("MainCanvas/SettingClothingColorPanel/SettingPanel")->SetActive(false);
        find(kPage)->SetActive(true);
        picker = find(kPage)->GetComponent<ColorPick>();
        picker->action = [this](Color32 c) { picked.push_back(c); };
        runFrames(1);
    }

    // A press at a point of an area (canvas units from its centre), held where it went down.
    void press(const char* area, Vector2 local) {
        const std::string path = std::string(kPage) + "/" + area;
        const Vector2 at = screenPoint(path, local);
        ASSERT_TRUE(ui.drag(path, at, {}, at));
    }
    Vector2 marker(const char* path) {
        return find(std::string(kPage) + "/" + path)->GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    engine::testing::UiDriver ui;
    engine::Ref<ColorPick> picker;
    std::vector<Color32> picked;
};

TEST_F(ColorPickPageTest, StartingAndShowingThePageSendNothing) {
    EXPECT_TRUE(picked.empty());
    ASSERT_TRUE(picker->Saturation_Sprite);
    EXPECT_EQ(picker->Saturation->sprite(), picker->Saturation_Sprite);
}

TEST_F(ColorPickPageTest, TheTopOfTheHueBarBeforeAnyTouchSendsRedAtTheCentreOfTheSquare) {
    press("Hue", {0, 300});
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.back(), (Color32{128, 64, 64, 255}));
    EXPECT_EQ(marker("Hue/Point_Hue").y, 300);
    EXPECT_EQ(ui.colour(std::string(kPage) + "/Paint"), engine::testing::UiDriver::html(0.5f, 0.25f, 0.25f, 1));
}

TEST_F(ColorPickPageTest, BelowTheBottomOfTheHueBarCountsAsTheBottomEdgeAndGivesRed) {
    press("Hue", {0, -100});  // green, two thirds down, so the next press must change it back
    EXPECT_EQ(picker->currentHue, (Color32{0, 255, 0, 255}));
    press("Hue", {0, -900});
    EXPECT_EQ(marker("Hue/Point_Hue"), (Vector2{0, -300}));
    EXPECT_EQ(picker->currentHue, (Color32{255, 0, 0, 255}));
}

TEST_F(ColorPickPageTest, TheSquareSendsGreyAtItsLeftEdgeAndBlackAtItsBottomWhateverTheHue) {
    press("Hue", {0, 200});  // magenta-blue
    press("Saturation", {-300, 120});
    const Color32 grey = picked.back();
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    EXPECT_EQ(grey.a, 255);
    press("Saturation", {150, -300});
    EXPECT_EQ(picked.back(), (Color32{0, 0, 0, 255}));
}

TEST_F(ColorPickPageTest, ADragThatLeavesTheSquareKeepsTheMarkerOnTheEdgeAndGoesOnSending) {
    const std::string square = std::string(kPage) + "/Saturation";
    ASSERT_TRUE(ui.drag(square, screenPoint(square, {0, 0}), {screenPoint(square, {200, 0}), screenPoint(square, {500, 40})},
                        screenPoint(square, {900, 40})));
    EXPECT_EQ(marker("Saturation/Point_Stauration"), (Vector2{300, 40}));
    ASSERT_GE(picked.size(), 4u);
    // Red hue at full saturation, a little below the top: only the red channel is lit.
    EXPECT_EQ(picked.back(), picked[picked.size() - 2]);
    EXPECT_EQ(picked.back().g, 0);
    EXPECT_GT(picked.back().r, 128);
}

TEST_F(ColorPickPageTest, WithoutACallbackPressesMoveTheMarkersAndPreviewAndSendNothing) {
    picker->action = nullptr;
    press("Saturation", {-300, 300});
    press("Hue", {0, 0});
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(marker("Saturation/Point_Stauration"), (Vector2{-300, 300}));
    EXPECT_EQ(ui.colour(std::string(kPage) + "/Paint"), engine::testing::UiDriver::html(1, 1, 1, 1));
}

TEST_F(ColorPickPageTest, EachHuePressDrawsANewSquarePictureOfThatHue) {
    const auto before = picker->Saturation_Sprite;
    press("Hue", {0, -100});  // green, two thirds down
    ASSERT_TRUE(picker->Saturation_Sprite);
    EXPECT_FALSE(before) << "the picture it replaced is released";
    const auto& picture = *picker->Saturation_Sprite->texture();
    ASSERT_EQ(picture.width(), 200);
    ASSERT_EQ(picture.height(), 200);
    EXPECT_EQ(picture.getPixel(0, 199), (Color32{254, 254, 254, 255}));  // top left: nearly white
    EXPECT_EQ(picture.getPixel(199, 199), (Color32{1, 254, 1, 255}));    // top right: nearly pure green
    EXPECT_EQ(picture.getPixel(100, 0), (Color32{0, 0, 0, 255}));        // bottom row: black
}

}  // namespace
}  // namespace avm
