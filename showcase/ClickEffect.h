#pragma once
// The tap effect that both showcase scenes show where a character is tapped: a built-in particle effect under a
// UI rectangle of the 1080 x 1920 reference canvas.
#include "engine/base/Vector2.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace avm {

// The effect under `holder` at 100 times its size, the holder hidden until the first tap; none when missing.
engine::Ref<engine::GameObject> makeClickEffect(const engine::Ref<engine::GameObject>& holder);
// Shows the holder at the screen position mapped onto the reference canvas and replays the effect.
void playClickEffect(const engine::Ref<engine::GameObject>& holder, const engine::Ref<engine::GameObject>& effect,
                     engine::Vector2 screenPosition);

}  // namespace avm
