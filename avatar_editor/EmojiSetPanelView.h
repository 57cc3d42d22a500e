#pragma once
// The habitual-expression editor panel; shown and hidden by the director, it builds nothing yet.
#include "engine/core/Behaviour.h"

namespace avm {

class EmojiSetPanelView : public engine::Behaviour {};

}  // namespace avm
