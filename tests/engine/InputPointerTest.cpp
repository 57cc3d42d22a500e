/*
 * Drives pointer and touch input and checks which events reach script handlers. Pointer calls are
 * queued by InputSystem and dispatched by the next runFrame. The press lands on a head object that
 * has a collider but no handler, so events climb to the Recorder on its parent. Delivery also
 * needs an active PhysicsRaycaster, which the rig puts on a camera object. Touches take a shorter
 * way: they are set as a list and read back through Input without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/input/PointerHandlers.h"

using engine::Vector2;

namespace {

// Records every pointer event it gets, with the hit object's name and the positions.
class Recorder : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    std::vector<std::string> log;
    // An entry reads event:pressed object:delta:state, for example "begin:body_head:10,4:moved".
    // The object is the one first pressed, or "-" if that reference is empty. Deltas are truncated
    // to whole numbers, and the last part compares the current position with the press position.
    void note(const char* what, engine::PointerEventData& d) {
        auto* hit = d.pointerPressRaycast.tryGet();
        log.push_back(std::string(what) + ":" + (hit ? hit->name() : "-") + ":" + std::to_string(int(d.delta.x)) +
                      "," + std::to_string(int(d.delta.y)) +
                      (d.position == d.pressPosition ? ":same" : ":moved"));
    }
    void OnPointerDown(engine::PointerEventData& d) override { note("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { note("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { note("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { note("begin", d); }
    void OnDrag(engine::PointerEventData& d) override { note("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { note("end", d); }
};

struct PointerRig {
    // Members initialise in declaration order and depend on it: input comes from engine, and
    // recorder is added to body. The engine is also destroyed last, after the references to its
    // objects.
    engine::Engine engine;
    engine::InputSystem& input = engine.service<engine::InputSystem>();
    engine::Ref<engine::GameObject> body = engine::GameObject::Create("character");
    engine::Ref<Recorder> recorder = body->AddComponent<Recorder>();
    engine::Ref<engine::GameObject> head = engine::GameObject::Create("body_head");
    engine::Ref<engine::GameObject> camera = engine::GameObject::Create("Camera");

    PointerRig() {
        // This parent link is what lets an event on the head find the Recorder on the body.
        head->transform().SetParent(&body->transform(), false);
        head->AddComponent<engine::BoxCollider>();
        camera->AddComponent<engine::PhysicsRaycaster>();
    }
    void frame() { engine.runFrame(1.0 / 30); }
};

}  // namespace

TEST(InputPointer, EventsBubbleToTheNearestHandlerInOrderAndADragIsNoClick) {
    PointerRig rig;
    rig.input.pointerDown(rig.head, {500, 900});
    rig.input.pointerUp({500, 900});
    EXPECT_TRUE(rig.recorder->log.empty());  // queued until the next frame's input phase
    rig.frame();
    EXPECT_EQ(rig.recorder->log,
              (std::vector<std::string>{"down:body_head:0,0:same", "up:body_head:0,0:same", "click:body_head:0,0:same"}));

    rig.recorder->log.clear();
    rig.input.pointerDown(rig.head, {500, 900});
    // The first movement yields both begin and drag with the same delta, (510, 904) - (500, 900) =
    // (10, 4). The third call moves by (-5, 0) and gives a drag alone.
    rig.input.pointerMove({510, 904});
    rig.input.pointerMove({510, 904});  // no movement, no event
    rig.input.pointerMove({505, 904});
    rig.input.pointerUp({505, 904});
    rig.frame();
    // Up comes before end, and the click is missing because the press became a drag. Both final
    // entries say moved, since (505, 904) differs from the press at (500, 900).
    EXPECT_EQ(rig.recorder->log, (std::vector<std::string>{"down:body_head:0,0:same", "begin:body_head:10,4:moved",
                                                           "drag:body_head:10,4:moved", "drag:body_head:-5,0:moved",
                                                           "up:body_head:0,0:moved", "end:body_head:0,0:moved"}));
}

TEST(InputPointer, NoRaycasterOrDisabledHandlerMeansNoEvents) {
    PointerRig rig;
    // The head is still named as the target, yet without an active raycaster the press produces
    // nothing.
    rig.camera->SetActive(false);
    rig.input.pointerDown(rig.head, {1, 1});
    rig.input.pointerUp({1, 1});
    rig.frame();
    EXPECT_TRUE(rig.recorder->log.empty());

    rig.camera->SetActive(true);
    // The raycaster is active again, so the silence now comes from the disabled handler alone.
    rig.recorder->setEnabled(false);
    rig.input.pointerDown(rig.head, {1, 1});
    rig.input.pointerUp({1, 1});
    rig.frame();
    EXPECT_TRUE(rig.recorder->log.empty());
}

TEST(InputTouches, CountPhasesAndBounds) {
    engine::Engine engine;
    auto& input = engine.service<engine::InputSystem>();
    input.setTouches({{0, {10, 10}, {0, 0}, engine::TouchPhase::Stationary},
                      {1, {30, 10}, {20, 0}, engine::TouchPhase::Began}});
    EXPECT_EQ(engine::Input::touchCount(), 2);
    EXPECT_EQ(engine::Input::GetTouch(1).phase, engine::TouchPhase::Began);
    EXPECT_EQ(engine::Input::GetTouch(1).deltaPosition, (Vector2{20, 0}));
    // Two touches make 0 and 1 the valid indexes; asking for the next one throws instead of
    // returning an empty touch.
    EXPECT_THROW(engine::Input::GetTouch(2), engine::EngineError);
}
