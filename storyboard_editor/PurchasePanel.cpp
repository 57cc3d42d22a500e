/*
 * Runs a purchase as two web round trips. ShowShppingPlane fetches the product, layOut fills one
 * of the two layouts from the reply and wires its buy buttons, and a click goes to UserBuyProduct,
 * which posts the order. layOut also builds the success callback that knows which goods were
 * bought, and that callback runs only after a reply that carries an order. Replies can arrive
 * after the panel or the item is gone, so the callbacks hold Refs and test them before use.
 * UserBuyProductBool is shared by all buy buttons and lets one order through at a time.
 */
#include "storyboard_editor/PurchasePanel.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/text/UrlEncode.h"
#include "engine/ui/Button.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/PanelUi.h"
#include "storyboard_editor/PropPanel.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {
// These numbers travel in the order body as buyType, so they must stay in step with what the
// server expects.
constexpr int kCoins = 10;
constexpr int kDiamonds = 20;

// Creates the list on first use, so a missing list and an empty one both accept goods. Duplicates
// are not filtered: buying the same id twice gives two entries.
void append(std::optional<std::vector<PurchasedBackpackCommodity>>& list, const std::string& relationId) {
    if (!list) list.emplace();
    list->push_back({relationId, std::string()});
}
}  // namespace

// Both layouts are read through one key pattern, with the prefix leading each key except the close
// button's, where it sits in the middle: "gift" gives "giftShopPanel" but
// "closegiftShoppingPanelBut". Changing a prefix therefore changes twelve keys of the scene data
// at once.
void PurchasePanel::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const std::string& key) { return context.resolveField(fields, key.c_str()); };
    shoppingPanel = object("shoppingPanel");
    giftCustomProductDetail = object("giftCustomProductDetail");
    for (auto [layout, prefix] : {std::pair{&single, "single"}, std::pair{&gift, "gift"}}) {
        const std::string p = prefix;
        layout->panel = object(p + "ShopPanel");
        layout->closeBut = object("close" + p + "ShoppingPanelBut");
        layout->goldText = object(p + "ShoppingGoldText");
        layout->diamondText = object(p + "ShoppingDiamondText");
        layout->rawImage = object(p + "ShoppingRawImage");
        layout->commodityName = object(p + "ShoppingCommodityName");
        layout->gold = object(p + "ShoppingGold");
        layout->diamond = object(p + "ShoppingDiamond");
        layout->goldAndDiamond = object(p + "ShoppingGoldAndDiamond");
        layout->goldButton = object(p + "ShoppingGoldButton");
        layout->diamondButton = object(p + "ShoppingDiamondButton");
        layout->goldAndDiamondButton = object(p + "ShoppingGoldAndDiamondButton");
    }
}

// Creates an empty backpack when none has been fetched, so a purchase can be recorded regardless
// of how the fetch went.
PurchasedBackpack& PurchasePanel::backpack() {
    if (!purchasedBackpack) purchasedBackpack.emplace();
    return *purchasedBackpack;
}

void PurchasePanel::RequestPurchasedBackpack() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    Ref<PurchasePanel> self(*this);
    StartCoroutine(CallServer::TokenGetWebRequest(ip->purchasedBackpack, "", [self](const std::string& reply) {
        auto msg = readReply<PurchasedBackpackMsg>(reply, "selectPropBackpackUnity");
        // The reply replaces the whole backpack, and one without data leaves it unset. A reply
        // that cannot be read changes nothing.
        if (self && msg) self->purchasedBackpack = msg->data;
    }));
}

// The item and the type are carried along to the reply because the success callback needs them
// after payment: the type picks the backpack list, the item supplies the id to enter.
void PurchasePanel::ShowShppingPlane(const Ref<GameObject>& item, const std::string& relationId, int type) {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    engine::Log::info("ShowShppingPlane relationId: " + relationId);
    Ref<PurchasePanel> self(*this);
    StartCoroutine(CallServer::TokenGetWebRequest(
        ip->findUnityProductByRelationId,
        "relationId=" + engine::text::escapeQueryValue(relationId) + "&type=" + std::to_string(type),
        [self, item, type](const std::string& reply) {
            if (self) self->layOut(reply, item, type);
        }));
}

void PurchasePanel::layOut(const std::string& reply, const Ref<GameObject>& item, int type) {
    auto msg = readReply<FindUnityProductByRelationIdMsg>(reply, "findUnityProductByRelationId");
    // Only a product reply with the user's balances is laid out.
    if (!msg || msg->code.value_or("") != "200" || !msg->data || !msg->data->userCapital) {
        // Nothing has been shown or wired yet, so the panel stays exactly as it was before the
        // request.
        warn("网络异常");
        return;
    }
    const auto& product = *msg->data;
    const bool pack = product.isPack != 0;
    Layout& layout = pack ? gift : single;
    show(shoppingPanel, true);
    // Both panels are set each time, since the previous product may have used the other layout.
    show(single.panel, !pack);
    show(gift.panel, pack);
    Ref<PurchasePanel> self(*this);
    if (auto button = layout.closeBut ? layout.closeBut->GetComponent<engine::Button>() : Ref<engine::Button>{})
        button->onClick.AddListener([self] {
            if (self) show(self->shoppingPanel, false);
        });
    setText(layout.goldText.tryGet(), std::to_string(product.userCapital->coinNum));
    setText(layout.diamondText.tryGet(), std::to_string(product.userCapital->diamondNum));
    if (auto pool = Singleton<PoolManger>::Instance(); pool && product.customProductUrl) {
        // The callback gets its own Ref to the picture object, so it can test that object directly
        // when the texture arrives, without going through the panel.
        Ref<GameObject> picture = layout.rawImage;
        pool->LoadIconImage(*product.customProductUrl, "", [picture](Ref<engine::Texture2D> texture) {
            if (picture) setTexture(picture.tryGet(), texture);
        });
    }
    setText(layout.commodityName.tryGet(), product.customProductName.value_or(""));
    // Returns the layout to a known start: no price display, all buttons visible. The branches
    // below only switch what differs from this, so skipping it would leave parts of the previous
    // product on screen.
    for (const auto& display : {layout.gold, layout.diamond, layout.goldAndDiamond}) show(display, false);
    for (const auto& button : {layout.goldButton, layout.diamondButton, layout.goldAndDiamondButton}) show(button, true);

    std::vector<FindUnityProductByRelationIdData2ProductPropList> contents;
    if (pack) {
        // The same reply is read a second time through a record that knows only the pack's
        // contents. If that fails, the pack is still offered, with an empty list of contents.
        if (auto msg2 = readReply<FindUnityProductByRelationIdMsg2>(reply, "findUnityProductByRelationId"); msg2 && msg2->data)
            contents = msg2->data->productPropList;
        // For a detail "D" and contents A and B the text grows to "D", a blank line and
        // "包含：A×1，B×1，"; the steps below turn the last "，" into "。".
        std::string detail = product.customProductDetail.value_or("") + "\r\n\r\n包含：";
        for (const auto& entry : contents) detail += entry.propName.value_or("") + "×1，";
        // The last character goes: the final "，", or the "：" of an empty pack.
        while (!detail.empty() && (static_cast<unsigned char>(detail.back()) & 0xC0) == 0x80) detail.pop_back();
        if (!detail.empty()) detail.pop_back();
        detail += "。";
        setText(giftCustomProductDetail.tryGet(), detail);
    }
    std::function<void()> success;
    if (pack) {
        // The contents are captured by value because layOut has long returned when the order is
        // answered. Entries of a kind other than "2" or "3" are not entered anywhere.
        success = [self, contents] {
            if (!self) return;
            auto& bag = self->backpack();
            if (!bag.itemPropList) bag.itemPropList.emplace();
            if (!bag.actionPropList) bag.actionPropList.emplace();
            for (const auto& entry : contents) {
                const std::string kind = entry.propType.value_or("");
                if (kind == "2") append(bag.itemPropList, entry.relationId.value_or(""));
                if (kind == "3") append(bag.actionPropList, entry.relationId.value_or(""));
            }
        };
    } else {
        // The id comes from the item's own component: an action is entered under the base id of
        // its model id, a prop under its id. If the item was destroyed while the order was in
        // flight, nothing is entered.
        success = [self, item, type] {
            if (!self || !item) return;
            // A paid item enters the backpack even when the backpack or its list is missing so far.
            if (type == 3) {
                if (auto action = item->GetComponent<ActionData>())
                    append(self->backpack().actionPropList, baseActionId(action->m_actionModelId));
            } else if (type == 2) {
                if (auto prop = item->GetComponent<PropData>()) append(self->backpack().itemPropList, prop->id);
            }
        };
    }

    // A price below 1 means the currency is not offered. Prices 0 and 5 give a diamond button
    // only.
    const bool coins = product.coinSalePrice >= 1;
    const bool diamonds = product.diamondSalePrice >= 1;
    const int id = product.productId;
    // The same button objects serve one product after another, so old handlers go first; otherwise
    // one click would also order the product shown before. The product id is copied into the
    // handler.
    auto wire = [self, id, success](GameObject* button, int butype) {
        clearClicks(button);
        onClick(button, [self, id, butype, success] {
            if (self) self->UserBuyProduct(id, butype, success);
        });
    };
    auto price = [](GameObject* go, int value) { setText(go, std::to_string(value)); };
    if (!coins && !diamonds) {
        // Nothing to pay with: no button may keep an earlier product's handler.
        for (const auto& button : {layout.goldButton, layout.diamondButton, layout.goldAndDiamondButton}) {
            show(button, false);
            clearClicks(button.tryGet());
            // The combined button carries its diamond handler on child 2, so clearing the button
            // alone would not be enough.
            clearClicks(child(button, 2));
        }
        return;
    }
    // With two prices the combined button itself pays with coins and its child 2 pays with
    // diamonds. For prices 30 and 5, "30" goes to child 0 of the display and "5" to child 0 of its
    // child 1. The child indices follow the layout of the scene objects.
    if (coins && diamonds) {
        show(layout.goldAndDiamond, true);
        show(layout.goldButton, false);
        show(layout.diamondButton, false);
        price(child(layout.goldAndDiamond, 0), product.coinSalePrice);
        price(child(child(layout.goldAndDiamond, 1), 0), product.diamondSalePrice);
        price(child(layout.goldAndDiamondButton, 1), product.coinSalePrice);
        price(child(child(layout.goldAndDiamondButton, 2), 1), product.diamondSalePrice);
        wire(layout.goldAndDiamondButton.tryGet(), kCoins);
        wire(child(layout.goldAndDiamondButton, 2), kDiamonds);
        return;
    }
    const auto& display = coins ? layout.gold : layout.diamond;
    const auto& button = coins ? layout.goldButton : layout.diamondButton;
    const int value = coins ? product.coinSalePrice : product.diamondSalePrice;
    show(display, true);
    show(layout.goldAndDiamondButton, false);
    show(coins ? layout.diamondButton : layout.goldButton, false);
    price(child(display, 0), value);
    price(child(button, 1), value);
    wire(button.tryGet(), coins ? kCoins : kDiamonds);
}

// Closes the gate before posting, and both callbacks open it again, so a second click during the
// request does nothing. The web address is checked first: returning after the gate had closed
// would block every later purchase. For product 7 paid with coins the body holds buyNum 1, buyType
// 10 and productId 7.
void PurchasePanel::UserBuyProduct(int productId, int butype, std::function<void()> success) {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!UserBuyProductBool || !ip) return;
    UserBuyProductBool = false;
    const std::string body = std::string("{ \"buyNum\": 1,\"buyType\": ") + std::to_string(butype) +
                             ", \"productId\": " + std::to_string(productId) + ",\"userId\": 0}";
    Ref<PurchasePanel> self(*this);
    StartCoroutine(CallServer::TokenPostWebDataRequestSupportFailure(
        ip->buyProduct, body,
        [self, success](const std::string& reply) {
            if (!self) return;
            self->UserBuyProductBool = true;
            auto msg = readReply<ServerMessage>(reply, "buyProduct");
            if (!msg) {
                // A reply that is not JSON counts as a failed request.
                warn("网络异常");
                return;
            }
            const std::string code = msg->code.value_or("");
            // Code 200 alone is not enough: without a non-empty order id the reply falls through
            // to the last branch and the goods are not entered.
            if (code == "200" && msg->data && !msg->data->productOrderId.value_or("").empty()) {
                engine::Log::info("购买成功");
                warn("购买成功");
                if (success) success();
                show(self->shoppingPanel, false);
            } else if (code == "10009") {
                engine::Log::info("T币不足");
                warn("T币不足,请先去获取T币");
            } else if (code == "10008") {
                engine::Log::info("钻石不足");
                warn("钻石不足,请去杂货铺购买");
            } else {
                // Any other answer is shown to the user as the raw reply text.
                warn(reply);
            }
        },
        [self] {
            if (!self) return;
            self->UserBuyProductBool = true;
            warn("网络异常");
        }));
}

}  // namespace avm
