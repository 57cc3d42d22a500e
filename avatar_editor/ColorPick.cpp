/*
 * Turns touches on a hue bar and a saturation square into one colour. A hue touch sets currentHue,
 * repaints the square and recomputes the colour; a square touch changes only clickPoint.
 * UpdateColor combines the two fields and is the one place that paints the preview and calls the
 * callback. It shares GetSaturation with the code that paints the square, so the picked colour
 * follows the same formula as the picture.
 */
#include "avatar_editor/ColorPick.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "avatar_editor/ColorPickClick.h"
#include "avatar_editor/EditorSceneRefs.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace avm {

namespace {

// The hue scale in sixths: the colour each sixth starts from and the channel that varies in it.
constexpr engine::Vector4 kColors[6] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1},
                                        {0, 1, 0, 1}, {0, 1, 0, 1}, {1, 0, 0, 1}};
// The channel rises in even sixths and falls in odd ones, so an odd row of kColors is the colour
// its sixth ends on: row 1 is blue, entered as magenta with red still at 1.
constexpr int kHues[6] = {2, 0, 1, 2, 0, 1};
constexpr float kSixth = 1.0f / 6.0f;

float& channel(engine::Vector4& c, int i) { return i == 0 ? c.x : (i == 1 ? c.y : c.z); }

// A missing image or rectangle counts as size zero, which is why callers test the size before
// dividing by it.
engine::Vector2 sizeOf(const engine::Ref<engine::Image>& image) {
    if (!image) return {};
    auto rect = image->gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->rectSize() : engine::Vector2{};
}

}  // namespace

engine::Vector4 ColorPick::GetHue(float y) {
    y = std::clamp(y, 0.0f, 1.0f);
    // The limit of 5 is for y = 1, which would otherwise give index 6, past the tables. For y =
    // 0.25, k is 1 and t is 0.5, giving blue with red at 0.5.
    const int k = std::min(static_cast<int>(std::floor(y / kSixth)), 5);
    const float t = (y - static_cast<float>(k) * kSixth) / kSixth;
    engine::Vector4 colour = kColors[k];
    channel(colour, kHues[k]) = (k % 2 == 0) ? t : 1.0f - t;
    return colour;
}

engine::Vector4 ColorPick::GetSaturation(engine::Vector4 h, float x, float y) {
    engine::Vector4 colour{1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const float hc = i == 0 ? h.x : (i == 1 ? h.y : h.z);
        // Fades each channel below 1 towards white. Pure red at x 0.25, y 0.5 becomes (1, 0.75,
        // 0.75) here and (0.5, 0.375, 0.375) after the darkening.
        if (hc != 1.0f) channel(colour, i) = hc + (1.0f - x) * (1.0f - hc);
    }
    colour = colour * (1.0f - y);
    // The scaling above also reduced alpha, so it is set back to opaque.
    colour.w = 1.0f;
    return colour;
}

engine::Color32 ColorPick::ToColor32(engine::Vector4 c) {
    // nearbyint rounds halves to even in the default rounding mode.
    auto byte = [](float v) {
        // Clamping comes first because converting a float outside the byte's range is undefined.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.x), byte(c.y), byte(c.z), byte(c.w)};
}

engine::Vector4 ColorPick::ToColor(engine::Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void ColorPick::Start() { UpdateStauration(); }

void ColorPick::OnStaurationClick(ColorPickClick& sender) {
    const engine::Vector2 half = sizeOf(Saturation) * 0.5f;
    // A drag can leave the area; the marker then stays on the nearest edge.
    const float x = std::clamp(sender.ClickPoint.x, -half.x, half.x);
    const float y = std::clamp(sender.ClickPoint.y, -half.y, half.y);
    clickPoint = {x, y};
    if (Point_Stauration) Point_Stauration->setAnchoredPosition({x, y});
    UpdateColor();
}

void ColorPick::OnHueClick(ColorPickClick& sender) {
    const float height = sizeOf(Hue).y;
    const float a = height / 2;
    // Positions count from the centre with y upwards. For a height of 200, y = 50 gives hue 1 -
    // 150 / 200 = 0.25.
    const float y = std::clamp(sender.ClickPoint.y, -a, a);
    if (Point_Hue) Point_Hue->setAnchoredPosition({0, y});
    // The top edge is hue 0, the bottom edge hue 1.
    currentHue = ToColor32(GetHue(height > 0 ? 1.0f - (a + y) / height : 0.0f));
    // Both calls read currentHue, so they follow its assignment. clickPoint is kept, so the colour
    // sent is the same spot of the square in the new hue.
    UpdateStauration();
    UpdateColor();
}

void ColorPick::UpdateStauration() {
    const int w = static_cast<int>(sWidth);
    const int h = static_cast<int>(sHeight);
    auto picture = std::make_unique<engine::Texture2D>(w, h, "Saturation");
    const engine::Vector4 hue = ToColor(currentHue);
    std::vector<engine::Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Row 0 gets y = 1, which is black, and later rows grow brighter.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            pixels[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] =
                ToColor32(GetSaturation(hue, static_cast<float>(i) / sWidth, 1.0f - static_cast<float>(j) / sHeight));
    picture->setPixels32(pixels);
    picture->apply();
    // Each redraw makes a new picture; the one it replaces is no longer shown anywhere.
    auto previous = Saturation_Sprite;
    Saturation_Sprite = engine::Engine::current().assets().add(std::make_unique<engine::Sprite>("Saturation", std::move(picture)));
    if (Saturation) Saturation->setSprite(Saturation_Sprite);
    // Destroyed only after the image has been given the new sprite, so the image is not left
    // pointing at a destroyed one.
    if (previous) engine::DestroyImmediate(*previous);
}

void ColorPick::UpdateColor() {
    const engine::Vector2 size = sizeOf(Saturation);
    // Moves the origin from the centre to the lower left corner. The initial clickPoint (0, 0) in
    // a 200 by 200 square gives x = 0.5 and y = 0.5, so a hue touch before any square touch
    // reports the middle.
    const engine::Vector2 p = clickPoint + size * 0.5f;
    const float x = size.x > 0 ? p.x / size.x : 0.0f;
    const float y = size.y > 0 ? 1.0f - p.y / size.y : 0.0f;
    const engine::Vector4 colour = GetSaturation(ToColor(currentHue), x, y);
    if (Paint) Paint->setColor(colour);
    if (action) action(ToColor32(colour));
}

void ColorPick::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    Saturation = editorRefs::component<engine::Image>(fields, "Saturation", context);
    Hue = editorRefs::component<engine::Image>(fields, "Hue", context);
    Paint = editorRefs::component<engine::Image>(fields, "Paint", context);
    Point_Stauration = editorRefs::component<engine::RectTransform>(fields, "Point_Stauration", context);
    Point_Hue = editorRefs::component<engine::RectTransform>(fields, "Point_Hue", context);
    if (Hue) Hue_Sprite = Hue->sprite();
}

}  // namespace avm
