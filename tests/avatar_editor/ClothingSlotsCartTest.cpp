// Card taps that reach the try-on cart: priced, owned and limited items of the single-item slots, inner wear
// that may not come off, the trousers' order, and the two places of a wear slot with a cart entry each.
#include "tests/avatar_editor/WardrobeSlotsFixture.h"

namespace avm::testing {
namespace {

using P = ClothingPanelView;

// Covers the single-item slots as well as the head wear, since the tests here mix both in one
// cart.
const std::vector<std::string> kParts = {"dress_a",  "jacket_a", "jacket_b", "jacket_l", "trousers_a", "stockings_a", "foot_a",
                                         "hw_a", "hw_b", "hw_c", "hw_d", "hw_x", "hw_y"};

// A character that already wears two head items. No card was tapped for them, so the panel
// remembers none, which is what sets closing their tags apart from closing the tag of a chosen
// card.
constexpr const char* kDescribedPair =
    R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
        "wears": {"HeadWear": {"moduleType": "18", "partName": "hw_x", "loadType": "1", "iconUrl": "u/x"},
                  "HeadWear2": {"moduleType": "18", "partName": "hw_y", "loadType": "1", "iconUrl": "u/y"}}})";

// Maps a product type to its slot in the description. An unlisted type gives null, the same as an
// empty slot, so a new type needs its own line here before a check on it means anything.
ModuleData worn(const RoleAvatarData& d, const std::string& type) {
    if (type == "15") return d.dress;
    if (type == "13") return d.jacket;
    if (type == "14") return d.trousers;
    if (type == "16") return d.stockings;
    if (type == "17") return d.foot;
    return nullptr;
}

class SlotsCartTest : public WardrobeSlotsTest {
protected:
    // The flag sets both the product's last argument and the click handler, so a settable product
    // never ends up with the plain handler. The row title matters only to tests that pass their
    // own.
    Ref<GameObject> headCard(const std::string& part, int flag, std::int64_t id, bool settable = false,
                             const std::string& row = "row") {
        return card(product("18", part, flag, id, settable ? 1 : 0), settable ? &P::HeadWearSettingItemClick
                                                                            : &P::HeadWearItemClick,
                    row);
    }
};

// Every case runs on one panel, and the cart is compared as a whole string of type=id. The first
// case takes id 101, so its tap must give exactly "15=101"; an entry left over from an earlier
// case would fail the next one.
TEST_F(SlotsCartTest, APricedCardIsWornAndCartedAndTappingItAgainTakesItOffAndEmptiesTheCart) {
    makePanel(kFemale, kBareBody, kParts);
    struct Case {
        const char* type;
        const char* part;
        Handler handler;
        // Pointer to the panel member that holds the slot's chosen card, so a single loop body can
        // check all the slots.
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
        // Flag 2 makes the product priced. Only the case with the settable trousers handler gets 1
        // as the last argument.
        auto item = product(c.type, c.part, 2, ++id, c.handler == &P::TrousersSettingItemClick ? 1 : 0);
        auto cardObject = card(item, c.handler);

        tap(cardObject);
        pool->deliverAll();
        // Stops here when nothing is worn, as the next line reads through the record.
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

        // The third tap shows that taking off left nothing behind that blocks wearing the item
        // again. The fourth empties slot and cart for the next case.
        tap(cardObject);
        pool->deliverAll();
        ASSERT_TRUE(worn(*avatar->roleAvatarData, c.type));
        EXPECT_EQ(worn(*avatar->roleAvatarData, c.type)->partName, c.part);
        tap(cardObject);
        pool->deliverAll();
    }
}

TEST_F(SlotsCartTest, ALimitedCardChangesNothingAndTheEarlierChoiceStays) {
    makePanel(kFemale, kBareBody, kParts);
    // The settable handler is used on purpose: it shows the colour button, which gives the last
    // check something that a plain tap would change.
    auto priced = card(product("13", "jacket_a", 2, 1), &P::JacketSettingItemClick);
    auto limited = card(product("13", "jacket_l", 4, 2), &P::JacketItemClick);
    tap(priced);
    pool->deliverAll();
    ASSERT_TRUE(shownSelf(panel->settingButton));

    // Flag 4 marks the limited card. Its tap must leave the jacket, the frame, the remembered card
    // and the cart entry as the first tap set them.
    tap(limited);
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacket_a");
    EXPECT_TRUE(framed(priced));
    EXPECT_FALSE(framed(limited));
    EXPECT_TRUE(panel->lastJacketPanelItem == priced);
    EXPECT_EQ(cart(), "13=1");
    EXPECT_TRUE(shownSelf(panel->settingButton));  // a plain tap that went through would have hidden it
}

// Flags 2 and 3 both enter the cart, flag 1 does not. A slot has one entry, so the cart goes from
// "13=1" to "13=2" and then to empty.
TEST_F(SlotsCartTest, AnOwnedCardOfTheSameSlotDropsThePricedOneFromTheCart) {
    makePanel(kFemale, kBareBody, kParts);
    auto first = card(product("13", "jacket_a", 2, 1), &P::JacketItemClick);
    auto second = card(product("13", "jacket_b", 3, 2), &P::JacketItemClick);
    auto owned = card(product("13", "jacket_a", 1, 3), &P::JacketItemClick);
    tap(first);
    tap(second);
    EXPECT_EQ(cart(), "13=2");
    EXPECT_FALSE(framed(first));
    // This card names the same part as the first one but is another product, so the frame has to
    // follow the tapped card and not the part name.
    tap(owned);
    pool->deliverAll();
    EXPECT_EQ(cart(), "");
    EXPECT_FALSE(framed(second));
    EXPECT_TRUE(framed(owned));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacket_a");
}

// A second tap takes inner wear off only where the body may go without it. The top stays under a
// dress marked boobTubeTopClash but comes off a male body; the bottom stays when there is neither
// dress nor trousers and comes off under trousers that carry no clash mark.
TEST_F(SlotsCartTest, InnerWearThatMayNotComeOffIsWornAgainWhenItsCardIsTapped) {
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
        // Gender and description differ from case to case, so each one gets its own panel and
        // character.
        makePanel(c.gender, c.description, kParts);
        auto item = product(c.type, "inner", 2, 7);
        // Inner wear is identified by a texture and not by a part: the load type is cleared, and
        // the texture name pushed below is what the body record must show.
        item->avatarModule->loadType = "";
        auto entry = std::make_shared<AvatarModuleMaterialsData>();
        entry->textureName = "inner_tex";
        item->avatarModule->materialsDataList.push_back(entry);
        auto cardObject = card(item, c.handler);
        // Reads the body record anew on each call, so the same lambda serves before and after the
        // second tap. An empty name means that nothing is worn.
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
            // The refused take-off leaves everything as after the first tap: texture, frame,
            // remembered card and the entry, for example "26=7" for the bottom.
            EXPECT_EQ(wornName(), "inner_tex");
            EXPECT_TRUE(framed(cardObject));
            EXPECT_TRUE((*panel).*c.remembered == cardObject);
            EXPECT_EQ(cart(), std::string(c.type) + "=7");
        }
        // Removes this case's objects at once, before the next pass calls makePanel again.
        engine::DestroyImmediate(panel->gameObject());
        engine::DestroyImmediate(director->gameObject());
        engine::DestroyImmediate(*bodyObject);
    }
}

TEST_F(SlotsCartTest, ColourSettableTrousersPlaceTheColourButtonAboveAShownJacketButton) {
    makePanel(kFemale, kBareBody, kParts);
    for (bool jacketButtonShown : {true, false}) {
        SCOPED_TRACE(jacketButtonShown);
        // Set by hand, so the height depends on the jacket's button alone and no jacket has to be
        // worn: 725 when it is shown, 550 when it is hidden.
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

// Place one is keyed by the bare type and place two by the type with "#2". Thus "18=1 18#2=2"
// reads as product 1 in place one and product 2 in place two.
TEST_F(SlotsCartTest, TwoPricedItemsWornTogetherAreBothInTheCart) {
    makePanel(kFemale, kBareBody, kParts);
    // A and B are priced (flags 2 and 3), C is owned (flag 1) and so never gets an entry.
    auto a = headCard("hw_a", 2, 1), b = headCard("hw_b", 3, 2), c = headCard("hw_c", 1, 3);
    tap(a);
    tap(b);
    EXPECT_EQ(cart(), "18=1 18#2=2");
    tap(a);  // B moves up, and so does its entry
    EXPECT_EQ(cart(), "18=2");
    tap(c);  // an owned item into place 2
    EXPECT_EQ(cart(), "18=2");
    // B leaves place one and takes its entry along. C moves up without adding one, so the cart
    // ends empty.
    tap(b);
    EXPECT_EQ(wearing("HeadWear"), "hw_c");
    EXPECT_EQ(cart(), "");

    auto d = headCard("hw_d", 2, 4);
    tap(d);  // into place 2, beside C
    // Place two keeps its own key even though place one has no entry, because C there is owned.
    EXPECT_EQ(cart(), "18#2=4");
    tap(d);
    EXPECT_EQ(cart(), "");
}

TEST_F(SlotsCartTest, ALimitedItemChangesNoPlaceTagOrCart) {
    makePanel(kFemale, kBareBody, kParts);
    auto a = headCard("hw_a", 2, 1), limited = headCard("hw_b", 4, 2);
    tap(a);
    // Place two is free at this point, yet a limited item does not fill it.
    tap(limited);
    EXPECT_EQ(wearing("HeadWear"), "hw_a");
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_FALSE(panel->lastHeadWearPanelItem2);
    EXPECT_FALSE(framed(limited));
    EXPECT_EQ(cart(), "18=1");
}

TEST_F(SlotsCartTest, ClosingATagOfAChosenPlaceIsATapOnItsCard) {
    makePanel(kFemale, kBareBody, kParts);
    auto a = headCard("hw_a", 2, 1), b = headCard("hw_b", 2, 2);
    tap(a);
    tap(b);
    // Place two is closed first, so that closing place one afterwards has nothing to move up and
    // must leave both empty.
    panel->HeadWearTagColse(2);
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_FALSE(panel->lastHeadWearPanelItem2);
    EXPECT_FALSE(framed(b));
    EXPECT_EQ(cart(), "18=1");
    panel->HeadWearTagColse(1);
    EXPECT_EQ(wearing("HeadWear"), "-");
    EXPECT_FALSE(panel->lastHeadWearPanelItem);
    EXPECT_EQ(cart(), "");
}

TEST_F(SlotsCartTest, ClosingATagOfADescribedItemTakesItOffAndMovesTheSecondUpLeavingTheCart) {
    makePanel(kFemale, kDescribedPair, kParts);
    // Puts an entry into the cart that has nothing to do with head wear, so a close that cleared
    // or rewrote the cart would be noticed.
    auto priced = card(product("16", "hw_c", 2, 9), &P::StockingsItemClick);
    tap(priced);
    // hw_x comes off and hw_y moves from place two to place one, which also hides the second tag.
    panel->HeadWearTagColse(1);
    EXPECT_EQ(wearing("HeadWear"), "hw_y");
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_FALSE(shownSelf(panel->headWearTag2));
    EXPECT_EQ(cart(), "16=9");
    // The item that moved up came from the description, so there is still no card to remember for
    // place one.
    EXPECT_FALSE(panel->lastHeadWearPanelItem);

    panel->HeadWearTagColse(3);  // no such place: nothing comes off
    EXPECT_EQ(wearing("HeadWear"), "hw_y");
}


TEST_F(SlotsCartTest, ReopeningAWearTabReplaysPlaceTwoIntoTheCartAndOntoTheCharacterLeavingPlaceOne) {
    makePanel(kFemale, kBareBody, kParts);
    auto root = panel->gameObject().ref();
    // The tab's button and list are made here and hung under the panel's root, as
    // SetClothingTagButton is called with both.
    panel->headWearButton = button(*root, "headWearButton");
    auto list = GameObject::Create("headWearPanel");
    list->transform().SetParent(&root->transform(), false);
    panel->headWearPanel = list;
    auto a = headCard("hw_a", 2, 1), b = headCard("hw_b", 2, 2);
    tap(a);
    tap(b);
    // Together with the next line this removes B from the cart and from the character, while the
    // panel still remembers B's card for place two. The replay starts from that difference.
    director->products.erase("18#2");  // as the shop's delete leaves it
    avatar->CloseHeadWear(2);

    // Opening the tab puts B back on and restores "18#2=2". A must not go through a normal tap
    // here: it is still worn, so a tap would take it off and move B up.
    panel->SetClothingTagButton(panel->headWearButton, panel->headWearPanel);
    EXPECT_EQ(cart(), "18=1 18#2=2");
    EXPECT_EQ(wearing("HeadWear"), "hw_a");
    EXPECT_EQ(wearing("HeadWear2"), "hw_b");
    EXPECT_TRUE(panel->lastHeadWearPanelItem == a);
    EXPECT_TRUE(panel->lastHeadWearPanelItem2 == b);
    EXPECT_TRUE(framed(a));
    EXPECT_TRUE(framed(b));
}

TEST_F(SlotsCartTest, AnOwnedItemThatReplacesAPricedSecondItemDropsOnlyThatPlacesEntry) {
    makePanel(kFemale, kBareBody, kParts);
    auto a = headCard("hw_a", 2, 1), b = headCard("hw_b", 3, 2), owned = headCard("hw_c", 1, 3);
    tap(a);
    tap(b);
    // With both places filled, a new choice goes into place two. C replaces B there and, being
    // owned, removes "18#2=2" without adding an entry; "18=1" belongs to place one and stays.
    tap(owned);
    EXPECT_EQ(cart(), "18=1");
    EXPECT_EQ(wearing("HeadWear2"), "hw_c");
    EXPECT_FALSE(framed(b));
}

}  // namespace
}  // namespace avm::testing
