#pragma once
// The colour picker of a free-colour page: a square of saturation (left to right) and value (bottom to top) for
// one hue, a vertical hue bar, a marker on each and a preview. The page's panel sets the one callback `action`,
// which gets every picked colour (alpha 255) on each press and drag step; nothing is sent at start or when a
// page is shown. The hue, the markers and the callback stay for the life of the scene.
//
//   picker->action = [this](engine::Color32 c) { onPicked(c); };
//
// Scene fields: "Saturation", "Hue", "Paint" (objects with an Image), "Point_Stauration", "Point_Hue" (objects
// with a RectTransform; their anchored positions are relative to the centre of their area).
#include <functional>

#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"

namespace engine {
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace avm {

class ColorPickClick;

class ColorPick : public engine::Behaviour {
public:
    engine::Ref<engine::Image> Saturation;
    engine::Ref<engine::Image> Hue;
    engine::Ref<engine::Image> Paint;
    engine::Ref<engine::RectTransform> Point_Stauration;
    engine::Ref<engine::RectTransform> Point_Hue;

    engine::Ref<engine::Sprite> Saturation_Sprite;
    engine::Ref<engine::Sprite> Hue_Sprite;
    engine::Color32 currentHue{255, 0, 0, 255};
    std::function<void(engine::Color32)> action;
    float sWidth = 200;
    float sHeight = 200;
    engine::Vector2 clickPoint{0, 0};

    // The hue at y (0 top of the bar, 1 bottom): red, magenta, blue, cyan, green, yellow, red again.
    static engine::Vector4 GetHue(float y);
    // The colour at (x, y) of the square for hue h: x 0 white to 1 the pure hue, y 0 bright to 1 black.
    static engine::Vector4 GetSaturation(engine::Vector4 h, float x, float y);
    // A float colour as bytes: clamped to 0..1, times 255, to the nearest integer (halves to even).
    static engine::Color32 ToColor32(engine::Vector4 c);
    static engine::Vector4 ToColor(engine::Color32 c);

    void Start() override;

    void OnStaurationClick(ColorPickClick& sender);
    void OnHueClick(ColorPickClick& sender);
    // Redraws the square for the present hue.
    void UpdateStauration();
    // Computes the colour under the square marker, previews it and sends it.
    void UpdateColor();

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
};

}  // namespace avm
