/*
 * Derives a UI rectangle's size and corner offsets from its anchors, pivot, anchored position and
 * size delta, and turns edits of those corners back into the stored values. Nothing derived is
 * cached: a size is worked out on each call by climbing the parents, so a change to a parent shows
 * at once in its stretched children. Cloning and the field format carry just the five stored
 * vectors.
 */
#include "engine/ui/RectTransform.h"
#include "engine/render/FieldJson.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
float& axis(Vector2& v, int i) { return i == 0 ? v.x : v.y; }
}  // namespace

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - scale(sizeDelta_, pivot_); }

// Moves the lower-left corner and leaves the upper-right one where it is. With pivot 0.5, size 100
// and position 0 the corner is at -50; setting -30 gives offset 20, size 80 and position 10, and
// the other corner stays at 10 + 40 = 50.
void RectTransform::setOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    sizeDelta_ = sizeDelta_ - offset;
    anchoredPosition_ = anchoredPosition_ + scale(offset, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + scale(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::setOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    // The offset is measured before this line changes the size it depends on. Shifting the
    // position by offset × pivot then cancels the growth at the lower-left corner.
    sizeDelta_ = sizeDelta_ + offset;
    anchoredPosition_ = anchoredPosition_ + scale(offset, pivot_);
}

Vector2 RectTransform::parentSize() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return kReferenceCanvas;
    auto rect = parent->GetComponent<RectTransform>();
    return rect ? rect->rectSize() : kReferenceCanvas;
}

// Recurses through parentSize() until a parent is missing or has no rectangle. Equal anchors span
// nothing, so the size is the delta alone; anchors 0 to 1 with a delta of -20 under a 1080 wide
// parent give 1060.
Vector2 RectTransform::rectSize() const { return scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_; }

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    // Both anchors meet on the chosen edge, so the span is zero and the size delta becomes the
    // full length. The other axis is left alone.
    axis(anchorMin_, i) = end ? 1.0f : 0.0f;
    axis(anchorMax_, i) = end ? 1.0f : 0.0f;
    axis(sizeDelta_, i) = size;
    float p = axis(pivot_, i);
    // The position is that of the pivot, hence the pivot's share of the size. Inset 10, size 200
    // and pivot 0.5 give 110 from the left edge and -110 from the right.
    axis(anchoredPosition_, i) = end ? -inset - size * (1 - p) : inset + size * p;
}

void RectTransform::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<RectTransform&>(target);
    copy.anchorMin_ = anchorMin_;
    copy.anchorMax_ = anchorMax_;
    copy.pivot_ = pivot_;
    copy.anchoredPosition_ = anchoredPosition_;
    copy.sizeDelta_ = sizeDelta_;
}

void RectTransform::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    // The current value is handed over as the fallback for each field.
    anchorMin_ = fields::vec2(fields, "anchorMin", anchorMin_);
    anchorMax_ = fields::vec2(fields, "anchorMax", anchorMax_);
    pivot_ = fields::vec2(fields, "pivot", pivot_);
    anchoredPosition_ = fields::vec2(fields, "anchoredPosition", anchoredPosition_);
    sizeDelta_ = fields::vec2(fields, "sizeDelta", sizeDelta_);
}

void RectTransform::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    fields["anchorMin"] = fields::write(anchorMin_);
    fields["anchorMax"] = fields::write(anchorMax_);
    fields["pivot"] = fields::write(pivot_);
    fields["anchoredPosition"] = fields::write(anchoredPosition_);
    fields["sizeDelta"] = fields::write(sizeDelta_);
}

}  // namespace engine
