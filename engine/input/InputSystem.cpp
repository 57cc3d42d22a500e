/*
 * Turns queued pointer actions into handler calls on objects, and finds the nearest collider on a
 * ray. The public pointer methods only queue; the Input phase hook runs the queue in order. down,
 * move and up share one press through data_, the two targets and the click flag: down resets them,
 * and the other two do nothing unless a press is open.
 */
#include "engine/input/InputSystem.h"

#include <string>

#include "engine/base/Errors.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handlers.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

// The nearest object, from `from` up to the root, with a handler of kind H.
template <class H>
Ref<GameObject> nearestTarget(const Ref<GameObject>& from) {
    GameObject* go = nearestHandler<H>(from.tryGet());
    return go ? go->ref() : Ref<GameObject>{};
}

template <class H, class Call>
void send(const Ref<GameObject>& target, Call call) {
    // The target is looked up at each send, so one that is gone by then is skipped.
    if (auto* go = target.tryGet()) sendToHandlers<H>(*go, call);
}

bool raycasterPresent() {
    for (auto& raycaster : FindObjectsOfType<PhysicsRaycaster>())
        if (auto* r = raycaster.tryGet(); r && r->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace

// hook_ is the last member, so it is built after the state that runQueued uses and destroyed
// before it.
InputSystem::InputSystem(Engine& engine) : hook_(engine, FramePhase::Input, [this] { runQueued(); }) {}

Touch InputSystem::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) throw EngineError("touch index out of bounds: " + std::to_string(index));
    return touches_[index];
}

void InputSystem::pointerDown(Ref<GameObject> hit, Vector2 position) {
    queued_.push_back([this, hit = std::move(hit), position] { down(hit, position); });
}

void InputSystem::pointerMove(Vector2 position) {
    queued_.push_back([this, position] { move(position); });
}

void InputSystem::pointerUp(Vector2 position) {
    queued_.push_back([this, position] { up(position); });
}

void InputSystem::runQueued() {
    while (!queued_.empty()) {
        // Taken off the queue before it runs, so a handler may queue more actions; those run in
        // this same loop.
        auto action = std::move(queued_.front());
        queued_.pop_front();
        action();
    }
}

void InputSystem::down(const Ref<GameObject>& hit, Vector2 position) {
    pressed_ = true;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = position;
    pressTarget_ = dragTarget_ = {};
    eligibleForClick_ = true;
    // The press stays open even when it reaches nothing: with both targets empty, later moves only
    // update data_ and the release finds no handler.
    if (!hit || !raycasterPresent()) return;
    data_.pointerPressRaycast = hit;
    // The object that takes the press also gets the up and the click. If none handles down, the
    // nearest click handler takes that place, so a click-only object still works.
    pressTarget_ = nearestTarget<IPointerDownHandler>(hit);
    if (pressTarget_)
        send<IPointerDownHandler>(pressTarget_, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    else
        pressTarget_ = nearestTarget<IPointerClickHandler>(hit);
    // Looked up separately, so a parent can be dragged while a child takes the press.
    dragTarget_ = nearestTarget<IDragHandler>(hit);
}

void InputSystem::move(Vector2 position) {
    if (!pressed_) return;
    data_.delta = position - data_.position;
    data_.position = position;
    // Without a drag target the click survives any movement; with one, a zero move neither starts
    // a drag nor cancels the click.
    if (data_.delta == Vector2{} || !dragTarget_) return;
    if (!data_.dragging) {
        data_.dragging = true;
        eligibleForClick_ = false;
        send<IBeginDragHandler>(dragTarget_, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    send<IDragHandler>(dragTarget_, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void InputSystem::up(Vector2 position) {
    if (!pressed_) return;
    pressed_ = false;
    data_.delta = position - data_.position;
    data_.position = position;
    // The order is up, click, end drag. The click flag was cleared when a drag began, so a drag
    // does not end in a click.
    send<IPointerUpHandler>(pressTarget_, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (eligibleForClick_)
        send<IPointerClickHandler>(pressTarget_, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging) send<IEndDragHandler>(dragTarget_, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    data_.dragging = false;
    pressTarget_ = dragTarget_ = {};
}

Ref<Collider> InputSystem::Raycast(const Ray& ray) {
    Ref<Collider> best;
    float bestDistance = 0;
    for (auto& collider : FindObjectsOfType<Collider>()) {
        auto* c = collider.tryGet();
        if (!c || !c->enabled()) continue;
        // Distances from different colliders compare directly because each is measured along the
        // same world ray. On a tie the first one found stays, and trigger colliders count as hits
        // too.
        if (auto t = c->Raycast(ray); t && (!best || *t < bestDistance)) {
            best = collider;
            bestDistance = *t;
        }
    }
    return best;
}

int Input::touchCount() { return Engine::current().service<InputSystem>().touchCount(); }

Touch Input::GetTouch(int index) { return Engine::current().service<InputSystem>().GetTouch(index); }

}  // namespace engine
