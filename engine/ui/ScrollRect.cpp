/*
 * Scrolls by changing the content's anchored position; the scroll state is measured from the two
 * rectangles whenever it is needed. Drags and the normalized setters move the content, and the UI
 * phase step clamps it, compares it with the last seen position and notifies listeners. Offsets
 * run from 0, where the left or bottom edges meet, down to minus the hidden length, where the
 * right or top edges meet.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = viewport.tryGet()) return v;
    return gameObject().GetComponent<RectTransform>().tryGet();
}

// Comparing screen corners works however many rectangles lie between content and viewport;
// dividing by the scale returns to canvas units. Callers must have checked content and viewRect()
// first, as both are dereferenced here and in hidden().
float ScrollRect::offset(int axis) const {
    auto c = RectTransformUtility::screenRect(*content).min;
    auto v = RectTransformUtility::screenRect(*viewRect()).min;
    return (at(c, axis) - at(v, axis)) / RectTransformUtility::canvasScale();
}

float ScrollRect::hidden(int axis) const { return at(content->rectSize(), axis) - at(viewRect()->rectSize(), axis); }

float ScrollRect::normalized(int axis) const {
    if (!content || !viewRect()) return 0;
    float h = hidden(axis);
    if (h <= 0) return 0;
    // Content 500 wide in a viewport of 300 hides 200, so an offset of -50 reads 0.25.
    return std::clamp(-offset(axis) / h, 0.0f, 1.0f);
}

// Adds a distance, not a target: the corner moves by the same amount as the anchored position. It
// neither clamps nor notifies.
void ScrollRect::moveContent(int axis, float by) {
    Vector2 p = content->anchoredPosition();
    at(p, axis) += by;
    content->setAnchoredPosition(p);
}

void ScrollRect::setNormalized(int axis, float v) {
    if (!content || !viewRect()) return;
    float h = hidden(axis);
    if (h <= 0) return;
    // Target offset minus current offset gives the distance to move. With 200 hidden, 0.25 asks
    // for -50; from an offset of -20 that is a move of -30. The horizontal and vertical switches
    // are not consulted here.
    moveContent(axis, -std::clamp(v, 0.0f, 1.0f) * h - offset(axis));
}

void ScrollRect::setNormalizedPosition(Vector2 v) {
    setNormalized(0, v.x);
    setNormalized(1, v.y);
}

void ScrollRect::clamp() {
    if (!content || !viewRect()) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // For content 200 high in a viewport of 300, h is -100 and the target offset is 100, which
        // lines up the top edges.
        float h = hidden(axis), o = offset(axis);
        // Content that fits sits at the left or top edge of the viewport.
        float target = h > 0 ? std::clamp(o, -h, 0.0f) : (axis == 0 ? 0.0f : -h);
        if (target != o) moveContent(axis, target - o);
    }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // OnDrag ignores events until this is set, so a drag that begins while the component is
    // disabled moves nothing even if it is enabled midway.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    float scale = RectTransformUtility::canvasScale();
    // The pointer delta is in screen pixels, while positions are in canvas units.
    if (horizontal) moveContent(0, data.delta.x / scale);
    if (vertical) moveContent(1, data.delta.y / scale);
    clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Awake() {
    // Taking the starting position as already seen keeps it from being reported as a change in the
    // first step.
    if (content) lastPosition_ = content->anchoredPosition();
    hook_ = FramePhaseHook(gameObject().engine(), FramePhase::UI, [this] { uiStep(); });
}

void ScrollRect::uiStep() {
    if (!content || !isActiveAndEnabled()) return;
    // Clamping comes before the comparison, so listeners get the corrected position, and a content
    // or viewport resize that forces a move is reported too.
    clamp();
    Vector2 now = content->anchoredPosition();
    if (now.x == lastPosition_.x && now.y == lastPosition_.y) return;
    // Stored before the listeners run: if one of them moves the content, the next step sees that
    // as a new change.
    lastPosition_ = now;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::cloneInto(Component& target, const CloneRemap& remap) const {
    auto& copy = static_cast<ScrollRect&>(target);
    // Both references go through the remap. Drag state, last position and listeners are not
    // copied.
    copy.content = remap(content);
    copy.viewport = remap(viewport);
    copy.horizontal = horizontal;
    copy.vertical = vertical;
}

namespace {

Ref<RectTransform> rectAt(const nlohmann::ordered_json& fields, const char* key, const NodeTreeContext& context) {
    if (!fields.contains(key) || !fields.at(key).is_string()) return {};
    return context.resolve(fields.at(key).get<std::string>())->GetComponent<RectTransform>();
}

}  // namespace

void ScrollRect::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    // An absent or non-string path yields an empty reference, which leaves the current one in
    // place.
    if (auto c = rectAt(fields, "content", context)) content = c;
    if (auto v = rectAt(fields, "viewport", context)) viewport = v;
    horizontal = fields.value("horizontal", horizontal);
    vertical = fields.value("vertical", vertical);
}

void ScrollRect::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    if (auto* c = content.tryGet()) fields["content"] = context.pathOf(c->gameObject());
    if (auto* v = viewport.tryGet()) fields["viewport"] = context.pathOf(v->gameObject());
    fields["horizontal"] = horizontal;
    fields["vertical"] = vertical;
}

}  // namespace engine
