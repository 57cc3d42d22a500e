#pragma once
// The shop panel: the cart's priced items, the balance and the purchase.
//
// Until the panel is built, the calls the director makes are stand-ins that change nothing.
#include <map>
#include <string>

#include "avatar_editor/CatalogueRecords.h"
#include "engine/core/Behaviour.h"

namespace avm {

class ShopPanelView : public engine::Behaviour {
public:
    void ShowShopPanel(const std::map<std::string, ProductPtr>&) {}
    void CloseShoppingPanel() {}
};

}  // namespace avm
