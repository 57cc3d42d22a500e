// The single-item wardrobe slots' colour-setting button and the jacket's blend-shape button and slider.
#include "tests/avatar_editor/WardrobeSlotsFixture.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace avm::testing {
namespace {

using P = ClothingPanelView;

// Each test below passes this list to makePanel, and the cards name their parts from it.
const std::vector<std::string> kParts = {"dress_a", "jacket_a", "jacket_b", "jacket_l", "trousers_a", "stockings_a",
                                         "foot_a"};

// Only a payload that parses and has is_bs_fix 1 counts as a fix. Empty text, is_bs_fix 0 and text
// that is not JSON all end as a jacket without one.
TEST_F(WardrobeSlotsTest, AJacketWithAShapeFixShowsItsButtonAndRaisesTheColourButton) {
    struct Case {
        const char* extra;
        bool fix;
    };
    const Case cases[] = {
        {R"({"is_bs_fix":1,"bs_Value":30})", true},
        {"", false},
        {R"({"is_bs_fix":0,"bs_Value":30})", false},
        {"not a fix", false},
    };
    makePanel(kFemale, kBareBody, kParts);
    std::int64_t id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        auto cardObject = card(product("13", "jacket_a", 1, ++id, 1, c.extra), &P::JacketSettingItemClick);
        // Starts the button in the state opposite to the expected one, so the check below passes
        // only if the tap itself set it.
        panel->setJacketBsButton->gameObject().SetActive(!c.fix);
        tap(cardObject);
        pool->deliverAll();
        EXPECT_EQ(shownSelf(panel->setJacketBsButton), c.fix);
        // The colour button sits at 725 while the jacket's button is shown and at 550 when it is
        // not.
        EXPECT_EQ(at(panel->settingButton).y, c.fix ? 725 : 550);
        EXPECT_TRUE(shownSelf(panel->settingButton));
        if (c.fix) EXPECT_FLOAT_EQ(panel->jacketBsSlider->value(), 30);
        else EXPECT_FALSE(shownSelf(panel->jacketBsSlider));
    }
}

TEST_F(WardrobeSlotsTest, TheJacketSliderShapesTheWornJacketAndStoresTheFixInItsRecord) {
    makePanel(kFemale, kBareBody, kParts);
    auto cardObject = card(product("13", "jacket_a", 1, 1, 0, R"({"is_bs_fix":1,"bs_Value":30})"), &P::JacketItemClick);
    tap(cardObject);
    pool->deliverAll();
    // Looked up once and kept, because the last step reads the weight after the jacket has left
    // the record.
    auto mesh = avatar->AllRoleParts.at("jacket_a")->GetComponent<engine::SkinnedMeshRenderer>();

    // One slider move has two effects: weight 0 of the mesh goes from the card's 30 to 55, and the
    // record's JSON is rewritten with the same number.
    panel->jacketBsSlider->setValue(55);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 55);
    auto stored = JsonTool::Deserialize<JacketBs>(avatar->roleAvatarData->jacket->loadJsonData);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(stored->bs_Value, 55);

    // The toggle of the blend-shape button shows and hides the slider.
    const bool before = shownSelf(panel->jacketBsSlider);
    panel->setJacketBsButton->onClick.Invoke();
    EXPECT_NE(shownSelf(panel->jacketBsSlider), before);

    // Taken off, the slider still shapes the part but writes into no jacket.
    tap(cardObject);
    panel->jacketBsSlider->setValue(70);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 70);
    EXPECT_FALSE(avatar->roleAvatarData->jacket);
}

TEST_F(WardrobeSlotsTest, APlainCardHidesTheColourButtonAndASettableOneOpensTheColourPanelUnderItsRowTitle) {
    makePanel(kFemale, kBareBody, kParts);
    auto colourPanel = GameObject::Create("SettingClothingColorPanel");
    colourPanel->SetActive(false);
    panel->SettingClothingColorPanel = colourPanel;
    // The settable handler goes with a product whose last argument is 1; the plain card uses
    // neither.
    auto settable = card(product("16", "stockings_a", 1, 1, 1), &P::StockingsSettingItemClick, "丝袜");
    auto plain = card(product("17", "foot_a", 1, 2), &P::FootItemClick);

    tap(settable);
    ASSERT_TRUE(shownSelf(panel->settingButton));
    panel->settingButton->onClick.Invoke();
    EXPECT_TRUE(colourPanel->activeSelf());
    EXPECT_FALSE(panel->ClothingPanel->activeSelf());

    // Opening the colour panel has hidden the clothing panel, so it is shown again before the next
    // tap.
    panel->ClothingPanel->SetActive(true);
    tap(plain);
    EXPECT_FALSE(shownSelf(panel->settingButton));
}

}  // namespace
}  // namespace avm::testing
