/*
 * Plays short GIFs made of named textures and checks which frame is visible, on a mesh material
 * and on a UI image. Time moves only through runFrames and advance, so frame changes can be placed
 * exactly. The last test leaves playback aside and checks where stickers are placed, which is why
 * the camera rig fixture is the base.
 */
#include "tests/storyboard/CameraRigFixture.h"

#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/GifPlayer2.h"

namespace {

using avm::GifPlayerBase;
using avm::testing::expectNear;

// Supplies GIF frames, a ready quad sticker and a way to read the visible frame by name.
class GifPlayerTest : public avm::testing::CameraRigTest {
protected:
    // Frames named "f0".."fn" with the given delays.
    engine::GifTextureList frames(std::initializer_list<float> delays) {
        // Delays {0.2, 0} give textures "f0" and "f1" of 4 by 4 pixels; the asset store owns them
        // and the list only refers to them.
        engine::GifTextureList list;
        int i = 0;
        for (float delay : delays)
            list.push_back({engine().assets().add(std::make_unique<engine::Texture2D>(4, 4, "f" + std::to_string(i++))), delay});
        return list;
    }

    // A quad sticker: the player shows frames on its material.
    engine::Ref<avm::GifPlayer> quadPlayer() {
        auto go = engine::GameObject::Create("Sticker_gif_m1");
        auto renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(engine().assets().add(std::make_unique<engine::Material>(engine::Ref<engine::Shader>{}, "sticker")));
        return go->AddComponent<avm::GifPlayer>();
    }

    // Reads the frame back through the material's main texture, or "none" when there is no
    // texture.
    static std::string shown(avm::GifPlayerBase& player) {
        auto texture = player.gameObject().GetComponent<engine::MeshRenderer>()->material()->mainTexture();
        return texture ? texture->name() : "none";
    }
};

// The loop records a name only when it differs from the last one seen. It compares the final two
// characters, so it relies on names such as "f2" and on fewer than eleven frames.
TEST_F(GifPlayerTest, LoopCountTwoShowsEveryFrameTwiceAndStopsOnTheLast) {
    runFrames(1);
    auto player = quadPlayer();
    player->loopCount = 2;
    player->Play(frames({0.1f, 0.1f, 0.1f}));
    std::string seen = shown(*player);
    // Runs well past the sixth frame, so a third round would show up in the string.
    for (int i = 0; i < 40; ++i) {
        runFrames(1);
        if (seen.substr(seen.size() - 2) != shown(*player)) seen += " " + shown(*player);
    }
    EXPECT_EQ(seen, "f0 f1 f2 f0 f1 f2");
    EXPECT_EQ(player->nowState(), GifPlayerBase::State::Ready);
    EXPECT_EQ(shown(*player), "f2");

    player->Clear();  // Clear then Play starts again at frame 0
    player->Play(frames({0.1f, 0.1f}));
    EXPECT_EQ(shown(*player), "f0");
}

TEST_F(GifPlayerTest, DelaysRunOnTheGameClockWithoutSkippingFrames) {
    runFrames(1);
    auto player = quadPlayer();
    player->Play(frames({0.2f, 0.0f, 0.0f}));
    // Stops just short of the 0.2 delay; the next game frame crosses it.
    advance(0.19);
    EXPECT_EQ(shown(*player), "f0");
    runFrames(1);
    EXPECT_EQ(shown(*player), "f1");
    runFrames(1);  // a zero delay still shows for one game frame
    EXPECT_EQ(shown(*player), "f2");

    // Had this call been accepted, the list would hold one frame instead of three.
    player->Play(frames({0.5f}));  // ignored while playing
    EXPECT_EQ(player->m_gifTextureList.size(), 3u);
    // Frame f2 has a zero delay, so without the pause it would be replaced at once.
    player->Pause();
    advance(1);
    EXPECT_EQ(shown(*player), "f2");
    player->Resume();
    player->Pause();
    // The first Stop is valid from Pause. The second finds the player neither playing nor paused
    // and only logs, as do the Pause and Resume after it.
    player->Stop();
    player->Stop();
    EXPECT_TRUE(log.contains("State is not Playing and Pause."));
    player->Pause();
    EXPECT_TRUE(log.contains("State is not Playing."));
    player->Resume();
    EXPECT_TRUE(log.contains("State is not Pause."));

    player->Clear();
    player->Play({});
    EXPECT_TRUE(log.contains("Raw Image or GIF Texture is nothing."));
    EXPECT_EQ(player->nowState(), GifPlayerBase::State::None);

    // Two seconds are twenty times the delay, yet the player neither stops nor blanks the frame.
    auto once = quadPlayer();  // a one-frame GIF keeps its frame for ever
    once->Play(frames({0.1f}));
    advance(2);
    EXPECT_EQ(once->nowState(), GifPlayerBase::State::Playing);
    EXPECT_EQ(shown(*once), "f0");
}

TEST_F(GifPlayerTest, ImageTargetGetsANewSpriteOfEachFrame) {
    auto image = engine::GameObject::Create("GifForeground")->AddComponent<engine::Image>();
    auto player = image->gameObject().AddComponent<avm::GifPlayer>();
    player->targetTextrue(image);
    auto list = frames({0.1f, 0.1f});
    player->Play(list);
    // Play shows frame 0 immediately, before any game frame runs.
    auto first = image->sprite();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->texture().tryGet(), list[0].m_texture2d.tryGet());
    EXPECT_EQ(first->rect().width, 4);
    advance(0.1);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->texture().tryGet(), list[1].m_texture2d.tryGet());
    // Replacing a sprite destroys the previous one, so a looping GIF does not pile up sprites.
    EXPECT_FALSE(first);  // the sprite before is gone

    // The player's list refers to the same texture. When the two-frame loop returns to frame 0 it
    // still makes a sprite, but one without a texture.
    engine::DestroyImmediate(*list[0].m_texture2d);  // frames cleared while the player holds the list
    advance(0.1);  // back on frame 0
    EXPECT_FALSE(image->sprite()->texture());
}

TEST_F(GifPlayerTest, StickerSitsAFifthTowardsTheRigCameraAndIsMirroredInTypesFourAndFive) {
    runFrames(1);
    parent->transform().setPosition({0, 0, 0});
    // Puts the rig's camera 5 in front of the head along z, while the other camera stands 5 to the
    // side along x, so the result shows which camera was used.
    rig->SetCameraTra({0, 1, 5}, {0, 180, 0}, 0, false);
    auto head = engine::GameObject::Create("Head_M");
    head->transform().setPosition({0, 1, 0});
    auto other = engine::GameObject::Create("OtherCamera")->AddComponent<engine::Camera>();
    other->transform().setPosition({5, 1, 0});

    for (const char* type : {"1", "4"}) {
        auto player = quadPlayer();
        player->businessType = type;
        player->init(engine::Ref<engine::Transform>(head->transform()), other);
        runFrames(1);
        // A fifth of the 5 units is 1, hence z 1. From there the other camera at {5, 1, 0} lies in
        // direction {5, 0, -1}.
        expectNear(player->transform().position(), {0, 1, 1});  // 0.2 of the way to the rig's camera
        expectNear(player->transform().forward(), engine::Vector3{5, 0, -1}.normalized());  // facing its own camera
        // Type 4 mirrors with a negative x scale and also shrinks to 0.8; type 1 keeps the scale
        // at 1.
        expectNear(player->transform().localScale(), std::string(type) == "4" ? engine::Vector3{-0.8f, 0.8f, 0.8f}
                                                                              : engine::Vector3{1, 1, 1});
        EXPECT_EQ(player->gameObject().GetComponent<engine::MeshRenderer>()->material()->renderQueue(), 4000);
    }

    auto showcase = engine::GameObject::Create("gif2")->AddComponent<avm::GifPlayer2>();
    showcase->init(engine::Ref<engine::Transform>(head->transform()), other);
    runFrames(1);
    // The same fifth, but measured towards the camera given to init: 0.2 of 5 along x.
    expectNear(showcase->transform().position(), {1, 1, 0});  // placed from its own camera
    expectNear(showcase->transform().localScale(), {1, 1, 1});
}

}  // namespace
