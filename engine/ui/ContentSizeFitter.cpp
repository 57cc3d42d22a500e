/*
 * Fits a rectangle to the preferred size LayoutRebuilder reports. The per-frame hook set up in
 * Awake() starts a rebuild at layout roots, and that rebuild calls back into apply() for each
 * enabled fitter it reaches.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::apply() {
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Vector2 preferred = LayoutRebuilder::preferredSize(gameObject());
    Vector2 parent = rect->parentSize();
    Vector2 delta = rect->sizeDelta();
    // The size delta is what the rectangle has beyond its anchors' span of the parent.
    if (horizontalFit == FitMode::PreferredSize) delta.x = preferred.x - parent.x * (rect->anchorMax().x - rect->anchorMin().x);
    // With a preferred height of 120, a parent height of 400 and anchors from 0.25 to 0.5, the
    // anchors span 100 and the delta is 20.
    if (verticalFit == FitMode::PreferredSize) delta.y = preferred.y - parent.y * (rect->anchorMax().y - rect->anchorMin().y);
    rect->setSizeDelta(delta);
}

void ContentSizeFitter::Awake() {
    hook_ = FramePhaseHook(gameObject().engine(), FramePhase::UI, [this] {
        // A fitter below another enabled fitter or group leaves the work to that ancestor, whose
        // rebuild walks down to it; otherwise nested fitters would repeat the same subtree each
        // frame.
        if (isActiveAndEnabled() && LayoutRebuilder::isLayoutRoot(gameObject())) LayoutRebuilder::rebuild(gameObject());
    });
}

void ContentSizeFitter::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<ContentSizeFitter&>(target);
    copy.horizontalFit = horizontalFit;
    copy.verticalFit = verticalFit;
}

void ContentSizeFitter::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    auto mode = [&](const char* key, FitMode fallback) {
        // Any number but 2 reads as Unconstrained, 1 included.
        int v = fields.value(key, static_cast<int>(fallback));
        return v == 2 ? FitMode::PreferredSize : FitMode::Unconstrained;
    };
    horizontalFit = mode("horizontalFit", horizontalFit);
    verticalFit = mode("verticalFit", verticalFit);
}

void ContentSizeFitter::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    fields["horizontalFit"] = static_cast<int>(horizontalFit);
    fields["verticalFit"] = static_cast<int>(verticalFit);
}

}  // namespace engine
