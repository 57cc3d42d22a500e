#pragma once
// The in-editor purchase panel (Singleton<PurchasePanel>): it asks the web API for the product behind a prop
// (type 2) or an action (type 3), shows the single-product or the pack layout with the user's coin ("T币") and
// diamond balances and one buy button per price, and buys one unit at a time. A paid purchase enters the goods
// into the purchased backpack.
//
//   panel->ShowShppingPlane(propItem, propData->id, 2);
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "storyboard_editor/ShopRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

class PurchasePanel : public engine::Behaviour, public EditorPanel {
public:
    // One layout's objects ("single…" or "gift…" in the scene).
    struct Layout {
        engine::Ref<engine::GameObject> panel, closeBut, goldText, diamondText, rawImage, commodityName;
        engine::Ref<engine::GameObject> gold, diamond, goldAndDiamond;                    // price displays
        engine::Ref<engine::GameObject> goldButton, diamondButton, goldAndDiamondButton;  // buy buttons
    };

    engine::Ref<engine::GameObject> shoppingPanel;  // (scene)
    Layout single, gift;                            // (scene)
    engine::Ref<engine::GameObject> giftCustomProductDetail;  // (scene)
    bool UserBuyProductBool = true;                 // no purchase in flight
    // The goods bought: fetched when the storyboard starts and extended by each purchase here.
    std::optional<PurchasedBackpack> purchasedBackpack;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // The user's purchased goods (GET with the token); the reply's data is kept whatever its code.
    void RequestPurchasedBackpack();
    // A storyboard starts for the user's role: its backpack is fetched then.
    void roleEmojis(const std::vector<std::string>&) override { RequestPurchasedBackpack(); }
    void ShowShppingPlane(const engine::Ref<engine::GameObject>& item, const std::string& relationId, int type);
    // butype 10 pays with coins, 20 with diamonds.
    void UserBuyProduct(int productId, int butype, std::function<void()> success);

private:
    void layOut(const std::string& reply, const engine::Ref<engine::GameObject>& item, int type);
    PurchasedBackpack& backpack();
};

}  // namespace avm
