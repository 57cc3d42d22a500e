/*
 * Checks where sticker quads place themselves between a head and a camera, when their render queue
 * changes, and how an effect starts, loops and ends its particles. The fixture puts the head, the
 * rig camera and a second camera on one line along z, so an expected position is a simple fraction
 * of one distance. Stickers move during frames, so their tests set a component up, run a frame and
 * then read the transform, while the effect test moves the clock to times around the particles'
 * end.
 */
#include "tests/storyboard/CameraRigFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "storyboard/Effect.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/PhotoSticker2.h"

namespace {

using avm::testing::expectNear;

class Stickers : public avm::testing::CameraRigTest {
protected:
    void SetUp() override {
        runFrames(1);
        rig->SetCameraTra({0, 1, 5}, {0, 180, 0}, 0, false);  // the rig camera at (0, 1, 5)
        head = engine::GameObject::Create("Head_M");
        head->transform().setPosition({0, 1, 0});
        // The viewer stands 10 units from the head and the rig camera 5, so the place where a
        // sticker ends up tells which of the two it followed.
        viewer = engine::GameObject::Create("Viewer")->AddComponent<engine::Camera>();
        viewer->transform().setPosition({0, 1, 10});
    }

    engine::Ref<engine::GameObject> quad(const std::string& name) {
        auto go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(
            engine().assets().add(std::make_unique<engine::Material>(engine::Ref<engine::Shader>{}, "sticker")));
        return go;
    }
    static int queue(engine::GameObject& go) { return go.GetComponent<engine::MeshRenderer>()->material()->renderQueue(); }

    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::Camera> viewer;
};

TEST_F(Stickers, PhotoStickerSitsBetweenHeadAndRigCameraByItsFactor) {
    auto picture = engine().assets().add(std::make_unique<engine::Sprite>("tex_1", std::make_unique<engine::Texture2D>(2, 2, "tex_1")));
    // The factor gives the share of the way from head to camera: -0.9 puts the quad at z = 0.9 * 5
    // = 4.5 and -0.2 at z = 1. Although Init is given the viewer, the rig camera's distance
    // counts; the viewer's would give 9 and 2.
    for (float dis : {-0.9f, -0.2f}) {
        auto go = quad("Sticker_m1");
        auto sticker = go->AddComponent<avm::PhotoSticker>();
        // For -0.9 no field is read, so that round checks the component's own default.
        if (dis != -0.9f) sticker->readFields(nlohmann::ordered_json{{"dis", dis}}, engine::NodeTreeContext({}));  // the template's value
        sticker->setSp(picture);
        EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->material()->mainTexture().tryGet(), picture->texture().tryGet());
        runFrames(1);
        expectNear(go->transform().position(), {0, 0, 0});  // no target yet: not moved
        sticker->Init(engine::Ref<engine::Transform>(head->transform()), viewer);
        runFrames(1);
        expectNear(go->transform().position(), {0, 1, -dis * 5});
        expectNear(go->transform().forward(), {0, 0, 1});
        EXPECT_EQ(queue(*go), 4000);
    }
}

TEST_F(Stickers, PhotoSticker2FollowsItsOwnCameraAndSetsTheQueueOnlyAfterSetSp) {
    auto go = quad("sticker2");
    auto sticker = go->AddComponent<avm::PhotoSticker2>();
    sticker->Init(engine::Ref<engine::Transform>(head->transform()), viewer);
    runFrames(1);
    // A fifth of the viewer's 10 units gives z = 2; by the rig camera it would be 1.
    expectNear(go->transform().position(), {0, 1, 2});
    EXPECT_EQ(queue(*go), 2000);
    sticker->setSp(engine().assets().add(std::make_unique<engine::Sprite>("p", std::make_unique<engine::Texture2D>(2, 2))));
    runFrames(1);
    EXPECT_EQ(queue(*go), 4000);
}

TEST_F(Stickers, EffectStartsStoppedAndRunsForItsShotDurationOrLoops) {
    auto model = engine::GameObject::Create("effect_36(Clone)");
    auto burst = engine::GameObject::Create("burst");
    burst->transform().SetParent(&model->transform(), false);
    auto particles = burst->AddComponent<engine::ParticleSystem>();
    particles->setDuration(3);
    particles->setLoop(false);
    // The particles already run before Init, so the check after it shows that Init stops them.
    particles->Play();
    auto effect = model->AddComponent<avm::Effect>();
    effect->Init("36", model, "effect_36");
    EXPECT_FALSE(effect->Playing());
    EXPECT_EQ(effect->m_bdname, "effect_36");

    effect->setDurtionLoop(0, true);  // keeps the model's duration, loops
    EXPECT_EQ(particles->duration(), 3);
    effect->Play();
    // 4 s is past the duration of 3 s, so looping alone can keep the effect playing.
    advance(4);
    EXPECT_TRUE(effect->Playing());

    effect->setDurtionLoop(1.5f, false);
    effect->Play();
    advance(1.4);
    EXPECT_TRUE(effect->Playing());
    advance(0.1);
    EXPECT_FALSE(effect->Playing());

    effect->Active(false);
    EXPECT_FALSE(model->activeSelf());
    // With no particle system below it, Play() has nothing to start and Playing() stays false.
    auto empty = engine::GameObject::Create("no_particles")->AddComponent<avm::Effect>();
    empty->Init("x", empty->gameObject().ref(), "effect_x");
    empty->Play();
    EXPECT_FALSE(empty->Playing());
}

}  // namespace
