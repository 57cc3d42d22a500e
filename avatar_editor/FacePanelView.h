#pragma once
// The face editor panel; shown and hidden by the director, it builds nothing yet.
#include "engine/core/Behaviour.h"

namespace avm {

class FacePanelView : public engine::Behaviour {};

}  // namespace avm
