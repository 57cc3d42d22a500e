/*
 * Checks how encoded assets become engine objects and what is left once their bundle goes. A small
 * encoder makes WAV bytes in memory; the first test feeds them to the reader straight, whole and
 * damaged, and the second packs one into a bundle beside text-described assets. That bundle is
 * written to disk, opened again and asked for its assets by name and type, which shows that
 * references between assets lead to the very objects the bundle hands out. Unloading comes last,
 * because the references taken before it are what the final checks look at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/ObjectTemplate.h"

namespace {

// Encodes 16-bit PCM, low byte first. The samples are interleaved, so their number should be a
// multiple of the channel count. With extraChunk a LIST chunk precedes the format, so a reader has
// to walk the chunks instead of relying on fixed offsets.
std::vector<std::uint8_t> wav16(std::vector<std::int16_t> samples, int channels, int rate, bool extraChunk) {
    std::vector<std::uint8_t> out;
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto put16 = [&](std::uint16_t v) { out.push_back(v & 0xFF); out.push_back(v >> 8); };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size stays 0; the clips still load, so the reader does not depend on it.
    put32(0);
    tag("WAVE");
    if (extraChunk) {
        tag("LIST");
        // The size says 3 while four bytes follow: the pad byte is not counted, and a reader that
        // forgets it looks for "fmt " one byte too early.
        put32(3);
        for (std::uint8_t b : {1, 2, 3, 0}) out.push_back(b);  // odd size, padded
    }
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<std::uint16_t>(channels));
    put32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 2 channels at 8000 Hz give 32000 and 4.
    put32(static_cast<std::uint32_t>(rate * channels * 2));
    put16(static_cast<std::uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(static_cast<std::uint32_t>(samples.size() * 2));
    for (auto s : samples) put16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

TEST(AudioWav, PcmFilesBecomeFloatClipsAndDamagedOnesNothing) {
    auto clip = engine::readWav(wav16({0, 16384, -32768, 32767}, 2, 8000, true), "voice");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    // Samples are counted per channel: four values over two channels make 2.
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    // Values are divided by 32768, so 16384 gives 0.5 and -32768 exactly -1, while the largest
    // positive value stays just below 1.
    EXPECT_EQ(clip->data(), (std::vector<float>{0, 0.5f, -1, 32767 / 32768.0f}));
    auto bytes = wav16({1, 2}, 1, 11000, false);
    // The data chunk still announces 4 bytes but only 3 are left; the clip is refused, not
    // shortened.
    EXPECT_FALSE(engine::readWav(std::span(bytes).first(bytes.size() - 1), "cut"));
    // Without the extra chunk the format tag sits at byte 20: 12 bytes of RIFF header, then 8 of
    // chunk header.
    bytes[20] = 3;  // not PCM
    EXPECT_FALSE(engine::readWav(bytes, "float"));
    EXPECT_FALSE(engine::readWav(std::vector<std::uint8_t>{'R', 'I', 'F', 'F'}, "short"));
}

TEST(RenderBundleKinds, BundleTemplatesUseTheBundlesOwnAssetsWhichDieWithIt) {
    auto dir = std::filesystem::temp_directory_path() / ("render-bundle-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // Engine and bundle live in this inner block, so both are gone before the directory is
        // removed.
        engine::Engine engine({.dataRoot = dir});
        engine::BundleWriter writer;
        writer.add("Tashader/Hair", "Shader", std::string_view("Tashader/Hair\n"));
        // The shader is named by its key in the same bundle, as are the clip in the controller and
        // the material and controller in the template.
        writer.add("hair", "Material", std::string_view(R"({"shader":"Tashader/Hair","colors":{"_MainColor":[1,0,0,1]}})"));
        writer.add("girl_12", "AnimationClip", std::string_view(R"({"length":2.5,"loop":false})"));
        writer.add("PropAC", "AnimatorController",
                   std::string_view(R"({"layers":[{"default":"PropAnim","states":[{"name":"PropAnim","clip":"girl_12"}]}]})"));
        writer.add("hello", "AudioClip", wav16({0, 100, 200}, 1, 11000, false));
        writer.add("hair_front", "GameObject", std::string_view(R"({"name":"hair_front","components":[
            {"type":"SkinnedMeshRenderer","fields":{"materials":["hair"],"mesh":{"name":"hair","blendShapeCount":2}}},
            {"type":"Animator","fields":{"controller":"PropAC"}}]})"));
        ASSERT_TRUE(writer.write(dir / "clothes_hair.r"));

        auto bundle = engine::AssetBundle::open(dir / "clothes_hair.r");
        ASSERT_TRUE(bundle);
        auto shader = bundle->loadAsset<engine::Shader>("Tashader/Hair");
        ASSERT_TRUE(shader);
        EXPECT_EQ(shader->name(), "Tashader/Hair");
        auto clip = bundle->loadAsset<engine::AnimationClip>("girl_12");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->length(), 2.5f);
        EXPECT_EQ(bundle->loadAsset<engine::AudioClip>("hello")->samples(), 3);
        EXPECT_FALSE(bundle->loadAsset<engine::Material>("girl_12"));  // another kind

        auto tpl = bundle->loadAsset<engine::ObjectTemplate>("hair_front");
        ASSERT_TRUE(tpl);
        auto hair = engine::Instantiate(tpl->root());
        auto renderer = hair->GetComponent<engine::SkinnedMeshRenderer>();
        auto material = bundle->loadAsset<engine::Material>("hair");
        EXPECT_EQ(renderer->sharedMaterial(), material);
        EXPECT_EQ(material->GetColor("_MainColor"), (engine::Vector4{1, 0, 0, 1}));
        auto animator = hair->GetComponent<engine::Animator>();
        // The chain runs from the template's PropAC through its default state PropAnim to girl_12,
        // and ends at the same clip object that was loaded directly.
        EXPECT_EQ(animator->currentClip(), clip);

        // Passing true destroys the loaded assets even while a live object uses them.
        bundle->unload(true);
        EXPECT_TRUE(hair);  // the instance stays; what it shared with the bundle is gone
        EXPECT_FALSE(renderer->sharedMaterial());
        EXPECT_TRUE(animator->hasLostController());
    }
    std::filesystem::remove_all(dir);
}
