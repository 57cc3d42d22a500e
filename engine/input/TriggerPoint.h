#pragma once
// A point that notices trigger zones: once a frame, after the animators and the late steps have moved things,
// its owner's world position is tested against every enabled trigger box (a BoxCollider marked as trigger, on an
// active object). Stepping into a box calls onEnter with it, leaving one (or the box going away) calls onExit.
//
//   trigger_.emplace(*this, [this](engine::Collider&) { stopMove(); });   // lives as long as its owner
#include <functional>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Component;

class TriggerPoint {
public:
    using Handler = std::function<void(Collider&)>;
    TriggerPoint(Component& owner, Handler onEnter, Handler onExit = {});

    // The zones the point is in since the last step.
    const std::vector<Ref<Collider>>& inside() const { return inside_; }
    void step();

private:
    Component& owner_;
    Handler onEnter_, onExit_;
    std::vector<Ref<Collider>> inside_;
    FramePhaseHook hook_;
};

}  // namespace engine
