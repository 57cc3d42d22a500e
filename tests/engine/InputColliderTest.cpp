#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/CapsuleCollider.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SphereCollider.h"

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
    capsule->setHeight(3);

    struct Row { engine::Collider* c; Ray ray; std::optional<float> distance; };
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
        ASSERT_EQ(hit.has_value(), row.distance.has_value()) << row.c->gameObject().name() << " " << row.ray.origin.y;
        if (hit) {
            EXPECT_NEAR(*hit, *row.distance, 1e-4f);
        }
    }
    EXPECT_EQ(engine::InputSystem::Raycast({{0, 1, 0}, {0, 0, 1}}), box);
    box->setEnabled(false);
    EXPECT_FALSE(engine::InputSystem::Raycast({{0, 1, 0}, {0, 0, 1}}));
}
