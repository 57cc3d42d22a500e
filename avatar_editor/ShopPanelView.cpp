/*
 * Builds one row per cart entry, adds up four totals on the way and sends the collected product
 * ids to the server as one purchase. ShowShopPanel empties the rows, ids and totals and buildRow
 * fills them again; ChangePrioriType and Shopping read the totals of the chosen pay mode. The
 * answer comes back through onPurchaseReply or purchaseRefused: success empties the director's
 * cart, a refusal leaves it alone. Deleting an item changes the cart first and then lists it
 * afresh. Callbacks that use the panel hold a Ref to it and test it before the call.
 */
#include "avatar_editor/ShopPanelView.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

namespace {

using engine::Log;

// The purchase reply's envelope; only its code and message are read.
struct BuyTaCartReply {
    std::string code;
    std::string message;
};
AVM_RECORD(BuyTaCartReply, code, message)

void sendTip(std::string content, std::string rightButton = {}) {
    // The right button's label is empty unless the caller gives one; only the tip about too few
    // diamonds does.
    Android_Tips tips;
    tips.tips_title = "提示";
    tips.tips_content = std::move(content);
    tips.tips_leftBtn = "知道了";
    tips.tips_rightBtn = std::move(rightButton);
    MsgMgr::SendMsg("9020", tips);
}

void sendEmpty(const char* id) { MsgMgr::SendMsg(JsonTool::Serialize(Msg{id, std::string()})); }

// Gives null for an index past the last child, so lookups work on a template that lacks a child.
// Only the upper bound is tested: index must not be negative.
engine::GameObject* childOf(engine::GameObject& parent, int index) {
    if (index >= parent.transform().childCount()) return nullptr;
    return &parent.transform().GetChild(index).gameObject();
}

void setText(engine::GameObject* object, int value) {
    if (!object) return;
    if (auto text = object->GetComponent<engine::Text>()) text->setText(std::to_string(value));
}

// A price group: child 0 the sale price, child 1 the list price, shown only when the sale price is lower.
// Returns whether the list price is shown.
bool showPrice(engine::GameObject* group, int sale, int original) {
    if (!group) return false;
    setText(childOf(*group, 0), sale);
    // Strictly lower: sale 80 and list 100 show both prices, while 100 and 100 show the sale price
    // alone.
    const bool struck = sale < original;
    if (auto* list = childOf(*group, 1)) {
        setText(list, original);
        list->SetActive(struck);
    }
    return struck;
}

void setActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Looked up on every call and possibly null, so callers test the result before using it.
engine::Ref<AvatarCanvasDirector> ShopPanelView::director() const { return Singleton<AvatarCanvasDirector>::Instance(); }

void ShopPanelView::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // A missing key gives an empty Ref, which the button and text helpers pass on. That is why the
    // scene references are tested wherever they are used.
    auto object = [&](const char* key) -> engine::Ref<engine::GameObject> {
        return fields.contains(key) ? context.resolve(fields[key].get<std::string>()) : engine::Ref<engine::GameObject>{};
    };
    auto button = [&](const char* key) {
        auto o = object(key);
        return o ? o->GetComponent<engine::Button>() : engine::Ref<engine::Button>{};
    };
    auto text = [&](const char* key) {
        auto o = object(key);
        return o ? o->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
    };
    ShopPanel = object("ShopPanel");
    CloseButton = button("CloseButton");
    RoleGoldText = text("RoleGoldText");
    RoleDiamondText = text("RoleDiamondText");
    ShopItemContent = object("ShopItemContent");
    PriceGoldText = text("PriceGoldText");
    PriceDiamondText = text("PriceDiamondText");
    PrioriGoldButton = button("PrioriGoldButton");
    PrioriDiamondButton = button("PrioriDiamondButton");
    ShoppingButton = button("ShoppingButton");
}

void ShopPanelView::Start() {
    engine::Ref<ShopPanelView> self(this);
    auto wire = [&](const engine::Ref<engine::Button>& b, std::function<void()> action) {
        if (!b) return;
        // The action captures a bare this, so the Ref has to be tested before the action runs.
        b->onClick.AddListener([self, action = std::move(action)] {
            if (self) action();
        });
    };
    wire(CloseButton, [this] { CloseShoppingPanel(); });
    wire(PrioriGoldButton, [this] { ChangePrioriType(2); });
    wire(PrioriDiamondButton, [this] { ChangePrioriType(1); });
    wire(ShoppingButton, [this] { Shopping(); });
}

void ShopPanelView::GetRoleGold() {
    auto host = director();
    if (!host) return;
    engine::Ref<ShopPanelView> self(this);
    auto onReply = [self](const std::string& reply) {
        if (!self) return;
        try {
            auto capital = JsonTool::Deserialize<SelectCapitalByUserIdData>(reply);
            // A reply without data keeps the balances of the last good reply, in the fields as
            // well as in the labels.
            if (!capital || !capital->data) return;
            self->roleGold = capital->data->coinNum;
            self->roleDiamond = capital->data->diamondNum;
            if (self->RoleGoldText) self->RoleGoldText->setText(std::to_string(self->roleGold));
            if (self->RoleDiamondText) self->RoleDiamondText->setText(std::to_string(self->roleDiamond));
        } catch (const std::exception& e) {
            Log::info(std::string("selectCapitalByUserId: ") + e.what());
        }
    };
    host->StartCoroutine(
        CallServer::TokenGetWebRequest(Singleton<GlobalIP>::Instance()->selectCapitalByUserId, "", std::move(onReply)));
}

void ShopPanelView::ShowShopPanel(const TryOnCart& products) {
    // The reply may come after the rows are built. Until then Shopping compares the totals with
    // the stored balances, which start at 0.
    GetRoleGold();
    if (auto host = director()) host->SetEditCompleteDisplay("1204", "0", "");
    // Destroyed at the end of the frame: a row's own delete button may be running this.
    for (auto& row : ShopItemList) {
        if (!row) continue;
        // Hidden at once, because the destroyed rows would otherwise still show beside the new
        // ones for the rest of the frame.
        row->SetActive(false);
        engine::Destroy(row);
    }
    ShopItemList.clear();
    // buildRow only appends ids and adds to the totals, so both start empty here; otherwise a
    // rebuild after a deletion would count the remaining items twice. The pay mode in buyType is
    // kept, so a rebuild does not undo the user's choice.
    if (buyTaCart)
        buyTaCart->productIdList.clear();
    else
        buyTaCart = BuyTaCart{10, {}};
    priorityofgoldGold = priorityofgoldDiamond = priorityofdiamondGold = priorityofdiamondDiamond = 0;
    for (const auto& [key, product] : products) buildRow(key, product);
    if (buyTaCart->buyType == 20)
        writeTotals(priorityofdiamondGold, priorityofdiamondDiamond);
    else if (buyTaCart->buyType == 10)
        writeTotals(priorityofgoldGold, priorityofgoldDiamond);
    if (ShoppingButton) ShoppingButton->gameObject().SetActive(true);
}

// Adds one row together with its product id and its share of the totals. A null product, a missing
// template or a missing content object returns before any of these is touched, so an item without
// a row is neither priced nor sent for purchase.
void ShopPanelView::buildRow(const std::string& key, const ProductPtr& product) {
    if (!product) return;
    auto templ = engine::Resources::Load<engine::ObjectTemplate>(kItemTemplate);
    if (!templ || !ShopItemContent) {
        Log::error(std::string("ShopPanelView: no row template ") + kItemTemplate);
        return;
    }
    auto row = engine::Instantiate(templ->root(), &ShopItemContent->transform());
    ShopItemList.push_back(row);
    const std::int64_t id = productIdOf(*product);
    buyTaCart->productIdList.push_back(id);

    // Takes the place of a missing product response, so the price and name code below needs no
    // null tests.
    static const ProductResponse kNone;
    const ProductResponse& r =
        product->taProduct && product->taProduct->productResponse ? *product->taProduct->productResponse : kNone;
    if (auto* name = childOf(*row, 1))
        if (auto text = name->GetComponent<engine::Text>()) text->setText(r.customProductName);

    // Exactly one of the three flags is true, and a sale price of 0 means that the currency is not
    // offered. Diamonds are tested first, so an item with both prices 0 counts as coin only. For
    // example, 300 coins and 0 diamonds is coinOnly, 0 and 30 is diamondOnly, 300 and 30 is both.
    const bool coinOnly = r.diamondSalePrice == 0;
    const bool diamondOnly = !coinOnly && r.coinSalePrice == 0;
    const bool both = !coinOnly && !diamondOnly;
    setActive(childOf(*row, 2), coinOnly);
    setActive(childOf(*row, 3), diamondOnly);
    setActive(childOf(*row, 4), both);
    if (coinOnly) {
        showPrice(childOf(*row, 2), r.coinSalePrice, r.coinOriginalPrice);
        // An item with a single currency costs the same in either pay mode, so its price goes into
        // both pairs of totals.
        priorityofgoldGold += r.coinSalePrice;
        priorityofdiamondGold += r.coinSalePrice;
    } else if (diamondOnly) {
        showPrice(childOf(*row, 3), r.diamondSalePrice, r.diamondOriginalPrice);
        priorityofgoldDiamond += r.diamondSalePrice;
        priorityofdiamondDiamond += r.diamondSalePrice;
    } else if (auto* group = childOf(*row, 4)) {
        const bool coinStruck = showPrice(group, r.coinSalePrice, r.coinOriginalPrice);
        // Children 2 and 3 of this group are two places for the diamond price. Child 3 is used
        // when the coin list price is shown and child 2 when it is not; the other one is hidden.
        auto* diamonds = childOf(*group, coinStruck ? 3 : 2);
        setActive(childOf(*group, coinStruck ? 2 : 3), false);
        setActive(diamonds, true);
        showPrice(diamonds, r.diamondSalePrice, r.diamondOriginalPrice);
    }
    // An item with both prices adds its coins to the mode 10 totals and its diamonds to the mode
    // 20 totals. Take three items: 100 coins only, 20 diamonds only, and 300 coins or 30 diamonds.
    // Mode 10 totals 400 coins and 20 diamonds, mode 20 totals 100 coins and 50 diamonds. This
    // stands apart from the display branches, so the totals hold even if the row lacks child 4.
    if (both) {
        priorityofgoldGold += r.coinSalePrice;
        priorityofdiamondDiamond += r.diamondSalePrice;
    }

    if (auto pool = Singleton<PoolManger>::Instance()) {
        // The picture may arrive after a rebuild has destroyed this row, so the callback holds a
        // Ref to the row and tests it first.
        engine::Ref<engine::GameObject> target = row;
        pool->LoadIconImage(r.customProductUrl,
                            pool->getLocalStreamDir() + "clothing_icon/shop_" + std::to_string(id) + ".png",
                            [target](engine::Ref<engine::Texture2D> texture) {
                                if (!target || !texture) return;
                                auto* frame = childOf(*target, 0);
                                auto* picture = frame ? childOf(*frame, 1) : nullptr;
                                if (!picture) return;
                                if (auto raw = picture->GetComponent<engine::RawImage>()) raw->setTexture(texture);
                            });
    }

    engine::Ref<ShopPanelView> self(this);
    // The listener captures copies of key and product. References into the cart would dangle once
    // DeleteShopping erases the entry.
    if (auto* del = childOf(*row, 5))
        if (auto b = del->GetComponent<engine::Button>())
            b->onClick.AddListener([self, key, product] {
                if (self) self->DeleteShopping(key, product);
            });
    if (auto* wish = childOf(*row, 6))
        if (auto b = wish->GetComponent<engine::Button>())
            b->onClick.AddListener([self, product] {
                if (self) self->AddXyd(product);
            });
}

void ShopPanelView::writeTotals(int gold, int diamond) {
    if (PriceGoldText) PriceGoldText->setText(std::to_string(gold));
    if (PriceDiamondText) PriceDiamondText->setText(std::to_string(diamond));
}

void ShopPanelView::CloseShoppingPanel() {
    if (auto host = director()) host->SetEditCompleteDisplay("1205", "0", "");
    if (ShopPanel) ShopPanel->SetActive(false);
}

// Type 2 chooses pay mode 20 and type 1 pay mode 10; another value changes neither mode nor
// labels. A tapped button hides itself and shows the other one, so after a tap the gold button is
// visible in mode 10 and the diamond button in mode 20.
void ShopPanelView::ChangePrioriType(int type) {
    if (!buyTaCart) buyTaCart = BuyTaCart{10, {}};
    if (type == 2) {
        buyTaCart->buyType = 20;
        writeTotals(priorityofdiamondGold, priorityofdiamondDiamond);
        if (PrioriGoldButton) PrioriGoldButton->gameObject().SetActive(false);
        if (PrioriDiamondButton) PrioriDiamondButton->gameObject().SetActive(true);
    } else if (type == 1) {
        buyTaCart->buyType = 10;
        writeTotals(priorityofgoldGold, priorityofgoldDiamond);
        if (PrioriGoldButton) PrioriGoldButton->gameObject().SetActive(true);
        if (PrioriDiamondButton) PrioriDiamondButton->gameObject().SetActive(false);
    }
}

void ShopPanelView::Shopping() {
    if (!buyTaCart) return;
    int gold = 0;
    int diamond = 0;
    if (buyTaCart->buyType == 20) {
        gold = priorityofdiamondGold;
        diamond = priorityofdiamondDiamond;
    } else if (buyTaCart->buyType == 10) {
        gold = priorityofgoldGold;
        diamond = priorityofgoldDiamond;
    } else {
        return;
    }
    // A balance equal to the total is enough. When both currencies fall short, only the coin tip
    // is sent.
    if (roleGold < gold) {
        sendTip("您的金币不足");
        return;
    }
    if (roleDiamond < diamond) {
        sendTip("您的钻石不足", "去充值");
        return;
    }
    auto host = director();
    if (!host) return;
    // Keeps a second tap from sending the same cart again while the request is out. Both
    // onPurchaseReply and purchaseRefused enable the button again.
    if (ShoppingButton) ShoppingButton->setInteractable(false);
    // Kept apart from buyTaCart, because a deletion during the request rebuilds productIdList,
    // while PurchaseSucceeded needs the ids that were sent.
    sentPurchase_ = buyTaCart->productIdList;
    engine::Ref<ShopPanelView> self(this);
    host->StartCoroutine(CallServer::TokenPostWebDataRequestSupportFailure(
        Singleton<GlobalIP>::Instance()->buyTaCartProduct, JsonTool::Serialize(*buyTaCart),
        [self](const std::string& reply) {
            if (self) self->onPurchaseReply(reply);
        },
        [self] {
            if (self) self->purchaseRefused({});
        }));
}

void ShopPanelView::onPurchaseReply(const std::string& reply) {
    std::optional<BuyTaCartReply> envelope;
    try {
        envelope = JsonTool::Deserialize<BuyTaCartReply>(reply);
    } catch (const std::exception& e) {
        Log::info(std::string("buyTaCartProduct: ") + e.what());
    }
    // A reply that does not parse leaves the envelope empty and counts as a refusal without a
    // message.
    if (!envelope || envelope->code != "200") {
        purchaseRefused(envelope ? envelope->message : std::string());
        return;
    }
    if (ShoppingButton) ShoppingButton->setInteractable(true);
    if (ShopPanel) ShopPanel->SetActive(false);
    PurchaseSucceeded();
}

// Common end of a failed request, an unreadable reply and a code other than 200. An empty message
// is replaced by the general failure text.
void ShopPanelView::purchaseRefused(const std::string& message) {
    if (ShoppingButton) ShoppingButton->setInteractable(true);
    sendTip(message.empty() ? kPurchaseFailed : message);
}

void ShopPanelView::PurchaseSucceeded() {
    CloseShoppingPanel();
    sendTip("结算完成，快去体验一下新装吧~");
    auto host = director();
    if (!host) return;
    // What the server charged for is owned, also a row deleted while the purchase was out.
    for (std::int64_t id : sentPurchase_) host->alreadyOwned.push_back(id);
    sentPurchase_.clear();
    host->products.clear();
    // Comes after CloseShoppingPanel, which makes its own SetEditCompleteDisplay call, so the call
    // for the done button is the later one.
    doneButtonFinishes();
}

void ShopPanelView::doneButtonFinishes() {
    auto host = director();
    if (!host) return;
    // Any other business type leaves the display as CloseShoppingPanel set it.
    if (host->businessType == "10")
        host->SetEditCompleteDisplay("1200", "1", "确定");
    else if (host->businessType == "20")
        host->SetEditCompleteDisplay("1201", "1", "确定");
}

void ShopPanelView::DeleteShopping(const std::string& productKey, const ProductPtr&) {
    auto host = director();
    if (!host) return;
    // The entry goes first: taking place 1 of a wear slot off may move the place-2 entry into its key.
    host->products.erase(productKey);
    ChangeRoleDeletCloth(productKey);
    // The remaining items are listed again, which also recomputes ids and totals. Deleting the
    // last item closes the panel instead.
    if (!host->products.empty()) {
        ShowShopPanel(host->products);
        return;
    }
    CloseShoppingPanel();
    doneButtonFinishes();
}

void ShopPanelView::AddXyd(const ProductPtr& product) {
    auto host = director();
    if (!host || !product) return;
    const std::string& roleId = host->avatarRoleId;
    ProductWishAddRequest request;
    // The request carries the character id as an integer, so an id that does not parse ends here
    // and nothing is sent.
    const auto id = engine::text::tryParseInt64(roleId);
    if (!id) {
        Log::error("AddXyd: the character id is not a number: " + roleId);
        return;
    }
    request.avatarRoleId = *id;
    request.productId = productIdOf(*product);
    host->StartCoroutine(CallServer::TokenPostWebDataRequest(
        JsonTool::Serialize(request), Singleton<GlobalIP>::Instance()->addRoleWish, [](const std::string& reply) {
            // Message 1207 goes out for every reply that arrives here, and 1208 follows it when
            // the reply text contains 10022. The callback uses nothing of the panel, so it needs
            // no Ref to it.
            sendEmpty("1207");
            if (reply.find("10022") != std::string::npos) sendEmpty("1208");
        }));
}

}  // namespace avm
