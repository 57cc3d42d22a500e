// Handling the character: eyes following the turn, one-finger turning and lifting, two-finger zoom of the
// showcase camera, taps reported to the host only where the scene says.
#include <gtest/gtest.h>

#include "avatar/SceneHooks.h"
#include "engine/core/FramePhase.h"
#include "engine/host/FakeHost.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PhysicsRaycaster.h"
#include "foundation/bridge/MsgMgr.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// Plays both scene roles with one object. The camera is a plain member that the fixture fills in,
// and the click effects are recorded to be counted.
class FakeScene : public engine::Behaviour, public ShowcaseHooks, public ShowroomHooks {
public:
    AnimationClipMap& AllAnimationClip() override { return clips; }
    Ref<engine::Transform> mainCamera() override { return camera; }
    void PlayClickEffeect(engine::Vector2 at) override { effects.push_back(at); }
    AnimationClipMap clips;
    Ref<engine::Transform> camera;
    std::vector<engine::Vector2> effects;
};

class TouchTest : public AvatarTest {
protected:
    // The scene and its camera are registered before the character is built. The camera starts at
    // height 1.7 and distance 2, the values the pinch test counts from.
    TouchTest() {
        MsgMgr::Init({});
        auto go = engine::GameObject::Create("SceneC");
        scene = go->AddComponent<FakeScene>();
        auto cam = engine::GameObject::Create("Main Camera");
        cam->transform().setLocalPosition({0, 1.7f, 2});
        scene->camera = Ref<engine::Transform>(cam->transform());
        SceneHooks::current().setShowcase(scene);
        SceneHooks::current().setShowroom(scene);
        build("10");
    }
    // Replaces the whole list of touches. They stay down until the next call, so a gesture of
    // several steps sets them again before each drag.
    void fingers(std::vector<engine::Touch> touches) { engine().service<engine::InputSystem>().setTouches(touches); }
    static engine::Touch touch(float x, float y, engine::TouchPhase phase) {
        engine::Touch t;
        t.position = {x, y};
        t.phase = phase;
        return t;
    }
    // Calls the handler directly with a movement in pixels; where the fingers are comes from the
    // input system instead.
    void drag(float dx, float dy) {
        engine::PointerEventData e;
        e.delta = {dx, dy};
        avatar->OnDrag(e);
    }
    // Looks for the part on the character first and then in the whole scene. The count check keeps
    // operator[] from adding an empty entry for an unknown name.
    std::vector<std::string> tap(const char* partName, engine::Vector2 press, engine::Vector2 release) {
        engine::PointerEventData e;
        e.pressPosition = press;
        e.position = release;
        e.pointerPressRaycast = avatar->AllRoleParts.count(partName) ? avatar->AllRoleParts[partName]
                                                                     : engine::GameObject::Find(partName);
        // Throws away what was sent earlier, so the result holds the messages of this tap alone.
        host.takeMessages();
        avatar->OnPointerUp(e);
        return host.takeMessages();
    }
    engine::Vector3 eyes() { return avatar->EyesBone->localEulerAngles(); }
    // The eyes are adjusted during a frame, so setting the angle without running one would leave
    // them as they were.
    void turnTo(float y) {
        avatar->roleModel->transform().setLocalEulerAngles({0, y, 0});
        runFrames(1);
    }

    // A member, so it exists before the constructor body runs MsgMgr::Init and builds the
    // character.
    engine::FakeHost host;
    Ref<FakeScene> scene;
};

TEST_F(TouchTest, EyesFollowTheTurn) {
    turnTo(30);
    // The eyes turn by a twentieth of the body: 30 degrees give 1.5. At 330, which is -30, they
    // give -1.5, read back as 358.5.
    EXPECT_NEAR(eyes().x, 1.5, 1e-3);
    turnTo(330);
    EXPECT_NEAR(eyes().x, 360 - 1.5, 1e-3);
    turnTo(90);
    EXPECT_NEAR(eyes().x, 360 - 1.5, 1e-3) << "out of range: the eyes keep their angle";
    turnTo(30);
    // Sets the eyes straight and ends the following: the later turn to 20 leaves them at 0.
    avatar->FinishEyeIK();
    EXPECT_NEAR(eyes().x, 0, 1e-3);
    turnTo(20);
    EXPECT_NEAR(eyes().x, 0, 1e-3);
}

// The eyes follow the pose the frame's animation left, in the same frame.
TEST_F(TouchTest, EyeStepRunsAfterTheFramesAnimation) {
    // Turns the model within the animation phase of the frame. An eye step that ran earlier would
    // still see the old pose and leave the eyes behind by a frame.
    engine::FramePhaseHook animation(engine(), engine::FramePhase::Animators, [this] {
        avatar->roleModel->transform().setLocalEulerAngles({0, 30, 0});
    });
    runFrames(1);
    EXPECT_NEAR(eyes().x, 1.5, 1e-3);
}

TEST_F(TouchTest, OneFingerTurnsOrLiftsForTheWholeGesture) {
    fingers({touch(0, 0, engine::TouchPhase::Moved)});
    drag(10, 2);
    // 10 pixels to the right turn the model by -2 degrees, 0.2 for each pixel, and -2 is read back
    // as 358.
    EXPECT_NEAR(avatar->roleModel->transform().localEulerAngles().y, 358, 1e-3);
    avatar->OnPointerUp(*std::make_unique<engine::PointerEventData>());
    avatar->isFluctuate = 1;
    // The first movement of the gesture decides: 4 pixels up makes it a lift. The 50 pixels
    // sideways that follow neither turn nor lift, so the height stays at 4 times 0.001.
    drag(10, 4);
    drag(50, 0);
    EXPECT_NEAR(avatar->roleModel->transform().localPosition().y, 0.004, 1e-5);
    drag(0, 2000);
    // 2000 pixels would add 2, but the height is held between -0.5 and 0.5. The next drag runs
    // into the lower end in the same way.
    EXPECT_FLOAT_EQ(avatar->roleModel->transform().localPosition().y, 0.5f);
    drag(0, -3000);
    EXPECT_FLOAT_EQ(avatar->roleModel->transform().localPosition().y, -0.5f);
    // A new gesture decides again: 2 pixels up is a turn, also where lifting is allowed.
    avatar->OnPointerUp(*std::make_unique<engine::PointerEventData>());
    drag(10, 2);
    drag(0, 50);
    EXPECT_NEAR(avatar->roleModel->transform().localEulerAngles().y, 356, 1e-3);
    EXPECT_FLOAT_EQ(avatar->roleModel->transform().localPosition().y, -0.5f);
}

TEST_F(TouchTest, PinchMovesTheCameraInSteps) {
    avatar->isZoom = 1;
    auto z = [&] { return scene->camera->localPosition().z; };
    // The second finger has just begun, so this drag only remembers the touches, 100 pixels apart,
    // and moves nothing.
    fingers({touch(100, 0, engine::TouchPhase::Moved), touch(200, 0, engine::TouchPhase::Began)});
    drag(0, 0);
    fingers({touch(100, 0, engine::TouchPhase::Moved), touch(215, 0, engine::TouchPhase::Moved)});
    drag(0, 0);
    EXPECT_FLOAT_EQ(z(), 2) << "15 pixels are not enough";
    // The gap is now 125, which is 25 more than the remembered 100. The drag before did not renew
    // the remembered touches; measured from its gap of 115 the change would be just 10 and too
    // small.
    fingers({touch(100, 0, engine::TouchPhase::Moved), touch(225, 0, engine::TouchPhase::Moved)});
    drag(0, 0);
    EXPECT_NEAR(z(), 1.875, 1e-5);
    EXPECT_FLOAT_EQ(scene->camera->localPosition().y, 1.7f);
    ASSERT_TRUE(avatar->oldTouch2);
    EXPECT_FLOAT_EQ(avatar->oldTouch2->position.x, 225) << "the step renews the remembered touches";
    fingers({touch(100, 0, engine::TouchPhase::Moved), touch(2000, 0, engine::TouchPhase::Moved)});
    drag(0, 0);
    // Such a wide pinch would carry the camera past the character, so its distance stops at 0.8.
    EXPECT_FLOAT_EQ(z(), 0.8f);
}

TEST_F(TouchTest, TapsGoToTheHostWhereTheSceneSays) {
    // The press is at x 10 in all rows, so releaseX 11 means the finger moved by one pixel. Type
    // "1" then sends nothing, while type "2" still reports the head. Hair and type "3" give no
    // message.
    struct Case {
        const char* pointerType;
        const char* part;
        float releaseX;
        const char* message;   // empty: none
    } cases[] = {
        {"1", "body_head", 10, R"({"id":"3301","data":""})"}, {"1", "body", 10, R"({"id":"3302","data":""})"},
        {"1", "body_head", 11, ""},                           {"2", "body_head", 11, R"({"id":"3303","data":""})"},
        {"2", "body", 10, R"({"id":"3304","data":""})"},      {"2", "hair_base", 10, ""},
        {"3", "body", 10, ""},
    };
    for (const Case& c : cases) {
        avatar->PointerType = c.pointerType;
        const auto sent = tap(c.part, {10, 20}, {c.releaseX, 20});
        if (*c.message) {
            ASSERT_EQ(sent.size(), 1u) << c.pointerType << " " << c.part;
            EXPECT_EQ(sent[0], c.message);
        } else {
            EXPECT_TRUE(sent.empty()) << c.pointerType << " " << c.part;
        }
    }
    // As many effects as there are rows with a message.
    EXPECT_EQ(scene->effects.size(), 4u);
    // With isPointerUp at 0 a tap that was reported above stays silent, yet the release must still
    // reset the drag type for the next gesture.
    avatar->isPointerUp = 0;
    avatar->isOnDragType = 2;
    avatar->PointerType = "1";
    EXPECT_TRUE(tap("body", {10, 20}, {10, 20}).empty());
    EXPECT_EQ(avatar->isOnDragType, 0);
}

// The engine's pointer events reach the character through the colliders of its head and body.
TEST_F(TouchTest, PressesOnTheCollidersReachTheCharacter) {
    auto camera = engine::GameObject::Create("Camera");
    camera->AddComponent<engine::PhysicsRaycaster>();
    auto& input = engine().service<engine::InputSystem>();
    avatar->PointerType = "1";
    host.takeMessages();
    // Goes through the input system instead of calling the handler, so it also covers the way from
    // collider to character. The events are handled in the frame run below.
    input.pointerDown(avatar->RoleParts["body_head"], {500, 900});
    input.pointerUp({500, 900});
    runFrames(1);
    EXPECT_EQ(host.takeMessages(), std::vector<std::string>{R"({"id":"3301","data":""})"});

    // A drag on the body turns the character, and a press that moved is no tap.
    fingers({touch(500, 900, engine::TouchPhase::Moved)});
    // The pointer moves 20 pixels, which at 0.2 degrees each gives -4, read as 356. Press and
    // release points differ, so no message is sent.
    input.pointerDown(avatar->RoleParts["body"], {500, 900});
    input.pointerMove({520, 900});
    input.pointerUp({520, 900});
    runFrames(1);
    EXPECT_NEAR(avatar->roleModel->transform().localEulerAngles().y, 356, 1e-3);
    EXPECT_TRUE(host.takeMessages().empty());
    EXPECT_EQ(avatar->isOnDragType, 0);
}

TEST_F(TouchTest, EditorDefaultsSendNothing) {
    // Building the character leaves PointerType unset, and then even a release exactly at the
    // press point reports nothing.
    EXPECT_FALSE(avatar->PointerType);
    EXPECT_TRUE(tap("body_head", {1, 1}, {1, 1}).empty());
}

}  // namespace
}  // namespace avm::testing
