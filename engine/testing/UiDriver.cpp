/*
 * Turns test steps such as tap, drag or type into the pointer events and component calls the UI
 * would receive, and reads visible state back from components. Each call looks its target up
 * afresh by path, so nothing is cached between calls and the driver holds no state. Actions report
 * false when the target cannot take them; readers return an empty optional when the object or the
 * fitting component is missing.
 */
#include "engine/testing/UiDriver.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Handlers.h"
#include "engine/image/Texture.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace engine::testing {

namespace {

// The handler is looked up anew for each event type, so pointer down may land on the target while
// the click goes to a parent. Without a handler nothing is sent.
template <class H, class Call>
void sendNearest(GameObject& target, Call call) {
    if (GameObject* go = nearestHandler<H>(&target)) sendToHandlers<H>(*go, call);
}

Vector2 centreOf(const GameObject& go) {
    // An object without a RectTransform gets a default Vector2 as its pointer position.
    auto rect = go.GetComponent<RectTransform>();
    return rect ? RectTransformUtility::screenRect(*rect).center() : Vector2{};
}

}  // namespace

Ref<GameObject> UiDriver::find(std::string_view path) { return GameObject::Find(path); }

// Only controls on the object itself are checked, not those on its parents. An active object with
// none of the three controls is usable.
bool UiDriver::usable(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    if (auto b = go.GetComponent<Button>(); b && (!b->enabled() || !b->interactable())) return false;
    if (auto s = go.GetComponent<Slider>(); s && (!s->enabled() || !s->interactable())) return false;
    if (auto f = go.GetComponent<InputField>(); f && (!f->enabled() || !f->interactable())) return false;
    return true;
}

bool UiDriver::tap(std::string_view path) { return tap(find(path)); }

bool UiDriver::tap(const Ref<GameObject>& ref) {
    GameObject* go = ref.tryGet();
    if (!go || !usable(*go)) return false;
    // Selection comes before the pointer events, so their handlers already see the target as the
    // selected object.
    EventSystem::current().SetSelectedGameObject(ref);
    PointerEventData data;
    // Equal positions make this a press without movement.
    data.position = data.pressPosition = centreOf(*go);
    sendNearest<IPointerDownHandler>(*go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    sendNearest<IPointerUpHandler>(*go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    sendNearest<IPointerClickHandler>(*go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Only a button on the target itself is pressed, even if the events above went to a parent.
    if (auto button = go->GetComponent<Button>()) button->Press();
    return true;
}

// Unlike tap(), this neither selects the object nor presses its button.
bool UiDriver::press(std::string_view path) {
    auto ref = find(path);
    GameObject* go = ref.tryGet();
    if (!go || !usable(*go)) return false;
    PointerEventData data;
    data.position = data.pressPosition = centreOf(*go);
    sendNearest<IPointerDownHandler>(*go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return true;
}

bool UiDriver::release(std::string_view path) {
    auto ref = find(path);
    GameObject* go = ref.tryGet();
    // There is no usable() check here: a control may have been disabled or hidden during the hold,
    // and the release must still reach it.
    if (!go) return false;
    PointerEventData data;
    data.position = data.pressPosition = centreOf(*go);
    sendNearest<IPointerUpHandler>(*go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    return true;
}

bool UiDriver::setSlider(std::string_view path, float value) {
    auto ref = find(path);
    GameObject* go = ref.tryGet();
    if (!go || !usable(*go)) return false;
    auto slider = go->GetComponent<Slider>();
    if (!slider) return false;
    // Sets the value directly on the component; no pointer events are sent.
    slider->setValue(value);
    return true;
}

bool UiDriver::type(std::string_view path, const std::string& text) {
    auto ref = find(path);
    GameObject* go = ref.tryGet();
    if (!go || !usable(*go)) return false;
    auto field = go->GetComponent<InputField>();
    if (!field) return false;
    EventSystem::current().SetSelectedGameObject(ref);
    field->type(text);
    return true;
}

// Needs only an active target, so a disabled or non-interactable control still gets the events.
// True means that the press was sent, even if the target is destroyed on the way.
bool UiDriver::drag(std::string_view path, Vector2 begin, const std::vector<Vector2>& steps, Vector2 end) {
    auto ref = find(path);
    GameObject* go = ref.tryGet();
    if (!go || !go->activeInHierarchy()) return false;
    PointerEventData data;
    data.position = data.pressPosition = begin;
    sendNearest<IPointerDownHandler>(*go, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    std::vector<Vector2> path2 = steps;
    // Adds the end point unless the steps already finish there. There is thus at least one move,
    // so a begin precedes the end even when the steps are empty.
    if (path2.empty() || !(path2.back() == end)) path2.push_back(end);
    for (Vector2 p : path2) {
        if (!ref) return true;  // a handler destroyed the target
        // The delta is measured from the previous position, so it must be computed before the
        // position changes. From (540, 900) through (540, 950) to (540, 1000), each move has a
        // delta of (0, 50).
        data.delta = {p.x - data.position.x, p.y - data.position.y};
        data.position = p;
        // The first move sends the begin event and then an ordinary drag event with the same
        // delta.
        if (!data.dragging) {
            data.dragging = true;
            sendNearest<IBeginDragHandler>(*go, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        }
        sendNearest<IDragHandler>(*go, [&](IDragHandler& h) { h.OnDrag(data); });
    }
    if (!ref) return true;
    // The pointer no longer moves at the end. The dragging flag stays set for the end event and is
    // cleared before pointer up.
    data.delta = {};
    sendNearest<IEndDragHandler>(*go, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    sendNearest<IPointerUpHandler>(*go, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    return true;
}

bool UiDriver::exists(std::string_view path) const { return static_cast<bool>(find(path)); }

bool UiDriver::active(std::string_view path) const {
    auto* go = find(path).tryGet();
    return go && go->activeInHierarchy();
}

std::optional<std::string> UiDriver::text(std::string_view path) const {
    auto* go = find(path).tryGet();
    if (!go) return std::nullopt;
    // A Text on the object wins over an InputField.
    if (auto t = go->GetComponent<Text>()) return t->text();
    if (auto f = go->GetComponent<InputField>()) return f->text();
    return std::nullopt;
}

std::string UiDriver::html(float r, float g, float b, float a) {
    // Clamping keeps each channel at two hex digits, so '#', eight digits and the terminator fill
    // the ten bytes exactly. A value of 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f)); };
    char out[10];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    return out;
}

std::optional<std::string> UiDriver::colour(std::string_view path) const {
    auto* go = find(path).tryGet();
    if (!go) return std::nullopt;
    // Looks up the Graphic base, so one path serves texts and images alike.
    auto graphic = go->GetComponent<Graphic>();
    if (!graphic) return std::nullopt;
    Vector4 c = graphic->color();
    return html(c.x, c.y, c.z, c.w);
}

std::optional<FontStyle> UiDriver::fontStyle(std::string_view path) const {
    auto* go = find(path).tryGet();
    if (!go) return std::nullopt;
    if (auto t = go->GetComponent<Text>()) return t->fontStyle();
    return std::nullopt;
}

// An empty string means that the image has nothing assigned, while an empty optional means that
// there is no object or no image. An Image without a sprite does not fall through to RawImage.
std::optional<std::string> UiDriver::icon(std::string_view path) const {
    auto* go = find(path).tryGet();
    if (!go) return std::nullopt;
    if (auto image = go->GetComponent<Image>()) {
        auto* sprite = image->sprite().tryGet();
        return sprite ? sprite->name() : std::string();
    }
    if (auto raw = go->GetComponent<RawImage>()) {
        auto* texture = raw->texture().tryGet();
        return texture ? texture->name() : std::string();
    }
    return std::nullopt;
}

}  // namespace engine::testing
