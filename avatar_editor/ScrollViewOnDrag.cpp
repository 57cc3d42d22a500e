#include "avatar_editor/ScrollViewOnDrag.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace avm {

namespace {
constexpr float kDeadZone = 10.0f;
}

void ScrollViewOnDrag::OnBeginDrag(engine::PointerEventData& data) {
    thisDrag = 0;
    Beginposition = data.position;
    ScrollRect::OnBeginDrag(data);
}

void ScrollViewOnDrag::OnDrag(engine::PointerEventData& data) {
    switch (thisDrag) {
        case 0:
            // The deciding event itself moves nothing.
            if (std::abs(data.position.x - Beginposition.x) > kDeadZone) thisDrag = 1;
            if (std::abs(data.position.y - Beginposition.y) > kDeadZone) {
                thisDrag = 2;
                ScrollRect::OnEndDrag(data);  // the row stops scrolling
            }
            break;
        case 1:
            ScrollRect::OnDrag(data);
            break;
        case 2:
            movePage(data.delta.y);
            break;
        default:
            break;
    }
}

void ScrollViewOnDrag::OnEndDrag(engine::PointerEventData& data) {
    if (thisDrag == 1) ScrollRect::OnEndDrag(data);
    if (OnEndDragAction) OnEndDragAction();
    thisDrag = 0;
}

void ScrollViewOnDrag::movePage(float deltaY) {
    auto* parent = gameObject().transform().parent();
    auto* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return;
    // A UI page is placed by its rectangle, whose world units are screen pixels; anything else by its transform.
    if (auto rect = grandparent->gameObject().GetComponent<engine::RectTransform>()) {
        auto p = rect->anchoredPosition();
        rect->setAnchoredPosition({p.x, p.y + deltaY / engine::RectTransformUtility::canvasScale()});
        return;
    }
    auto p = grandparent->position();
    grandparent->setPosition({p.x, p.y + deltaY, p.z});
}

void ScrollViewOnDrag::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    ScrollRect::cloneInto(target, remap);
    // OnEndDragAction is wired per instance by the panel that builds the row.
}

}  // namespace avm
