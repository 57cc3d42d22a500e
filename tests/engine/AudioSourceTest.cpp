/*
 * Checks when an AudioSource counts as playing, with time moved by the engine's clock and not by
 * real sound output. Sources are started, the clock is advanced, and state and position are read
 * back.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineTest.h"

namespace {

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    // A 2-second mono clip.
    engine::Ref<engine::AudioClip> clip() { return engine().assets().add(engine::AudioClip::Create("line", 2 * 8000, 1, 8000, false)); }
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheEngineClockUnlessLooping) {
    auto once = engine::GameObject::Create("actor")->AddComponent<engine::AudioSource>();
    auto looping = engine::GameObject::Create("music")->AddComponent<engine::AudioSource>();
    once->setClip(clip());
    looping->setClip(clip());
    looping->loop = true;
    once->Play();
    looping->Play();
    advance(1.9);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 1.9f, 1e-4);
    // Reaches 2.0 s, the clip's full length, where a source that does not loop stops by itself.
    advance(0.1);
    EXPECT_FALSE(once->isPlaying());
    advance(0.5);
    EXPECT_TRUE(looping->isPlaying());
    // 2.5 s in all, less one round of 2 s, leaves 0.5.
    EXPECT_NEAR(looping->time(), 0.5f, 1e-3);  // wrapped

    once->Play();  // from the start again
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_EQ(once->playCount(), 2);
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipAndPlaybackEndsWithItsClipOrObject) {
    auto go = engine::GameObject::Create("actor");
    auto source = go->AddComponent<engine::AudioSource>();
    // Play without a clip is accepted and does nothing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());

    auto c = clip();
    source->setClip(c);
    source->Play();
    go->SetActive(false);  // a hidden actor falls silent
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    source->Play();
    engine::DestroyImmediate(*c);
    // After the clip is destroyed, one frame runs before the source is expected to be silent.
    runFrames(1);
    EXPECT_FALSE(source->isPlaying());
    source->setClip({});
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
