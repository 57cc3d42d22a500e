/*
 * Tests colliders in two ways: rays cast against box, sphere and capsule shapes, and a
 * TriggerPoint that follows a moving object through trigger boxes. Object transforms take part in
 * both, so a shape's world extent comes from its size together with position, scale and rotation.
 * InputSystem::Raycast searches the scene's colliders, while Collider::Raycast asks one shape.
 * Trigger changes are noticed while a frame runs, so the object is moved first and the engine
 * stepped afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/CapsuleCollider.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SphereCollider.h"
#include "engine/input/TriggerPoint.h"

using engine::Ray;
using engine::Vector3;

TEST(InputCollider, RayTestsHitShapesInTheirObjectsSpace) {
    engine::Engine engine;
    auto boxGo = engine::GameObject::Create("body");
    boxGo->transform().setLocalPosition({0, 1, 5});
    boxGo->transform().setLocalScale({2, 2, 2});
    auto box = boxGo->AddComponent<engine::BoxCollider>();
    box->setSize({1, 1, 1});
    auto sphere = engine::GameObject::Create("ball")->AddComponent<engine::SphereCollider>();
    sphere->transform().setLocalPosition({10, 0, 0});
    auto capsule = engine::GameObject::Create("capsule")->AddComponent<engine::CapsuleCollider>();
    capsule->transform().setLocalPosition({-10, 0, 0});
    capsule->setRadius(0.5f);
    // Height includes both caps: 3 with radius 0.5 reaches y -1.5..1.5, and the cap centres sit at
    // y ±1.
    capsule->setHeight(3);

    struct Row { engine::Collider* c; Ray ray; std::optional<float> distance; };
    // Distances are in world units even when the direction is not of unit length: the sphere ray
    // has direction length 2 and still reports 4.5. The cap row passes 0.2 above the cap centre,
    // so it enters sqrt(0.25 - 0.04) = 0.458 before z 0, at 5 - 0.458.
    const Row rows[] = {
        {box.get(), {{0, 1, 0}, {0, 0, 1}}, 4.0f},            // scaled box spans z 4..6
        {box.get(), {{0, 2.5f, 0}, {0, 0, 1}}, std::nullopt},  // above it
        {box.get(), {{0, 1, 10}, {0, 0, 1}}, std::nullopt},    // behind the origin
        {sphere.get(), {{10, 0, -5}, {0, 0, 2}}, 4.5f},
        {sphere.get(), {{10, 0.6f, -5}, {0, 0, 1}}, std::nullopt},
        {capsule.get(), {{-10, 0.8f, -5}, {0, 0, 1}}, 4.5f},   // cylinder part
        {capsule.get(), {{-10, 1.2f, -5}, {0, 0, 1}}, 5.0f - 0.45825757f},  // top cap
        {capsule.get(), {{-10, 1.9f, -5}, {0, 0, 1}}, std::nullopt},
        {capsule.get(), {{-10, 10, 0}, {0, -1, 0}}, 8.5f},     // along the axis onto the cap
    };
    for (const auto& row : rows) {
        auto hit = row.c->Raycast(row.ray);
        // Stops on a hit/miss mismatch, so the expected distance below is read only when it
        // exists.
        ASSERT_EQ(hit.has_value(), row.distance.has_value()) << row.c->gameObject().name() << " " << row.ray.origin.y;
        if (hit) {
            EXPECT_NEAR(*hit, *row.distance, 1e-4f);
        }
    }
    // The scene-wide search returns the collider that was hit, and a disabled collider no longer
    // takes part.
    EXPECT_EQ(engine::InputSystem::Raycast({{0, 1, 0}, {0, 0, 1}}), box);
    box->setEnabled(false);
    EXPECT_FALSE(engine::InputSystem::Raycast({{0, 1, 0}, {0, 0, 1}}));
}

// A point walks through two trigger boxes (one scaled and turned); a plain collider, a disabled box and a box on
// an inactive object raise nothing.
TEST(InputCollider, TriggerPointRaisesEnterAndExitAsItsObjectMovesThroughTriggerBoxes) {
    engine::Engine engine;
    auto zone = [](const char* name, Vector3 at, bool trigger) {
        auto box = engine::GameObject::Create(name)->AddComponent<engine::BoxCollider>();
        box->transform().setLocalPosition(at);
        box->setIsTrigger(trigger);
        return box;
    };
    auto near = zone("near", {0, 0, 2}, true);
    auto far = zone("far", {0, 0, 6}, true);
    far->transform().setLocalScale({1, 1, 4});  // spans z 4..8
    far->transform().setLocalEulerAngles({0, 90, 0});  // ... until turned: now x -2..2, z 5.5..6.5
    zone("solid", {0, 0, 3.2f}, false);
    auto off = zone("off", {0, 0, 9}, true);
    off->setEnabled(false);
    zone("hidden", {0, 0, 10}, true)->gameObject().SetActive(false);

    auto mover = engine::GameObject::Create("camera");
    std::vector<std::string> events;
    auto owner = mover->AddComponent<engine::BoxCollider>();  // any component of the moving object
    // The point is tested at the position of the owner's object. Its callbacks write to events,
    // which is declared earlier and so outlives the point.
    engine::TriggerPoint point(
        *owner, [&](engine::Collider& c) { events.push_back("+" + c.gameObject().name()); },
        [&](engine::Collider& c) { events.push_back("-" + c.gameObject().name()); });
    // One frame runs per position. z 2 enters "near" and z 2.4 stays inside, so it raises nothing
    // new; z 3.2 leaves. z 5 is still short of "far", which begins at 5.5; z 6 enters, 6.4 stays
    // and 9 leaves.
    for (float z : {0.0f, 2.0f, 2.4f, 3.2f, 5.0f, 6.0f, 6.4f, 9.0f, 10.0f}) {
        mover->transform().setLocalPosition({1.5f, 0, z});
        if (z == 2.0f) mover->transform().setLocalPosition({0.4f, 0, z});  // inside "near" (x within 0.5)
        if (z == 2.4f) mover->transform().setLocalPosition({0.4f, 0.4f, 2.4f});
        engine.runFrame(1.0 / 30);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"+near", "-near", "+far", "-far"}));

    // A zone destroyed while the point is in it is dropped.
    mover->transform().setLocalPosition({1.5f, 0, 6});
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(point.inside().size(), 1u);
    // The point does not move here, so an empty inside() can only come from the zone's
    // destruction.
    engine::Destroy(engine::Ref<engine::GameObject>(far->gameObject()));
    engine.runFrame(1.0 / 30);
    engine.runFrame(1.0 / 30);
    EXPECT_TRUE(point.inside().empty());
}
