#pragma once
// Touches and pointer events of one engine. Tests (and the host transport) set the touches of the coming
// frames and queue pointer actions on 3D objects; queued actions run in the input phase of the next frame.
//
//   auto& input = engine.service<InputSystem>();
//   input.pointerDown(bodyHead, {500, 900});   // the object hit, as a ray from the camera would find it
//   input.pointerMove({510, 904});              // begin drag + drag, delta (10, 4)
//   input.pointerUp({510, 904});                // pointer up, end drag (no click after a drag)
//
// A press reaches 3D objects only while an enabled PhysicsRaycaster is on an active object. Each event goes
// to the nearest object, from the hit one up, with an enabled behaviour handling it.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"
#include "engine/input/Collider.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;
class GameObject;

class InputSystem {
public:
    explicit InputSystem(Engine& engine);

    // Touches as the current frame reports them (they stay until set again).
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Throws EngineError for an index out of range.
    Touch GetTouch(int index) const;

    void pointerDown(Ref<GameObject> hit, Vector2 position);
    void pointerMove(Vector2 position);
    void pointerUp(Vector2 position);

    // The nearest enabled collider hit by the ray among active objects, none when nothing is hit.
    static Ref<Collider> Raycast(const Ray& ray);

private:
    void runQueued();
    void down(const Ref<GameObject>& hit, Vector2 position);
    void move(Vector2 position);
    void up(Vector2 position);

    std::vector<Touch> touches_;
    std::deque<std::function<void()>> queued_;
    bool pressed_ = false;
    PointerEventData data_;
    Ref<GameObject> pressTarget_;
    Ref<GameObject> dragTarget_;
    bool eligibleForClick_ = false;
    FramePhaseHook hook_;
};

// Static view of the current engine's touches.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
};

}  // namespace engine
