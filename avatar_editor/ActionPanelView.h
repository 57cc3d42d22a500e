#pragma once
// The habitual-action panel.
#include "engine/core/Behaviour.h"

namespace avm {

class ActionPanelView : public engine::Behaviour {};

}  // namespace avm
