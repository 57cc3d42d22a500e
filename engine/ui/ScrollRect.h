#pragma once
// A scroll view: a content rectangle moved inside a viewport on the enabled axes. Drags move the content by
// the pointer's delta, clamped so that the viewport stays covered; there is no inertia or elasticity.
//
// A subclass may override the drag hooks and call ScrollRect's own to keep the base handling; after
// ScrollRect::OnEndDrag, further drag events of the same gesture move nothing.
//
// onValueChanged(normalizedPosition) fires in the UI phase of each frame in which the content's position
// differs from the previous frame, whatever moved it.
#include "engine/base/Vector2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FramePhase.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/EventList.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    EventList<Vector2> onValueChanged;

    // 0 is the left or bottom end, 1 the right or top end. Content that fits the viewport reads 0 and does
    // not move.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const { return normalized(0); }
    void setHorizontalNormalizedPosition(float v) { setNormalized(0, v); }
    float verticalNormalizedPosition() const { return normalized(1); }
    void setVerticalNormalizedPosition(float v) { setNormalized(1, v); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    RectTransform* viewRect() const;
    // Content lower-left corner relative to the viewport's, and how much of the content is hidden (canvas units).
    float offset(int axis) const;
    float hidden(int axis) const;
    float normalized(int axis) const;
    void setNormalized(int axis, float v);
    void moveContent(int axis, float by);
    void clamp();
    void uiStep();

    bool dragging_ = false;
    Vector2 lastPosition_{};
    FramePhaseHook hook_;
};

}  // namespace engine
