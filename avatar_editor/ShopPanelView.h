#pragma once
// The shop panel: the cart's priced items, the balance and the purchase.
#include "engine/core/Behaviour.h"

namespace avm {

class ShopPanelView : public engine::Behaviour {};

}  // namespace avm
