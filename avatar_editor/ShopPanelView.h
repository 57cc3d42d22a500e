#pragma once
// The shop panel: the checkout of the director's try-on cart. It lists the cart's items with their prices, shows
// the user's coins and diamonds and the cart's two totals for the chosen pay mode, deletes items (taking them
// off the character again), puts an item on the wish list and buys the whole cart.
//
//   director->ShopPanel->SetActive(true);
//   director->shopPanelView->ShowShopPanel(director->products);
//
// Its web requests run on the director, which lives as long as the scene, so a reply that arrives after the
// panel was closed is still handled (a purchase the server made is never lost).
//
// A purchase counts as done only when the server answers code "200"; any other answer or a failed request
// keeps the cart and the panel, makes the buy button usable again and tells the user with a tip.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/TryOnCart.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace avm {

class AvatarCanvasDirector;

class ShopPanelView : public engine::Behaviour {
public:
    static constexpr const char* kItemTemplate = "Prefab/SceneBUI/Prefab/ShopItem";
    static constexpr const char* kPurchaseFailed = "购买失败，请稍后再试";

    // Scene references.
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> RoleGoldText;
    engine::Ref<engine::Text> RoleDiamondText;
    engine::Ref<engine::GameObject> ShopItemContent;
    engine::Ref<engine::Text> PriceGoldText;
    engine::Ref<engine::Text> PriceDiamondText;
    engine::Ref<engine::Button> PrioriGoldButton;
    engine::Ref<engine::Button> PrioriDiamondButton;
    engine::Ref<engine::Button> ShoppingButton;

    // State.
    std::optional<BuyTaCart> buyTaCart;  // made on the first opening with pay mode 10, kept for the scene
    std::vector<engine::Ref<engine::GameObject>> ShopItemList;
    int roleGold = 0;
    int roleDiamond = 0;
    int priorityofgoldGold = 0;  // totals when paying in coins (pay mode 10)
    int priorityofgoldDiamond = 0;
    int priorityofdiamondGold = 0;  // totals when paying in diamonds (pay mode 20)
    int priorityofdiamondDiamond = 0;

    void Start() override;

    void ShowShopPanel(const TryOnCart& products);
    void CloseShoppingPanel();
    void ChangePrioriType(int type);
    void Shopping();
    void PurchaseSucceeded();
    void DeleteShopping(const std::string& productKey, const ProductPtr& product);
    // Puts the character's slot of a cart key back to the set-up description. The key is the module type,
    // or "<type>#2" for the second place of a two-item wear slot.
    void ChangeRoleDeletCloth(const std::string& moduleType);
    void AddXyd(const ProductPtr& product);
    void GetRoleGold();

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

private:
    void writeTotals(int gold, int diamond);
    void buildRow(const std::string& key, const ProductPtr& product);
    void onPurchaseReply(const std::string& reply);
    void purchaseRefused(const std::string& message);
    // The cart emptied: the host's done button finishes the edit again.
    void doneButtonFinishes();
    engine::Ref<AvatarCanvasDirector> director() const;
    std::vector<std::int64_t> sentPurchase_;  // the product ids of the purchase out at the server
};

}  // namespace avm
