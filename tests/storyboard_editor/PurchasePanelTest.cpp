// The in-editor purchase panel through the UI against the sample server: the product request, the layouts and
// their buy buttons, the purchase request and its replies, and what enters the backpack.
#include <gtest/gtest.h>

#include "storyboard_editor/PurchasePanel.h"
#include "tests/storyboard_editor/PanelsSession.h"

namespace avm::editor_panels_testing {
namespace {

// Runs whole purchases through the UI: a test starts the editor, opens the shop for an id, taps a
// buy button, waits for the reply, then checks the request, the toast, the panel and the backpack.
// Replies arrive while the session is pumped, so checks have to come after a wait. The
// PurchasePanel singleton holds the state these waits watch: purchasedBackpack is filled after the
// start, and UserBuyProductBool marks an answered purchase. The server's request log shows what
// was really sent.
constexpr const char* kSingle = "EditorPanels/Shop/ShoppingPanel/SingleShopPanel";
constexpr const char* kGift = "EditorPanels/Shop/ShoppingPanel/GiftShopPanel";
constexpr const char* kShopping = "EditorPanels/Shop/ShoppingPanel";

class PurchasePanelTest : public PanelsTest {
protected:
    engine::Ref<PurchasePanel> shop() { return Singleton<PurchasePanel>::Instance(); }
    // Opens the panel for a prop of the sample action's list.
    void open(const std::string& propId) {
        // The ASSERT macros need a function returning void; a failure here leaves open(), not the
        // calling test.
        ASSERT_TRUE(run().pumpUntil([&] { return shop()->purchasedBackpack.has_value(); }));  // fetched at the start
        // The prop buttons exist only after action 5001 has been tapped, so the first call in a
        // test builds them and later calls skip the tap.
        if (!ui.exists(std::string(kProps) + "/PropContent/Prop2001")) {
            ASSERT_TRUE(ui.tap(actionItem(kHot, "5001")));
            ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kProps) + "/PropContent/Prop2001"); }));
        }
        // The last argument becomes the type of the product query: open("2001") sends
        // relationId=2001&type=2.
        shop()->ShowShppingPlane(engine::GameObject::Find(std::string(kProps) + "/PropContent/Prop" + propId), propId, 2);
        ASSERT_TRUE(run().pumpUntil([&] { return ui.active(kShopping); }));
    }
    // A missing backpack or list gives an empty vector. An entry without an id still counts, as an
    // empty string.
    std::vector<std::string> itemProps() {
        std::vector<std::string> ids;
        if (shop()->purchasedBackpack && shop()->purchasedBackpack->itemPropList)
            for (const auto& c : *shop()->purchasedBackpack->itemPropList) ids.push_back(c.relationId.value_or(""));
        return ids;
    }
    std::vector<std::string> actionProps() {
        std::vector<std::string> ids;
        if (shop()->purchasedBackpack && shop()->purchasedBackpack->actionPropList)
            for (const auto& c : *shop()->purchasedBackpack->actionPropList) ids.push_back(c.relationId.value_or(""));
        return ids;
    }
    // Refused and failed purchases count as answered too. Tests that buy repeatedly rely on the
    // flag being down again after the next tap.
    bool buyAnswered() {
        return run().pumpUntil([&] { return shop()->UserBuyProductBool; });
    }
};

TEST_F(PurchasePanelTest, ACoinProductShowsOneCoinButtonAndTwoQuickTapsBuyOnceIntoTheBackpack) {
    startEditor();
    // The backpack fetched at the start holds a bought action and no list of props.
    ASSERT_TRUE(run().pumpUntil([&] { return shop()->purchasedBackpack.has_value(); }));
    EXPECT_EQ(lastRequest("/auth/V1.7.1/prop/selectPropBackpackUnity").token, "sample-user-token");
    EXPECT_EQ(actionProps(), std::vector<std::string>{"5001"});
    open("2001");
    const auto product = lastRequest("/auth/V1.8.2/mall/findUnityProductByRelationId");
    EXPECT_EQ(product.query, "relationId=2001&type=2");
    EXPECT_EQ(product.token, "sample-user-token");
    EXPECT_TRUE(ui.active(kSingle));
    EXPECT_FALSE(ui.active(kGift));
    EXPECT_EQ(ui.text(std::string(kSingle) + "/GoldText"), "120");
    EXPECT_EQ(ui.text(std::string(kSingle) + "/DiamondText"), "8");
    EXPECT_EQ(ui.text(std::string(kSingle) + "/Name"), "花束");
    EXPECT_TRUE(ui.active(std::string(kSingle) + "/Gold"));
    EXPECT_EQ(ui.text(std::string(kSingle) + "/Gold/Price"), "30");
    EXPECT_FALSE(ui.active(std::string(kSingle) + "/DiamondButton"));
    EXPECT_FALSE(ui.active(std::string(kSingle) + "/GoldAndDiamondButton"));
    EXPECT_EQ(ui.text(std::string(kSingle) + "/GoldButton/Price"), "30");

    ASSERT_TRUE(ui.tap(std::string(kSingle) + "/GoldButton"));
    // This tap does not wait for the first reply; the count of 1 below shows that it sends
    // nothing.
    ASSERT_TRUE(ui.tap(std::string(kSingle) + "/GoldButton"));
    ASSERT_TRUE(buyAnswered());
    EXPECT_EQ(server->count("/auth/V1.7.4/mall/buyProduct"), 1u);
    const auto buy = lastRequest("/auth/V1.7.4/mall/buyProduct");
    EXPECT_EQ(buy.method, "POST");
    // The body is compared as text, so its uneven spacing matters. The buyType is 10 for coins and
    // 20 for diamonds.
    EXPECT_EQ(buy.body, R"({ "buyNum": 1,"buyType": 10, "productId": 7,"userId": 0})");
    EXPECT_EQ(editor()->lastWarning, "购买成功");
    EXPECT_FALSE(ui.active(kShopping));
    // The backpack had no list of props yet: the paid prop is entered all the same.
    EXPECT_EQ(itemProps(), std::vector<std::string>{"2001"});
}

TEST_F(PurchasePanelTest, EachPriceKindBuysWithItsCurrency) {
    startEditor();
    struct Case {
        const char* prop;
        const char* button;
        const char* body;
    };
    // Prop 2002 has both prices: a tap on its button pays with coins, one on the nested
    // DiamondPart with diamonds.
    for (const Case c : {Case{"2002", "GoldAndDiamondButton", R"({ "buyNum": 1,"buyType": 10, "productId": 8,"userId": 0})"},
                         Case{"2002", "GoldAndDiamondButton/DiamondPart", R"({ "buyNum": 1,"buyType": 20, "productId": 8,"userId": 0})"},
                         Case{"2003", "DiamondButton", R"({ "buyNum": 1,"buyType": 20, "productId": 9,"userId": 0})"}}) {
        SCOPED_TRACE(c.button);
        open(c.prop);
        EXPECT_EQ(ui.active(std::string(kSingle) + "/GoldButton"), false);
        ASSERT_TRUE(ui.tap(std::string(kSingle) + "/" + c.button));
        ASSERT_TRUE(buyAnswered());
        EXPECT_EQ(lastRequest("/auth/V1.7.4/mall/buyProduct").body, c.body);
    }
    EXPECT_EQ(ui.text(std::string(kSingle) + "/GoldAndDiamondButton/DiamondPart/Price"), "4");
}

TEST_F(PurchasePanelTest, RefusedAndFailedPurchasesSayWhyKeepThePanelAndLetTheUserTryAgain) {
    startEditor();
    open("2001");
    struct Case {
        std::string reply;  // empty: the request fails
        std::string toast;
    };
    // Code 200 with an empty order id is no purchase either; the toast then shows the whole reply
    // as received.
    const std::string noOrder = R"({"code":"200","message":"ok","data":{"productOrderId":""}})";
    for (const auto& c : {Case{R"({"code":"10009","message":"x"})", "T币不足,请先去获取T币"},
                          Case{R"({"code":"10008","message":"x"})", "钻石不足,请去杂货铺购买"}, Case{noOrder, noOrder},
                          Case{"<html>busy</html>", "网络异常"}, Case{"", "网络异常"}}) {
        SCOPED_TRACE(c.toast);
        // The fault or reply is set before the tap and holds for one request, so the purchase
        // after the loop gets the server's normal answer.
        if (c.reply.empty())
            server->injectFault("/auth/V1.7.4/mall/buyProduct", tools::Fault::Status500, 1);
        else
            server->overrideReply("/auth/V1.7.4/mall/buyProduct", c.reply, 1);
        ASSERT_TRUE(ui.tap(std::string(kSingle) + "/GoldButton"));
        ASSERT_TRUE(buyAnswered());
        EXPECT_EQ(editor()->lastWarning, c.toast);
        EXPECT_TRUE(ui.active(kShopping));
    }
    EXPECT_TRUE(itemProps().empty());
    // The panel still shows the product, so the retry needs no second open().
    ASSERT_TRUE(ui.tap(std::string(kSingle) + "/GoldButton"));
    ASSERT_TRUE(buyAnswered());
    EXPECT_EQ(editor()->lastWarning, "购买成功");
}

TEST_F(PurchasePanelTest, APackListsItsContentsAndEntersThemAllInOrder) {
    startEditor();
    open("2001");  // the action's props are built
    shop()->ShowShppingPlane(engine::GameObject::Find(std::string(kHot) + "/Action5002"), "5002", 3);
    ASSERT_TRUE(run().pumpUntil([&] { return ui.active(kGift); }));
    EXPECT_FALSE(ui.active(kSingle));
    EXPECT_EQ(ui.text(std::string(kGift) + "/Detail"), "春日礼包，限时上架\r\n\r\n包含：花束×1，鞠躬×1。");
    ASSERT_TRUE(ui.tap(std::string(kGift) + "/GoldButton"));
    ASSERT_TRUE(buyAnswered());
    // The pack's contents are split by kind: 2001 goes to the props, and 5002 goes behind the 5001
    // already held from the start.
    EXPECT_EQ(itemProps(), std::vector<std::string>{"2001"});
    EXPECT_EQ(actionProps(), (std::vector<std::string>{"5001", "5002"}));
    EXPECT_FALSE(ui.active(kShopping));
}

TEST_F(PurchasePanelTest, AnErrorReplyOpensNothingAndAProductWithoutPriceKeepsNoEarlierHandler) {
    startEditor();
    open("2001");
    ASSERT_TRUE(ui.tap(std::string(kSingle) + "/CloseButton"));
    EXPECT_FALSE(ui.active(kShopping));
    // An unknown item: the web API answers code 500 without data.
    shop()->ShowShppingPlane({}, "424242", 2);
    // The toast shows that the reply has been handled; checking the panel earlier would pass
    // merely because nothing had arrived.
    ASSERT_TRUE(run().pumpUntil([&] { return editor()->lastWarning == "网络异常"; }));
    EXPECT_FALSE(ui.active(kShopping));

    // Both prices are 0, so no buy button applies. The override serves one request, the one made
    // by the next open().
    server->overrideReply("/findUnityProductByRelationId",
                          R"({"code":"200","data":{"productId":11,"customProductName":"免费","coinSalePrice":0,)"
                          R"("diamondSalePrice":0,"isPack":0,"userCapital":{"coinNum":1,"diamondNum":1}}})",
                          1);
    open("2001");
    // The first open() gave GoldButton a handler for a paid product. The hidden buttons are forced
    // visible so that a tap can reach them and would reveal a handler left behind.
    for (const char* button : {"GoldButton", "DiamondButton", "GoldAndDiamondButton"}) {
        EXPECT_FALSE(ui.active(std::string(kSingle) + "/" + button)) << button;
        engine::GameObject::Find(std::string(kSingle) + "/" + button)->SetActive(true);
        ASSERT_TRUE(ui.tap(std::string(kSingle) + "/" + button));
    }
    // Gives a stray purchase time to reach the server before the count of 0 is trusted.
    settle();
    EXPECT_EQ(server->count("/auth/V1.7.4/mall/buyProduct"), 0u);
}

}  // namespace
}  // namespace avm::editor_panels_testing
