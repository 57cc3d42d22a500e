/*
 * Steps the engine clock by hand through fixed frames to check when a particle system counts as
 * playing: a single burst ends by itself after its duration, a looping one runs until stopped, and
 * a burst can be played again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

TEST(RenderParticle, NonLoopingSystemStopsAfterItsDurationOnTheEngineClock) {
    engine::Engine engine;
    auto go = engine::GameObject::Create("ClickEffet");
    auto burst = go->AddComponent<engine::ParticleSystem>();
    auto renderer = go->AddComponent<engine::ParticleSystemRenderer>();
    auto looping = engine::GameObject::Create("36")->AddComponent<engine::ParticleSystem>();
    burst->setLoop(false);
    burst->setDuration(0.5f);
    burst->setDuration(0);  // only a positive duration is taken
    EXPECT_EQ(burst->duration(), 0.5f);
    EXPECT_EQ(burst->renderer(), renderer);

    burst->Play();
    looping->Play();
    // 14 frames of 1/30 s come to about 0.47 s, just short of the 0.5 s duration.
    for (int i = 0; i < 14; ++i) engine.runFrame(1.0 / 30);
    EXPECT_TRUE(burst->isPlaying());
    engine.runFrame(1.0 / 30);  // 15 frames = 0.5 s
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_TRUE(looping->isPlaying());

    burst->Play();  // plays again from the start
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->time(), 0.0f);
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    // Each Play call counts, the replay included.
    EXPECT_EQ(burst->playCount(), 2);
}
