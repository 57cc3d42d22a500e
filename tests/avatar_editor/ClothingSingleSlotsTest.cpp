// Card taps of the single-item wardrobe slots: trying on, taking off, the limited stop, inner wear that may not
// come off, the trousers' order, and the jacket's blend-shape slider.
#include "tests/avatar_editor/WardrobeSlotsFixture.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace avm::testing {
namespace {

using P = ClothingPanelView;

const std::vector<std::string> kParts = {"dress_a", "jacket_a", "jacket_b", "jacket_l", "trousers_a", "stockings_a",
                                         "foot_a"};

ModuleData worn(const RoleAvatarData& d, const std::string& type) {
    if (type == "15") return d.dress;
    if (type == "13") return d.jacket;
    if (type == "14") return d.trousers;
    if (type == "16") return d.stockings;
    if (type == "17") return d.foot;
    return nullptr;
}

TEST_F(WardrobeSlotsTest, APricedCardIsWornAndCartedAndTappingItAgainTakesItOffAndEmptiesTheCart) {
    makePanel(kFemale, kBareBody, kParts);
    struct Case {
        const char* type;
        const char* part;
        Handler handler;
        Ref<GameObject> ClothingPanelView::*remembered;
    };
    const Case cases[] = {
        {"15", "dress_a", &P::DressItemClick, &P::lastDressPanelItem},
        {"13", "jacket_a", &P::JacketItemClick, &P::lastJacketPanelItem},
        {"14", "trousers_a", &P::TrousersItemClick, &P::lastTrousersPanelItem},
        {"16", "stockings_a", &P::StockingsItemClick, &P::lastStockingsPanelItem},
        {"17", "foot_a", &P::FootItemClick, &P::lastFootPanelItem},
        {"14", "trousers_a", &P::TrousersSettingItemClick, &P::lastTrousersPanelItem},
    };
    std::int64_t id = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.part);
        auto item = product(c.type, c.part, 2, ++id, c.handler == &P::TrousersSettingItemClick ? 1 : 0);
        auto cardObject = card(item, c.handler);

        tap(cardObject);
        pool->deliverAll();
        ASSERT_TRUE(worn(*avatar->roleAvatarData, c.type));
        EXPECT_EQ(worn(*avatar->roleAvatarData, c.type)->partName, c.part);
        EXPECT_EQ(cart(), std::string(c.type) + "=" + std::to_string(id));
        EXPECT_TRUE(framed(cardObject));
        EXPECT_TRUE((*panel).*c.remembered == cardObject);

        tap(cardObject);
        pool->deliverAll();
        EXPECT_FALSE(isPresent(worn(*avatar->roleAvatarData, c.type)));
        EXPECT_EQ(cart(), "");
        EXPECT_FALSE(framed(cardObject));
        EXPECT_FALSE((*panel).*c.remembered);

        tap(cardObject);
        pool->deliverAll();
        ASSERT_TRUE(worn(*avatar->roleAvatarData, c.type));
        EXPECT_EQ(worn(*avatar->roleAvatarData, c.type)->partName, c.part);
        tap(cardObject);
        pool->deliverAll();
    }
}

TEST_F(WardrobeSlotsTest, ALimitedCardChangesNothingAndTheEarlierChoiceStays) {
    makePanel(kFemale, kBareBody, kParts);
    auto priced = card(product("13", "jacket_a", 2, 1), &P::JacketSettingItemClick);
    auto limited = card(product("13", "jacket_l", 4, 2), &P::JacketItemClick);
    tap(priced);
    pool->deliverAll();
    ASSERT_TRUE(shownSelf(panel->settingButton));

    tap(limited);
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacket_a");
    EXPECT_TRUE(framed(priced));
    EXPECT_FALSE(framed(limited));
    EXPECT_TRUE(panel->lastJacketPanelItem == priced);
    EXPECT_EQ(cart(), "13=1");
    EXPECT_TRUE(shownSelf(panel->settingButton));  // a plain tap that went through would have hidden it
}

TEST_F(WardrobeSlotsTest, AnOwnedCardOfTheSameSlotDropsThePricedOneFromTheCart) {
    makePanel(kFemale, kBareBody, kParts);
    auto first = card(product("13", "jacket_a", 2, 1), &P::JacketItemClick);
    auto second = card(product("13", "jacket_b", 3, 2), &P::JacketItemClick);
    auto owned = card(product("13", "jacket_a", 1, 3), &P::JacketItemClick);
    tap(first);
    tap(second);
    EXPECT_EQ(cart(), "13=2");
    EXPECT_FALSE(framed(first));
    tap(owned);
    pool->deliverAll();
    EXPECT_EQ(cart(), "");
    EXPECT_FALSE(framed(second));
    EXPECT_TRUE(framed(owned));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacket_a");
}

TEST_F(WardrobeSlotsTest, InnerWearThatMayNotComeOffIsWornAgainWhenItsCardIsTapped) {
    struct Case {
        const char* name;
        const char* gender;
        const char* description;
        const char* type;
        Handler handler;
        Ref<GameObject> ClothingPanelView::*remembered;
        bool comesOff;
    };
    const Case cases[] = {
        {"top under a clashing dress", kFemale,
         R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
             "dress": {"moduleType": "15", "partName": "dress_a", "loadType": "1", "boobTubeTopClash": true}})",
         "25", &P::BoobTubeTopItemClick, &P::lastBoobTubeTopPanelItem, false},
        {"top of a bare male body", kMale, kBareBody, "25", &P::BoobTubeTopItemClick, &P::lastBoobTubeTopPanelItem,
         true},
        {"bottom without dress or trousers", kFemale, kBareBody, "26", &P::SafetyPantsSettingItemClick,
         &P::lastSafetyPantsPanelItem, false},
        {"bottom under trousers that allow it", kFemale,
         R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
             "trousers": {"moduleType": "14", "partName": "trousers_a", "loadType": "1"}})",
         "26", &P::SafetyPantsItemClick, &P::lastSafetyPantsPanelItem, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makePanel(c.gender, c.description, kParts);
        auto item = product(c.type, "inner", 2, 7);
        item->avatarModule->loadType = "";
        auto entry = std::make_shared<AvatarModuleMaterialsData>();
        entry->textureName = "inner_tex";
        item->avatarModule->materialsDataList.push_back(entry);
        auto cardObject = card(item, c.handler);
        auto wornName = [&] {
            return std::string(c.type) == "25" ? avatar->roleAvatarData->body->boobTubeTopName
                                               : avatar->roleAvatarData->body->safetyPantsName;
        };

        tap(cardObject);
        pool->deliverAll();
        ASSERT_EQ(wornName(), "inner_tex");
        tap(cardObject);
        pool->deliverAll();
        if (c.comesOff) {
            EXPECT_EQ(wornName(), "");
            EXPECT_FALSE(framed(cardObject));
            EXPECT_FALSE((*panel).*c.remembered);
            EXPECT_EQ(cart(), "");
        } else {
            EXPECT_EQ(wornName(), "inner_tex");
            EXPECT_TRUE(framed(cardObject));
            EXPECT_TRUE((*panel).*c.remembered == cardObject);
            EXPECT_EQ(cart(), std::string(c.type) + "=7");
        }
        engine::DestroyImmediate(panel->gameObject());
        engine::DestroyImmediate(director->gameObject());
        engine::DestroyImmediate(*bodyObject);
    }
}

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
        panel->setJacketBsButton->gameObject().SetActive(!c.fix);
        tap(cardObject);
        pool->deliverAll();
        EXPECT_EQ(shownSelf(panel->setJacketBsButton), c.fix);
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
    auto mesh = avatar->AllRoleParts.at("jacket_a")->GetComponent<engine::SkinnedMeshRenderer>();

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

TEST_F(WardrobeSlotsTest, ColourSettableTrousersPlaceTheColourButtonAboveAShownJacketButton) {
    makePanel(kFemale, kBareBody, kParts);
    for (bool jacketButtonShown : {true, false}) {
        SCOPED_TRACE(jacketButtonShown);
        panel->setJacketBsButton->gameObject().SetActive(jacketButtonShown);
        auto cardObject = card(product("14", "trousers_a", 2, 5, 1), &P::TrousersSettingItemClick);
        tap(cardObject);
        EXPECT_EQ(at(panel->settingButton).y, jacketButtonShown ? 725 : 550);
        EXPECT_TRUE(shownSelf(panel->settingButton));
        EXPECT_EQ(cart(), "14=5");
        tap(cardObject);  // handed to the cart, then taken out again
        EXPECT_EQ(cart(), "");
        EXPECT_FALSE(shownSelf(panel->settingButton));
    }
}

TEST_F(WardrobeSlotsTest, APlainCardHidesTheColourButtonAndASettableOneOpensTheColourPanelUnderItsRowTitle) {
    makePanel(kFemale, kBareBody, kParts);
    auto colourPanel = GameObject::Create("SettingClothingColorPanel");
    colourPanel->SetActive(false);
    panel->SettingClothingColorPanel = colourPanel;
    auto settable = card(product("16", "stockings_a", 1, 1, 1), &P::StockingsSettingItemClick, "丝袜");
    auto plain = card(product("17", "foot_a", 1, 2), &P::FootItemClick);

    tap(settable);
    ASSERT_TRUE(shownSelf(panel->settingButton));
    panel->settingButton->onClick.Invoke();
    EXPECT_TRUE(colourPanel->activeSelf());
    EXPECT_FALSE(panel->ClothingPanel->activeSelf());

    panel->ClothingPanel->SetActive(true);
    tap(plain);
    EXPECT_FALSE(shownSelf(panel->settingButton));
}

}  // namespace
}  // namespace avm::testing
