// The shop end to end: a clothing edit against the sample server in which priced items are tried on, finishing
// opens the shop, and the person on the phone buys, deletes or wishes for items with the panel's own buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "avatar_editor/AvatarEditorSettings.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "foundation/common/JsonTool.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

constexpr const char* kShop = "MainCanvas/ShopPanel/";
// Rows made from the template share the name ShopItem(Clone), so this path finds the first one.
// After a deletion it leads to the next item.
constexpr const char* kFirstRow = "MainCanvas/ShopPanel/ShopItemScroll/ShopItemContent/ShopItem(Clone)/";
// Just the end of the address; requestsTo matches paths by their ending, so a prefix on the sample
// server does not matter.
constexpr const char* kBuy = "/auth/V1.8.3/avatar/buyTaCartProduct";
constexpr const char* kWish = "/auth/V1.9.1/avatar/addRoleWish";

class ShopSessionTest : public EditorTest {
protected:
    // A clothing edit of the sample character, ready for trying on.
    void startClothing() {
        startEditor();
        setUp(setUpRecord("20"));
        ASSERT_TRUE(waitReady());
    }

    // A catalogue item of the sample wardrobe, priced as given; its picture is on the second site.
    ProductPtr item(const std::string& type, const std::string& part, int flag, std::int64_t id, int coins,
                    int diamonds) {
        // The product goes through the JSON reader like a catalogue record, so its field names are
        // tested too. The list prices repeat the sale prices, so no row shows one.
        const nlohmann::json j = {
            {"taProduct",
             {{"flag", flag},
              {"productResponse",
               {{"productId", id},
                {"customProductName", part},
                {"customProductUrl", server->baseUrl() + "/cdn/shop/1001.png"},
                {"coinSalePrice", coins},
                {"diamondSalePrice", diamonds},
                {"coinOriginalPrice", coins},
                {"diamondOriginalPrice", diamonds}}}}},
            {"avatarModule", {{"moduleType", type}, {"partName", part}, {"loadType", "2"}}}};
        return std::make_shared<Product>(*JsonTool::Deserialize<Product>(j.dump()));
    }
    // What a wardrobe card tap does: the item goes on the character and into the cart.
    void tryOn(const ProductPtr& p) {
        // The character comes first and the cart second, then frames run until the part has
        // loaded, so a test never finishes the edit with a part half way.
        director()->avatarModel->ChangeModule(p->avatarModule->moduleType, p->avatarModule);
        director()->AddShopping(p);
        const std::string part = p->avatarModule->partName;
        session().pumpUntil([&] { return director()->avatarModel->AllRoleParts.contains(part); });
    }
    void tryOnDressAndHeels() {
        tryOn(item("15", "dress1", 2, 1001, 30, 0));        // coins only
        // This id is 2^53 + 1, the first whole number a double cannot hold. If it passed through
        // floating point it would reach the server as 9007199254740992.
        tryOn(item("17", "heels1", 3, 9007199254740993, 20, 6));  // coins or diamonds
    }
    // The command is what the host sends for its finish button; two frames let the editor act on
    // it.
    void finish() { session().command("FinishPanel:{}"); session().frames(2); }
    std::vector<std::string> doneButtons() {
        std::vector<std::string> out;
        for (const auto& m : session().messages()) {
            // Parsing without exceptions: a message that is not JSON comes back as discarded and
            // is skipped.
            auto j = nlohmann::json::parse(m, nullptr, false);
            // Some messages carry a plain string as data, such as 1207 with "", so the type is
            // checked before looking for a key in it.
            if (j.is_discarded() || !j.contains("data") || !j["data"].is_object() || !j["data"].contains("enable"))
                continue;
            // Id, label and enabled flag with a space between them. An empty label leaves two
            // spaces, as in "1204  0".
            out.push_back(j["id"].get<std::string>() + " " + j["data"]["content"].get<std::string>() + " " +
                          j["data"]["enable"].get<std::string>());
        }
        return out;
    }
    std::vector<std::string> tipTexts() {
        std::vector<std::string> out;
        for (const auto& m : session().withId("9020")) out.push_back(dataOf(m)["tips_content"]);
        return out;
    }
    std::vector<tools::RecordedRequest> requestsTo(const std::string& suffix) {
        std::vector<tools::RecordedRequest> out;
        // The length is compared first, because subtracting a longer ending from a shorter path
        // would wrap around to a huge position.
        for (auto& r : server->requests())
            if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(r);
        return out;
    }
    bool shopShown() { return ui.active("MainCanvas/ShopPanel"); }
    // The description the edit hands back, after the closing pose.
    nlohmann::json finishedDescription() {
        // Older messages are dropped so that a description from an earlier finishing cannot be
        // taken for this one.
        session().clearMessages();
        finish();
        // The description is sent after the closing pose has played, so time has to pass before it
        // can be found.
        session().advance(1.7);
        auto results = session().withId("1251");
        // A null value tells the caller that nothing was handed back; callers check for it before
        // reading fields.
        if (results.empty()) return {};
        // The description travels as a string inside the message, so it is parsed a second time.
        return nlohmann::json::parse(dataOf(results.front())["roleData"].get<std::string>());
    }
};

TEST_F(ShopSessionTest, FinishingWithPricedItemsOpensTheShopAndBuyingInCoinsFinishesTheEdit) {
    startClothing();
    session().clearMessages();
    tryOnDressAndHeels();
    // One message for each item put in the cart. The label says "next step" because finishing now
    // leads to the shop.
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1201 下一步 1", "1201 下一步 1"}));

    session().clearMessages();
    finish();
    EXPECT_TRUE(shopShown());
    // While the cart holds unpaid items the description must not go out.
    EXPECT_TRUE(session().withId("1251").empty());
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1204  0"}));
    ASSERT_TRUE(session().pumpUntil([&] { return ui.text(std::string(kShop) + "Balance/RoleGoldText") == "500"; }));
    EXPECT_EQ(ui.text(std::string(kShop) + "Balance/RoleDiamondText"), "50");
    const auto balance = requestsTo("/userCapital/selectCapitalByUserId");
    ASSERT_EQ(balance.size(), 1u);
    EXPECT_EQ(balance[0].token, EditorSession::kToken);
    // In coins the dress costs 30 and the heels 20, so 50 in all. No diamonds are due, as the
    // heels' 6 apply in the other mode.
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceGoldText"), "50");
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceDiamondText"), "0");
    // The row's picture comes from the second site.
    auto picture = engine::GameObject::Find(std::string(kFirstRow) + "PictureFrame/Picture")->GetComponent<engine::RawImage>();
    ASSERT_TRUE(session().pumpUntil([&] { return bool(picture->texture()); }));
    EXPECT_EQ(picture->texture()->width(), 20);

    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));
    // The tip is sent once the reply has been handled, so waiting for it also waits for the cart
    // and the panel.
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("9020"); }));
    const auto buy = requestsTo(kBuy);
    ASSERT_EQ(buy.size(), 1u);
    EXPECT_EQ(buy[0].method, "POST");
    EXPECT_EQ(buy[0].token, EditorSession::kToken);
    EXPECT_EQ(buy[0].body, R"({"buyType":10,"productIdList":[1001,9007199254740993]})");
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"结算完成，快去体验一下新装吧~"}));
    // The label changes from "next step" to "confirm", since finishing no longer passes through
    // the shop.
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1205  0", "1201 确定 1"}));
    EXPECT_FALSE(shopShown());

    // The next finishing ends the edit with the bought items on.
    auto result = finishedDescription();
    ASSERT_FALSE(result.is_null());
    EXPECT_EQ(result["dress"]["partName"], "dress1");
    EXPECT_EQ(result["foot"]["partName"], "heels1");
    EXPECT_FALSE(shopShown());
}

TEST_F(ShopSessionTest, PayingInDiamondsSendsThePayModeAndTheDiamondTotal) {
    startClothing();
    tryOnDressAndHeels();
    finish();
    ASSERT_TRUE(session().pumpUntil([&] { return ui.text(std::string(kShop) + "Balance/RoleGoldText") == "500"; }));
    ASSERT_TRUE(ui.tap(std::string(kShop) + "Total/PrioriGoldButton"));
    // The dress has no diamond price and stays at 30 coins; the heels change from 20 coins to 6
    // diamonds.
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceGoldText"), "30");
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceDiamondText"), "6");
    EXPECT_TRUE(ui.active(std::string(kShop) + "Total/PrioriDiamondButton"));
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));
    // The request alone is not enough: the cart is emptied when the reply is handled, which the
    // tip marks.
    ASSERT_TRUE(session().pumpUntil([&] { return !requestsTo(kBuy).empty() && session().has("9020"); }));
    // The chosen mode goes out as 20 and the server gets the ids without prices.
    EXPECT_EQ(requestsTo(kBuy)[0].body, R"({"buyType":20,"productIdList":[1001,9007199254740993]})");
    EXPECT_TRUE(director()->products.empty());
}

TEST_F(ShopSessionTest, ARefusedOrFailedPurchaseLeavesTheShopUsableAndNothingUnpaidLeavesTheEdit) {
    startClothing();
    tryOnDressAndHeels();
    finish();
    ASSERT_TRUE(session().pumpUntil([&] { return ui.text(std::string(kShop) + "Balance/RoleGoldText") == "500"; }));

    // The last argument limits the reply to one request, so the next purchase meets whatever is
    // set up after it.
    server->overrideReply(kBuy, R"({"code":"10009","message":"余额不足","data":null})", 1);
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("9020"); }));
    // The server's own reason is shown for a refusal, unlike the fixed text for the two failures
    // below.
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"余额不足"}));
    EXPECT_TRUE(shopShown());
    EXPECT_TRUE(doneButtons().empty());
    EXPECT_EQ(director()->products.size(), 2u);
    // Nothing was paid, so nothing may be owned; an owned item would be kept out of the cart from
    // then on.
    EXPECT_TRUE(director()->alreadyOwned.empty());

    server->injectFault(kBuy, tools::Fault::Status500, 1);
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));  // usable again
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("9020"); }));
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"购买失败，请稍后再试"}));
    EXPECT_TRUE(shopShown());

    server->overrideReply(kBuy, "<html>busy</html>", 1);
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("9020"); }));
    EXPECT_EQ(tipTexts(), (std::vector<std::string>{"购买失败，请稍后再试"}));

    // Finishing again still leads to the shop: the unpaid items never go to the host.
    session().command("CloseShoppingPanel:{}");
    session().frames(2);
    EXPECT_FALSE(shopShown());
    session().clearMessages();
    finish();
    // The same time that finishedDescription allows, so a description wrongly sent would have
    // arrived by now.
    session().advance(1.7);
    EXPECT_TRUE(session().withId("1251").empty());
    EXPECT_TRUE(shopShown());
    // One request for each of the three taps: no automatic retry, and none from finishing again.
    EXPECT_EQ(requestsTo(kBuy).size(), 3u);
}

TEST_F(ShopSessionTest, DeletingCartItemsTakesThemOffTheCharacterAndTheEditFinishesWithTheSetUpClothes) {
    startClothing();
    tryOnDressAndHeels();
    finish();
    ASSERT_TRUE(shopShown());
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kFirstRow) + "DeleteButton"));  // the dress
    session().frames(2);
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1204  0"}));
    EXPECT_EQ(director()->products.size(), 1u);
    // 50 less the dress's 30 leaves the heels' 20. The shop stays open and was announced again.
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceGoldText"), "20");

    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kFirstRow) + "DeleteButton"));  // the heels
    session().frames(2);
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1205  0", "1201 确定 1"}));
    EXPECT_FALSE(shopShown());
    session().advance(0.5);

    auto result = finishedDescription();
    ASSERT_FALSE(result.is_null());
    // Absence matters here: the dress has to leave the description for the jacket and trousers
    // below it to return.
    EXPECT_TRUE(result["dress"].is_null());
    EXPECT_EQ(result["jacket"]["partName"], "jacket1");
    EXPECT_EQ(result["trousers"]["partName"], "pants1");
    EXPECT_EQ(result["foot"]["partName"], "shoe1");
    // The shop was opened and emptied, yet no purchase went out, so the edit ends without a
    // payment.
    EXPECT_TRUE(requestsTo(kBuy).empty());
}

TEST_F(ShopSessionTest, TheWishListTellsTheHostAndMarksItemsAlreadyWished) {
    startClothing();
    tryOnDressAndHeels();
    finish();
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kFirstRow) + "WishButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1207"); }));
    // 1208 is kept for items that were on the list already; a first wish sends 1207 alone.
    EXPECT_FALSE(session().has("1208"));
    const auto wish = requestsTo(kWish);
    ASSERT_EQ(wish.size(), 1u);
    EXPECT_EQ(wish[0].body, R"({"avatarRoleId":10086,"productId":1001})");

    // The same item is wished for again, and for this one request the server answers that it has
    // it.
    server->overrideReply(kWish, R"({"code":"10022","message":"已在心愿单中"})", 1);
    session().clearMessages();
    ASSERT_TRUE(ui.tap(std::string(kFirstRow) + "WishButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1208"); }));
    EXPECT_EQ(session().messages(),
              (std::vector<std::string>{R"({"id":"1207","data":""})", R"({"id":"1208","data":""})"}));
    // Wishing is independent of buying, so both items remain in the cart.
    EXPECT_EQ(director()->products.size(), 2u);
}

TEST_F(ShopSessionTest, APricedWardrobeCardLeadsThroughTheShopToTheFinishedEdit) {
    startClothing();
    auto panel = director()->clothingPanelView;
    // The catalogue loads in pages. The test waits until the five records are in and no page is
    // loading, so the cards are not rebuilt while it looks for one.
    ASSERT_TRUE(session().pumpUntil([&] { return panel->dressData.size() == 5 && !panel->dressNextLoading; }));
    engine::Transform* card = nullptr;
    auto& content = panel->dressPanelContent->transform();
    // Stops at the first card found. Rows with another name and rows without cards are passed
    // over, so the search does not depend on where the product row stands.
    for (int i = 0; i < content.childCount() && !card; ++i) {
        auto& row = content.GetChild(i);
        if (!row.gameObject().name().starts_with("ClothingProductItem")) continue;
        if (auto cards = row.GetChild(1).Find("Viewport/Content"); cards && cards->childCount() > 0)
            card = &cards->GetChild(0);
    }
    // Fatal, because the card is dereferenced next.
    ASSERT_NE(card, nullptr);
    session().clearMessages();
    ASSERT_TRUE(card->gameObject().GetComponent<engine::Button>()->Press());
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1201 下一步 1"}));
    ASSERT_EQ(director()->products.size(), 1u);
    // The id comes from the sample catalogue, so it is read from the cart and compared with the
    // request body later.
    const std::int64_t id = productIdOf(*director()->products.begin()->second);
    // The tap puts the item in the cart at once, while its part still has to load before the edit
    // is finished.
    ASSERT_TRUE(session().pumpUntil([&] { return director()->avatarModel->AllRoleParts.contains("dress1"); }));

    finish();
    ASSERT_TRUE(shopShown());
    ASSERT_TRUE(session().pumpUntil([&] { return ui.text(std::string(kShop) + "Balance/RoleGoldText") == "500"; }));
    EXPECT_EQ(ui.text(std::string(kFirstRow) + "ProductName"), "碎花连衣裙");
    // The price comes from the catalogue record, so this covers its way from the card through the
    // cart to the total.
    EXPECT_EQ(ui.text(std::string(kShop) + "Total/PriceGoldText"), "80");
    ASSERT_TRUE(ui.tap(std::string(kShop) + "ShoppingButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("9020"); }));
    EXPECT_EQ(requestsTo(kBuy).at(0).body, R"({"buyType":10,"productIdList":[)" + std::to_string(id) + "]}");

    auto result = finishedDescription();
    ASSERT_FALSE(result.is_null());
    EXPECT_EQ(result["dress"]["partName"], "dress1");
}

TEST_F(ShopSessionTest, CartButtonIconsComeFromTheSecondSite) {
    startClothing();
    // Set before the icon is asked for, because the address of the picture is built from it.
    session().run().engine().service<AvatarEditorSettings>().iconServerAddress = server->baseUrl() + "/cdn";
    auto button = engine::GameObject::Create("IconButton");
    auto icon = engine::GameObject::Create("Icon");
    // The picture goes into the raw image of the button's child and not onto the button itself, so
    // the child has to be attached first.
    icon->transform().SetParent(&button->transform(), false);
    auto raw = icon->AddComponent<engine::RawImage>();
    director()->SetButtonImage("hat1", button);
    ASSERT_TRUE(session().pumpUntil([&] { return bool(raw->texture()); }));
    // 16 wide, unlike the 20 of the shop's product picture, so the two pictures cannot be mistaken
    // for each other.
    EXPECT_EQ(raw->texture()->width(), 16);
    EXPECT_EQ(requestsTo("/cdn/avatar_module/face/hat1.png").size(), 1u);
    // The icon is also kept on disk under its name, in the folder that holds the shop's pictures.
    EXPECT_TRUE(fs::exists(session().streamDir() / "clothing_icon" / "hat1.png"));
}

}  // namespace
}  // namespace avm::editor_testing
