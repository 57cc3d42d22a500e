// The shop panel: rows, prices and totals by pay mode, the balance, buying (accepted, refused, failed), the
// wish list, deleting items and closing.
#include <gtest/gtest.h>

#include "engine/fs/File.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "foundation/pool/PoolManger.h"
#include "tests/avatar_editor/ShopFixture.h"

namespace avm::testing {
namespace {

using engine::FakeTransport;
using engine::HttpMethod;

// Tests use this one address to route the purchase reply, to count the requests sent and to
// release a held reply, so all three must match what the shop posts to.
const std::string kBuy = kApi + "/auth/V1.8.3/avatar/buyTaCartProduct";
const std::string kWish = kApi + "/auth/V1.9.1/avatar/addRoleWish";

class ShopPanelTest : public ShopTest {
protected:
    bool shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
    // Coins before the slash, diamonds after it, as the panel shows them: "80/12" is 80 coins and
    // 12 diamonds.
    std::string totals() { return shop->PriceGoldText->text() + "/" + shop->PriceDiamondText->text(); }
    // A fatal assertion in a helper leaves just the helper, and the calling test runs on with the
    // failure recorded.
    void press(const engine::Ref<engine::Button>& b) { ASSERT_TRUE(b->Press()); }
    // The second argument is the button's child index inside the row: 5 deletes the item, 6 puts
    // it on the wish list.
    void pressRow(int i, int button) { ASSERT_TRUE(child(row(i), button).GetComponent<engine::Button>()->Press()); }
    // The three items of the worked example, and a diamond-only one.
    void fillCart() {
        // After the type come the flag, the product id, the sale prices in coins and diamonds,
        // then the two list prices. The third id, 5000000000, does not fit 32 bits, so a narrowed
        // id would show up in the lists, request bodies and file names checked below.
        director->products["13"] = product({"13", 2, 11, 30, 0, 30});            // coin-only, list price equal
        director->products["14"] = product({"14", 2, 12, 50, 8, 60, 8});        // both, coin list price above
        director->products["18"] = product({"18", 3, 5000000000LL, 0, 12, 0, 15});  // diamond-only, list above
    }
};

TEST_F(ShopPanelTest, RowsShowNamesPricesAndPicturesAndTheTotalsFollowThePayMode) {
    engine::Texture2D picture(20, 20);
    const auto png = engine::encodePng(picture);
    // One reply serves all picture addresses, so the rows differ in their file names and not in
    // what they load.
    transport->route(kApi + "/pictures/*", FakeTransport::Reply::ok(std::string(png.begin(), png.end())));
    engine::File::createDirectory(Singleton<PoolManger>::Instance()->getLocalStreamDir() + "clothing_icon");
    fillCart();
    openShop();
    // The balance comes with a reply, not with the opening itself, so the test runs frames until
    // the text changes.
    runUntil([&] { return shop->RoleGoldText->text() == "500"; });
    EXPECT_EQ(shop->RoleDiamondText->text(), "50");
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1204  0"}));
    // Fatal, because the checks below index rows 0 to 2.
    ASSERT_EQ(shop->ShopItemList.size(), 3u);
    EXPECT_EQ(shop->buyTaCart->productIdList, (std::vector<std::int64_t>{11, 12, 5000000000LL}));

    // Coin-only, the list price equal to the sale price: no list price.
    EXPECT_EQ(textOf(child(row(0), 1)), "item 11");
    // Children 2, 3 and 4 are the coin, the diamond and the combined price block. One of them is
    // active per row, chosen by which sale prices are above zero.
    EXPECT_TRUE(child(row(0), 2).activeSelf());
    EXPECT_FALSE(child(row(0), 3).activeSelf());
    EXPECT_FALSE(child(row(0), 4).activeSelf());
    EXPECT_EQ(textOf(child(child(row(0), 2), 0)), "30");
    // Child 1 of a price block is the list price. Here it is 30 against a sale price of 30, so it
    // stays hidden.
    EXPECT_FALSE(child(child(row(0), 2), 1).activeSelf());
    // Both prices, the coin list price shown: the diamonds move to child 3.
    auto& both = child(row(1), 4);
    EXPECT_TRUE(both.activeSelf());
    EXPECT_FALSE(child(row(1), 2).activeSelf());
    EXPECT_EQ(textOf(child(both, 0)), "50");
    EXPECT_TRUE(child(both, 1).activeSelf());
    EXPECT_EQ(textOf(child(both, 1)), "60");
    // The combined block has two places for the diamonds: child 2, and child 3 for when the coin
    // list price takes up room. With 60 above 50 the list price shows, so child 3 is used.
    EXPECT_FALSE(child(both, 2).activeSelf());
    EXPECT_TRUE(child(both, 3).activeSelf());
    EXPECT_EQ(textOf(child(child(both, 3), 0)), "8");
    // The diamond list price follows the same rule as the coin one: 8 against 8 is hidden, while
    // 15 against 12 in the last row is shown.
    EXPECT_FALSE(child(child(both, 3), 1).activeSelf());
    // Diamond-only with a higher list price.
    EXPECT_TRUE(child(row(2), 3).activeSelf());
    EXPECT_EQ(textOf(child(child(row(2), 3), 0)), "12");
    EXPECT_TRUE(child(child(row(2), 3), 1).activeSelf());
    EXPECT_EQ(textOf(child(child(row(2), 3), 1)), "15");

    // Pictures arrive in the frame's raw image and are kept under the product id.
    auto pictureOf = [&](int i) { return child(child(row(i), 0), 1).GetComponent<engine::RawImage>()->texture(); };
    // Downloads finish in later frames. The last row is waited for as well, because the file
    // checked next belongs to it.
    runUntil([&] { return bool(pictureOf(0)) && bool(pictureOf(2)); });
    EXPECT_TRUE(engine::File::exists(Singleton<PoolManger>::Instance()->getLocalStreamDir() +
                                     "clothing_icon/shop_5000000000.png"));

    // Paying in coins: 30 + 50 coins and the diamond-only 12; in diamonds: 30 coins, 8 + 12 diamonds.
    EXPECT_EQ(totals(), "80/12");
    // The visible button names the mode that is being paid in, and pressing it switches to the
    // other one. Coins are the mode at the start.
    EXPECT_TRUE(shown(shop->PrioriGoldButton));
    EXPECT_FALSE(shown(shop->PrioriDiamondButton));
    press(shop->PrioriGoldButton);
    // 20 is the value for paying in diamonds; coins are sent as 10. The mode matters just for
    // items with both prices: item 12 moves from 50 coins to 8 diamonds, giving 30 coins and 8 +
    // 12 diamonds.
    EXPECT_EQ(shop->buyTaCart->buyType, 20);
    EXPECT_EQ(totals(), "30/20");
    EXPECT_FALSE(shown(shop->PrioriGoldButton));
    EXPECT_TRUE(shown(shop->PrioriDiamondButton));

    // The pay mode stays for the next opening, which asks for the balance again.
    openShop();
    EXPECT_EQ(totals(), "30/20");
    // Opening again must replace the rows and not append to them; appending would give 6 here.
    EXPECT_EQ(shop->ShopItemList.size(), 3u);
    runFrames(2);
    // The list and the scene are checked separately: a row dropped from the list but left under
    // the content object would still be seen by the player.
    EXPECT_EQ(ShopTest::canvasHolder->findDescendant("ShopItemContent")->transform().childCount(), 3);
    EXPECT_EQ(transport->count(kApi + "/auth/V1.8.3/userCapital/selectCapitalByUserId*"), 2u);
    press(shop->PrioriDiamondButton);
    EXPECT_EQ(totals(), "80/12");
}

TEST_F(ShopPanelTest, APurchaseCountsOnlyWhenTheServerAcceptsIt) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        // Whether the cart should be emptied and its items owned afterwards; it selects the group
        // of checks at the end of the loop.
        bool bought;
        std::string tip;
    };
    auto failed = FakeTransport::Reply::failing(FakeTransport::Fault::NetworkError);
    // Acceptance needs both a good HTTP status and code "200" in the body. A refusal shows the
    // server's message, and a reply without a usable message falls back to the fixed text. The
    // message of an accepted purchase is not shown.
    const std::vector<Case> cases = {
        {"accepted", FakeTransport::Reply::ok(R"({"code":"200","message":"操作成功","data":null})"), true,
         "结算完成，快去体验一下新装吧~"},
        {"refused with its reason", FakeTransport::Reply::ok(R"({"code":"10009","message":"库存不足","data":null})"),
         false, "库存不足"},
        {"refused without a reason", FakeTransport::Reply::ok(R"({"code":"10009"})"), false, "购买失败，请稍后再试"},
        {"not JSON", FakeTransport::Reply::ok("<html>busy</html>"), false, "购买失败，请稍后再试"},
        {"an HTTP error", FakeTransport::Reply::withStatus(500, "{}"), false, "购买失败，请稍后再试"},
        {"no connection", failed, false, "购买失败，请稍后再试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The accepted case leaves its three ids here, and the cases after it expect the list to
        // be empty.
        director->alreadyOwned.clear();
        fillCart();
        openShop();
        // The purchase is checked against the balance, so pressing earlier would end in the
        // short-balance tip and send nothing.
        runUntil([&] { return shop->roleGold == 500; });
        // Messages and requests from opening the shop are dropped, so the counts below cover the
        // purchase alone.
        host.clear();
        transport->clearLog();
        // The case is const, so a copy takes the hold flag. Holding the reply keeps the purchase
        // in flight long enough to look at the button.
        auto reply = c.reply;
        reply.hold = true;
        transport->route(HttpMethod::Post, kBuy, reply);

        press(shop->ShoppingButton);
        runFrames(2);
        ASSERT_EQ(transport->count(kBuy), 1u);
        EXPECT_EQ(transport->requests().back().bodyText(), R"({"buyType":10,"productIdList":[11,12,5000000000]})");
        EXPECT_FALSE(shop->ShoppingButton->interactable());  // no second purchase while one is in flight
        transport->releaseMatching(kBuy);
        runFrames(3);

        // The button must come back after failures too, or the player could not try again.
        EXPECT_TRUE(shop->ShoppingButton->interactable());
        // The text after the bar is the tip's action, empty here. The short-balance tip for
        // diamonds has one.
        EXPECT_EQ(tips(), (std::vector<std::string>{c.tip + "|"}));
        if (c.bought) {
            // The shop reports its closing with 1205, then 1201 gives the host's button the label
            // for finishing the edit.
            EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1205  0", "1201 确定 1"}));
            EXPECT_TRUE(director->products.empty());
            EXPECT_EQ(director->alreadyOwned, (std::vector<std::int64_t>{11, 12, 5000000000LL}));
            EXPECT_FALSE(panel->activeSelf());
            // Bought items count as owned for the rest of the scene.
            director->AddShopping(product({"13", 2, 11, 30}));
            EXPECT_TRUE(director->products.empty());
        } else {
            EXPECT_TRUE(doneButtons().empty());
            EXPECT_EQ(cartKeys(), (std::vector<std::string>{"13", "14", "18"}));
            EXPECT_TRUE(director->alreadyOwned.empty());
            EXPECT_TRUE(panel->activeSelf());
        }
        director->products.clear();
    }
}

// Rows and the purchase follow the order the items went into the cart; a row deleted while the purchase is
// out was charged for, so it is owned when the purchase succeeds.
TEST_F(ShopPanelTest, RowsFollowTheCartsOrderAndADeletedRowOfASentPurchaseIsOwned) {
    // Deleting a row also takes the item off the character, so one is set up here.
    character(kBareBody);
    // Type 18 goes in before 13 on purpose. Sorting by key would put 13 first, a difference the
    // cart of the other tests cannot show because there both orders agree.
    director->AddShopping(product({"18", 3, 5000000000LL, 0, 12, 0, 15}));
    director->AddShopping(product({"13", 2, 11, 30, 0, 30}));
    openShop();
    runUntil([&] { return shop->roleGold == 500; });
    EXPECT_EQ(cartKeys(), (std::vector<std::string>{"18", "13"}));
    EXPECT_EQ(textOf(child(row(0), 1)), "item 5000000000");
    EXPECT_EQ(shop->buyTaCart->productIdList, (std::vector<std::int64_t>{5000000000LL, 11}));

    auto reply = FakeTransport::Reply::ok(R"({"code":"200","message":"操作成功","data":null})");
    reply.hold = true;
    transport->route(HttpMethod::Post, kBuy, reply);
    press(shop->ShoppingButton);
    runFrames(2);
    pressRow(1, 5);  // the jacket's row, deleted while the purchase is out
    runFrames(1);
    transport->releaseMatching(kBuy);
    runFrames(3);
    // The owned ids are those that were sent, in that order, and not what is left in the cart when
    // the reply arrives. Reading the cart then would lose id 11, which was paid for.
    EXPECT_EQ(director->alreadyOwned, (std::vector<std::int64_t>{5000000000LL, 11}));
    EXPECT_TRUE(director->products.empty());
}

TEST_F(ShopPanelTest, AShortBalanceStopsThePurchaseWithItsTip) {
    const std::string kBalance = kApi + "/auth/V1.8.3/userCapital/selectCapitalByUserId*";
    auto late = FakeTransport::Reply::ok(balance(500, 50));
    // The reply is held so that the first press happens while the balance is still 0.
    late.hold = true;
    transport->route(HttpMethod::Get, kBalance, late);
    fillCart();
    openShop();
    // Before the balance arrives the purchase compares against nothing held.
    press(shop->ShoppingButton);
    transport->releaseMatching(kBalance);
    // The first balance has to land before the second one is routed, so it cannot replace the 80
    // later.
    runUntil([&] { return shop->roleGold == 500; });
    transport->route(HttpMethod::Get, kBalance, FakeTransport::Reply::ok(balance(80, 11)));
    openShop();
    runUntil([&] { return shop->roleGold == 80; });
    press(shop->ShoppingButton);  // 80 coins are enough, 11 diamonds are not
    // The first press is short of both, 0 against 80 coins and 0 against 12 diamonds, yet gives
    // one tip: coins are compared first and stop the purchase. On the second press 80 equals the
    // price and passes, then 11 is below 12.
    EXPECT_EQ(tips(), (std::vector<std::string>{"您的金币不足|", "您的钻石不足|去充值"}));
    EXPECT_EQ(transport->count(kBuy), 0u);
    EXPECT_TRUE(shop->ShoppingButton->interactable());
}

TEST_F(ShopPanelTest, ABalanceReplyThatDoesNotReadChangesNothing) {
    transport->route(HttpMethod::Get, kApi + "/auth/V1.8.3/userCapital/selectCapitalByUserId*",
                     FakeTransport::Reply::ok("not json"));
    fillCart();
    openShop();
    // No value will change here, so a fixed number of frames gives the reply time to be handled.
    runFrames(5);
    EXPECT_EQ(shop->roleGold, 0);
    EXPECT_EQ(shop->RoleGoldText->text(), "0");
}

TEST_F(ShopPanelTest, TheWishListSendsTheCharacterAndTheProductAndTellsTheHost) {
    fillCart();
    openShop();
    host.clear();
    pressRow(2, 6);
    runUntil([&] { return !host.messagesWithId("1207").empty(); });
    // Both ids go out as JSON numbers and exceed 32 bits: 4294967301 is 2^32 + 5 and would shrink
    // to 5 if narrowed.
    EXPECT_EQ(transport->requests().back().bodyText(), R"({"avatarRoleId":4294967301,"productId":5000000000})");
    EXPECT_EQ(host.messages(), (std::vector<std::string>{R"({"id":"1207","data":""})"}));

    host.clear();
    transport->route(HttpMethod::Post, kWish, FakeTransport::Reply::ok(R"({"code":"10022","message":"已在心愿单"})"));
    pressRow(0, 6);
    runUntil([&] { return !host.messagesWithId("1207").empty(); });
    // The wait ends at 1207, so one more frame lets a following 1208 arrive before the list is
    // compared.
    runFrames(1);
    // Code 10022 means the item was already wished for. The host still gets 1207 first, with 1208
    // added after it.
    EXPECT_EQ(host.messages(), (std::vector<std::string>{R"({"id":"1207","data":""})", R"({"id":"1208","data":""})"}));
    EXPECT_EQ(cartKeys(), (std::vector<std::string>{"13", "14", "18"}));

    // A failed request, or a character id that is not a number, tells nothing.
    host.clear();
    transport->route(HttpMethod::Post, kWish, FakeTransport::Reply::withStatus(500));
    pressRow(0, 6);
    runFrames(5);
    const size_t sent = transport->count(kWish);
    // The text starts with digits, so a reader that stops at the first letter would accept it as
    // 12. The whole text must be a number.
    director->avatarRoleId = "12a";
    pressRow(0, 6);
    runFrames(5);
    // The count is unchanged, so the bad id stops the wish before a request is made.
    EXPECT_EQ(transport->count(kWish), sent);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(ShopPanelTest, DeletingItemsRebuildsTheShopUntilTheLastClosesIt) {
    character(kBareBody);
    director->products["16"] = product({"16", 2, 21, 10});
    director->products["17"] = product({"17", 2, 22, 20});
    openShop();
    host.clear();
    pressRow(0, 5);
    runFrames(1);
    EXPECT_EQ(cartKeys(), (std::vector<std::string>{"17"}));
    // The remaining item moves up to row 0, so row indexes taken before a deletion no longer hold.
    ASSERT_EQ(shop->ShopItemList.size(), 1u);
    EXPECT_EQ(textOf(child(row(0), 1)), "item 22");
    EXPECT_EQ(totals(), "20/0");
    // The rebuild announces the shop to the host again, with the same message as an opening.
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1204  0"}));
    EXPECT_EQ(canvasHolder->findDescendant("ShopItemContent")->transform().childCount(), 1);

    host.clear();
    pressRow(0, 5);
    runFrames(1);
    EXPECT_TRUE(director->products.empty());
    // An emptied cart ends the same way as a purchase: the shop closes and the host's button is
    // set for finishing.
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1205  0", "1201 确定 1"}));
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ShopPanelTest, TheCloseButtonClosesTheShopAndKeepsTheCart) {
    fillCart();
    openShop();
    host.clear();
    press(shop->CloseButton);
    // Unlike the two endings above there is no 1201, because the cart still holds items to pay
    // for.
    EXPECT_EQ(doneButtons(), (std::vector<std::string>{"1205  0"}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(director->products.size(), 3u);
}

}  // namespace
}  // namespace avm::testing
