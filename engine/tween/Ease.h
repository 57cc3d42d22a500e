#pragma once
// Easing curves of value and transform tweens: progress t in [0, 1] -> eased fraction.
namespace engine {

enum class Ease { Linear, InSine, OutQuad };

// The ease a tween gets when it is made without one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float evaluate(Ease ease, float t);

}  // namespace engine
