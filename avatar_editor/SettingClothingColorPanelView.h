#pragma once
// The clothing colour setting panel of a garment or worn item.
#include "engine/core/Behaviour.h"

namespace avm {

class SettingClothingColorPanelView : public engine::Behaviour {};

}  // namespace avm
