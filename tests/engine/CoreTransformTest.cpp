/*
 * Checks the arithmetic of transforms: conversion between local and world poses when the parent
 * changes, rotation, and the order of children. Poses that involve rotation or scale are compared
 * with a small tolerance, and those that should pass through untouched are compared exactly. The
 * second argument of SetParent decides which pose survives, true for the world pose and false for
 * the local one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

// Compares each axis on its own, so a failure shows which coordinate is off.
void expectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CoreTransformTest : public engine::testing::EngineTest {};

}  // namespace

TEST_F(CoreTransformTest, KeepWorldUnderHolderAtOriginIsExact) {
    auto model = GameObject::Create("model");
    auto holder = GameObject::Create("holder");
    model->transform().setPosition({0, 100, 0});
    model->transform().SetParent(&holder->transform(), true);
    // Exact on purpose: a holder at the origin without rotation or scale must add no rounding
    // error to the position.
    EXPECT_EQ(model->transform().localPosition(), (Vector3{0, 100, 0}));
}

TEST_F(CoreTransformTest, ReparentKeepsWorldOrLocalPose) {
    auto holder = GameObject::Create("holder");
    Transform& h = holder->transform();
    h.setPosition({1, 2, 3});
    h.setEulerAngles({0, 90, 0});
    h.setLocalScale({2, 2, 2});

    auto a = GameObject::Create("a");
    a->transform().setPosition({5, 0, 0});
    a->transform().setEulerAngles({0, 30, 0});
    a->transform().SetParent(&h, true);
    expectNear(a->transform().position(), {5, 0, 0});
    EXPECT_NEAR(a->transform().eulerAngles().y, 30, 1e-3f);
    // World scale stays 1 under a holder scaled by 2, so the local scale must have become 0.5.
    expectNear(a->transform().lossyScale(), {1, 1, 1});

    auto b = GameObject::Create("b");
    b->transform().setLocalPosition({1, 0, 0});
    b->transform().SetParent(&h, false);
    EXPECT_EQ(b->transform().localPosition(), (Vector3{1, 0, 0}));
    // +X of the holder is world -Z after its 90 degree yaw, scaled by 2.
    expectNear(b->transform().position(), {1, 2, 1});
    expectNear(h.InverseTransformPoint(b->transform().position()), {1, 0, 0});

    // Back to the root: local values become the world values.
    b->transform().SetParent(nullptr, true);
    expectNear(b->transform().localPosition(), {1, 2, 1});
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST_F(CoreTransformTest, RotateLookAtAndDirections) {
    auto go = GameObject::Create("r");
    Transform& t = go->transform();
    t.setEulerAngles({0, 10, 0});
    t.Rotate(Vector3::up(), -0.3f, Space::Self);
    // 10 degrees plus -0.3 around the object's own up axis.
    EXPECT_NEAR(t.eulerAngles().y, 9.7f, 1e-3f);
    t.setPosition({0, 0, 0});
    t.LookAt(Vector3{0, 0, -5});
    expectNear(t.forward(), Vector3::back());
    expectNear(t.up(), Vector3::up());
    // A roll around the object's own forward axis must leave that axis where it was.
    t.Rotate(Vector3{0, 0, 90}, Space::Self);
    expectNear(t.forward(), Vector3::back());
}

TEST_F(CoreTransformTest, SiblingOrderAndChildAccess) {
    auto parent = GameObject::Create("p");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n)->transform().SetParent(&parent->transform(), false);
    Transform& p = parent->transform();
    // Joins the children's names in sibling order, so one short string shows the whole order.
    auto names = [&] {
        std::string s;
        for (int i = 0; i < p.childCount(); ++i) s += p.GetChild(i).gameObject().name();
        return s;
    };
    EXPECT_EQ(names(), "abc");
    p.GetChild(2).SetAsFirstSibling();
    EXPECT_EQ(names(), "cab");
    // The index is the final place: "c" leaves the front of "cab" and ends up at 1, which gives
    // "acb".
    p.GetChild(0).SetSiblingIndex(1);
    EXPECT_EQ(names(), "acb");
    p.GetChild(0).SetAsLastSibling();
    EXPECT_EQ(names(), "cba");
    EXPECT_EQ(p.GetChild(1).GetSiblingIndex(), 1);
    // Three children have the indexes 0 to 2.
    EXPECT_THROW(p.GetChild(3), EngineError);
    // Moving a child out and back puts it at the end.
    Transform& c = p.GetChild(0);
    c.SetParent(nullptr);
    c.SetParent(&p);
    EXPECT_EQ(names(), "bac");
    EXPECT_THROW(p.SetParent(&c), EngineError);  // no cycles
}
