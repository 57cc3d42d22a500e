// The two-item wear slots: places filled and emptied by card taps, the cart entry of each place, the tag strip
// drawn from the description, closing tags, and the blend-shape button.
#include "tests/avatar_editor/WardrobeSlotsFixture.h"

#include <filesystem>
#include <fstream>

#include "avatar_editor/SettingClothingColorPanelView.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm::testing {
namespace {

using P = ClothingPanelView;

// Only head wear and behind wear are needed here; hw_x and hw_y are the items of the described
// pair.
const std::vector<std::string> kParts = {"hw_a", "hw_b", "hw_c", "hw_d", "hw_x", "hw_y", "bw_a", "bw_b"};

// Both places are filled by the description alone, so tags can be tested without any card tap.
constexpr const char* kDescribedPair =
    R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
        "wears": {"HeadWear": {"moduleType": "18", "partName": "hw_x", "loadType": "1", "iconUrl": "u/x"},
                  "HeadWear2": {"moduleType": "18", "partName": "hw_y", "loadType": "1", "iconUrl": "u/y"}}})";

class WearSlotsTest : public WardrobeSlotsTest {
protected:
    // Settable cards differ in two ways that must agree, the product's last argument and the
    // handler, so one flag picks both.
    Ref<GameObject> headCard(const std::string& part, int flag, std::int64_t id, bool settable = false,
                             const std::string& row = "row") {
        return card(product("18", part, flag, id, settable ? 1 : 0), settable ? &P::HeadWearSettingItemClick
                                                                            : &P::HeadWearItemClick,
                    row);
    }
    // Icons are read from the pool's local copies, written here.
    void iconFile(const std::string& part) {
        // Must run before the tap or refresh that asks for the icon. The file is named after the
        // part, so hw_x is written as clothing_icon/hw_x.png under the pool's local directory.
        auto pool = Singleton<PoolManger>::Instance();
        const std::filesystem::path path = pool->getLocalStreamDir() + "clothing_icon/" + part + ".png";
        // An output stream creates the file but not its folders.
        std::filesystem::create_directories(path.parent_path());
        engine::Texture2D picture(2, 2, part);
        const auto png = engine::encodePng(picture);
        // Binary mode keeps the PNG bytes from being altered by newline translation. The stream is
        // a temporary, so the file is flushed and closed when this statement ends.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }
    // The tag helpers rely on child order: the icon is the tag's first child, and the close button
    // is the icon's first child.
    static Ref<GameObject> iconOf(const Ref<GameObject>& tag) { return tag->transform().GetChild(0).gameObject().ref(); }
    static Ref<GameObject> closeOf(const Ref<GameObject>& tag) {
        return iconOf(tag)->transform().GetChild(0).gameObject().ref();
    }
    static Ref<engine::Texture> iconTexture(const Ref<GameObject>& tag) {
        return iconOf(tag)->GetComponent<engine::RawImage>()->texture();
    }
};

// Once both places are taken, place one stays fixed and each further choice replaces place two, so
// A, B, C ends as A and C.
TEST_F(WearSlotsTest, TheFirstChoiceFillsPlaceOneTheSecondPlaceTwoAndLaterOnesReplacePlaceTwo) {
    makePanel(kFemale, kBareBody, kParts);
    auto a = headCard("hw_a", 1, 1), b = headCard("hw_b", 1, 2), c = headCard("hw_c", 1, 3);
    tap(a);
    EXPECT_EQ(wearing("HeadWear"), "hw_a");
    EXPECT_EQ(wearing("HeadWear2"), "-");
    tap(b);
    EXPECT_EQ(wearing("HeadWear2"), "hw_b");
    tap(c);
    EXPECT_EQ(wearing("HeadWear"), "hw_a");
    EXPECT_EQ(wearing("HeadWear2"), "hw_c");
    EXPECT_TRUE(framed(a));
    EXPECT_FALSE(framed(b));
    EXPECT_TRUE(framed(c));
    EXPECT_TRUE(panel->lastHeadWearPanelItem == a);
    EXPECT_TRUE(panel->lastHeadWearPanelItem2 == c);
    // The remembered product must change along with the remembered card; 3 is C's id.
    EXPECT_EQ(productIdOf(*panel->lastHeadWearPanelItemData2), 3);
}

TEST_F(WearSlotsTest, TakingOffPlaceOneMovesPlaceTwoUpWithItsRowTitle) {
    makePanel(kFemale, kBareBody, kParts);
    // Different row titles make it visible whose title place one holds after the move.
    auto a = headCard("hw_a", 1, 1, true, "帽子"), b = headCard("hw_b", 1, 2, true, "发箍");
    tap(a);
    tap(b);
    // A tap on the worn A takes it off. B then moves to place one with its card, product and
    // title, and the place-two fields are emptied.
    tap(a);
    EXPECT_EQ(wearing("HeadWear"), "hw_b");
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_TRUE(panel->lastHeadWearPanelItem == b);
    EXPECT_EQ(productIdOf(*panel->lastHeadWearPanelItemData), 2);
    EXPECT_EQ(panel->headWearTypeName1, "发箍");
    EXPECT_FALSE(panel->lastHeadWearPanelItem2);
    EXPECT_FALSE(panel->lastHeadWearPanelItemData2);
    EXPECT_TRUE(framed(b));
    EXPECT_FALSE(framed(a));

    auto d = headCard("hw_d", 1, 4);
    // Place two is free after the move, so D goes there and leaves B alone.
    tap(d);
    EXPECT_EQ(wearing("HeadWear"), "hw_b");
    EXPECT_EQ(wearing("HeadWear2"), "hw_d");

    tap(d);  // place 2 off: place 1 stays
    EXPECT_EQ(wearing("HeadWear"), "hw_b");
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_FALSE(framed(d));
    EXPECT_TRUE(framed(b));
}

TEST_F(WearSlotsTest, TheTagsShowTheDescribedItemsOnceTheirIconsArrive) {
    makePanel(kFemale, kDescribedPair, kParts);
    // The files are written before the refresh, which is when the icons are asked for.
    iconFile("hw_x");
    iconFile("hw_y");
    panel->RefreshHeadWearTag();
    EXPECT_FALSE(shownSelf(panel->headWearTag1));  // unchanged until the icon is there
    // Icons arrive some frames later, so the test runs until both tags are shown, with 300 as the
    // limit.
    runUntil([&] { return shownSelf(panel->headWearTag1) && shownSelf(panel->headWearTag2); }, 300);
    EXPECT_TRUE(shownSelf(closeOf(panel->headWearTag1)));
    ASSERT_TRUE(iconTexture(panel->headWearTag2));
    // Compared by pointer: an icon still holding the shared empty picture has a texture too, so
    // the check for null alone would not prove that the item's icon arrived.
    EXPECT_NE(iconTexture(panel->headWearTag2).get(), emptyPicture().get());

    // Closing tag 2 hides it at once and gives its icon back the empty picture.
    panel->HeadWearTagColse(2);
    EXPECT_FALSE(shownSelf(panel->headWearTag2));
    EXPECT_FALSE(shownSelf(closeOf(panel->headWearTag2)));
    EXPECT_EQ(iconTexture(panel->headWearTag2).get(), emptyPicture().get());
    EXPECT_TRUE(shownSelf(panel->headWearTag1));
}

TEST_F(WearSlotsTest, AnIconThatArrivesAfterItsItemWasTakenOffShowsNothing) {
    makePanel(kFemale, kBareBody, kParts);
    iconFile("hw_a");
    auto a = headCard("hw_a", 1, 1);
    tap(a);  // asks for A's icon
    tap(a);  // A off before the icon is read
    // Nothing is expected to happen, so there is no condition to wait for. A fixed run of frames
    // gives the late icon time to arrive and be ignored.
    runFrames(60);
    EXPECT_FALSE(shownSelf(panel->headWearTag1));
    EXPECT_EQ(iconTexture(panel->headWearTag1).get(), emptyPicture().get());
}

// With 2 sliders each one flips by itself, so shown and hidden swap. With 1 only the first flips
// and the second ends hidden. With 0 both end hidden.
TEST_F(WearSlotsTest, TheBlendShapeButtonFlipsAsManySlidersAsItemsCarryAFix) {
    struct Case {
        int sliders;
        bool first, second;            // shown before
        bool firstAfter, secondAfter;  // shown after one tap
    };
    const Case cases[] = {
        {1, false, true, true, false}, {1, true, false, false, false}, {2, true, false, false, true},
        {2, false, false, true, true}, {0, true, true, false, false},
    };
    makePanel(kFemale, kBareBody, kParts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sliders);
        // The count is set directly, which tests the button without wearing any items.
        panel->headWearBsSliderNumber = c.sliders;
        panel->headWearBsSlider->gameObject().SetActive(c.first);
        panel->headWearBsSlider2->gameObject().SetActive(c.second);
        panel->HeadWearBsButtonClick();
        EXPECT_EQ(shownSelf(panel->headWearBsSlider), c.firstAfter);
        EXPECT_EQ(shownSelf(panel->headWearBsSlider2), c.secondAfter);
    }
}

TEST_F(WearSlotsTest, WornItemsWithAShapeFixGetTheSlidersAndBehindWearNeverTouchesThem) {
    makePanel(kFemale, kBareBody, kParts);
    // Only A carries a fix, so wearing both items must give one slider, set to A's 40.
    auto fixed = product("18", "hw_a", 1, 1, 0, R"({"is_bs_fix":1,"bs_Value":40})");
    auto a = card(fixed, &P::HeadWearItemClick), b = headCard("hw_b", 1, 2);
    tap(a);
    tap(b);
    EXPECT_EQ(panel->headWearBsSliderNumber, 1);
    EXPECT_TRUE(shownSelf(panel->setHeadWearBsButton));
    EXPECT_FLOAT_EQ(panel->headWearBsSlider->value(), 40);
    tap(a);  // B moves up; it has no fix
    // Place one is filled again, but by B, so the count has to be worked out anew from what is
    // worn and drops from 1 to 0.
    EXPECT_EQ(panel->headWearBsSliderNumber, 0);
    EXPECT_FALSE(shownSelf(panel->setHeadWearBsButton));

    // Shown by hand although the count is 0. The behind-wear item carries a fix of its own, so if
    // its taps touched this button, its state would change.
    panel->setHeadWearBsButton->gameObject().SetActive(true);
    auto behind = card(product("23", "bw_a", 1, 5, 0, R"({"is_bs_fix":1,"bs_Value":10})"), &P::BehindWearItemClick);
    tap(behind);
    EXPECT_EQ(wearing("BehindWear"), "bw_a");
    EXPECT_TRUE(shownSelf(panel->setHeadWearBsButton));
    tap(behind);
    EXPECT_EQ(wearing("BehindWear"), "-");
    EXPECT_TRUE(shownSelf(panel->setHeadWearBsButton));
}


TEST_F(WearSlotsTest, ASettableItemMovedIntoPlaceOneOpensTheColourPanelUnderItsOwnRowTitle) {
    makePanel(kFemale, kBareBody, kParts);
    auto colourObject = GameObject::Create("SettingClothingColorPanel");
    auto colourPanel = colourObject->AddComponent<SettingClothingColorPanelView>();
    auto title = GameObject::Create("SettingClothingColorPanelTag");
    title->transform().SetParent(&colourObject->transform(), false);
    colourPanel->SettingClothingColorPanelTag = title->AddComponent<engine::Text>();
    // Hidden first, so that being active later proves the click opened it.
    colourObject->SetActive(false);
    panel->SettingClothingColorPanel = colourObject;
    auto a = headCard("hw_a", 1, 1, true, "帽子"), b = headCard("hw_b", 1, 2, true, "发箍");
    tap(a);
    tap(b);
    // B's own button must be visible before the move; otherwise finding it hidden afterwards would
    // show nothing.
    ASSERT_TRUE(shownSelf(panel->settingButton2));
    // A comes off and B moves up, so the colour button of place one now has to act for B.
    tap(a);
    EXPECT_TRUE(shownSelf(panel->settingButton));
    EXPECT_FALSE(shownSelf(panel->settingButton2));
    panel->settingButton->onClick.Invoke();
    EXPECT_TRUE(colourObject->activeSelf());
    // The title is the row title followed by a fixed suffix. Both it and the part name must be
    // B's; A's would mean that place one kept its former item's data.
    EXPECT_EQ(colourPanel->SettingClothingColorPanelTag->text(), "发箍 颜色搭配");
    EXPECT_EQ(colourPanel->PartName, "hw_b");
}

}  // namespace
}  // namespace avm::testing
