/*
 * Watches the owner's position in the UI phase and reports when it enters or leaves enabled
 * trigger boxes. step compares the zones around the point now with those of the step before, kept
 * in inside_.
 */
#include "engine/input/TriggerPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"

namespace engine {

TriggerPoint::TriggerPoint(Component& owner, Handler onEnter, Handler onExit)
    : owner_(owner),
      onEnter_(std::move(onEnter)),
      onExit_(std::move(onExit)),
      hook_(owner.gameObject().engine(), FramePhase::UI, [this] { step(); }) {}

void TriggerPoint::step() {
    std::vector<Ref<Collider>> now;
    // An inactive owner is in no zone, so it leaves those it was in.
    if (owner_.gameObject().activeInHierarchy()) {
        const Vector3 point = owner_.transform().position();
        for (auto& box : FindObjectsOfType<BoxCollider>())
            if (box && box->enabled() && box->isTrigger() && box->Contains(point))
                now.emplace_back(static_cast<Collider&>(*box.tryGet()));
    }
    // Leaving first, so that a handler sees the zones it is still in.
    auto was = std::move(inside_);
    inside_ = now;
    // A zone that has been destroyed drops out without an exit call, as there is no collider to
    // pass.
    for (auto& zone : was)
        if (std::find(now.begin(), now.end(), zone) == now.end() && zone && onExit_) onExit_(*zone);
    for (auto& zone : now)
        if (std::find(was.begin(), was.end(), zone) == was.end() && zone && onEnter_) onEnter_(*zone);
}

}  // namespace engine
