#pragma once
// The wardrobe panel: tabs of garment and wear slots, their catalogue pages and cards.
#include "engine/core/Behaviour.h"

namespace avm {

class ClothingPanelView : public engine::Behaviour {};

}  // namespace avm
