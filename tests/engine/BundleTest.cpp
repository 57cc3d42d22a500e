/*
 * Writes bundles to a temporary folder, opens them again through the engine and checks what loads,
 * what fails with which error and what survives an unload. A BundleWriter packs named assets of
 * different kinds, openAsync finishes over engine frames, and the registry counts the events. A
 * shared fixture bundle holds good entries beside ones that cannot load, so that a single bad
 * asset can be told from a bad file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/image/ImageCodec.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "WebTestSupport.h"

using namespace engine;
using Event = BundleEvent::Type;

namespace {

std::vector<std::uint8_t> png(int w, int h) {
    Texture2D t(w, h);
    t.setPixel(0, 0, {1, 2, 3, 255});
    return encodePng(t);
}

// Six entries chosen for their edge cases: two share the name "skin" but differ in kind, "broken"
// is no valid image, "strange" has an unknown kind and "config" starts with a UTF-8 byte order
// mark.
BundleWriter fixture() {
    BundleWriter w;
    w.add("body", "GameObject", R"({"name":"body","children":[{"name":"head"}]})");
    w.add("skin", "Texture2D", png(4, 2));
    w.add("skin", "TextAsset", "same name, other kind");
    w.add("broken", "Texture2D", "not a png");
    w.add("strange", "NoSuchKind", "?");
    w.add("config", "TextAsset", "\xEF\xBB\xBFhello");
    return w;
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class Bundles : public engine::testing::EngineTest {
protected:
    // Declared before good, whose initialiser asks it for a path.
    webtest::TempDir dir;
    BundleRegistry& registry = engine().service<BundleRegistry>();
    std::string good = dir.file("good.r");

    void SetUp() override { ASSERT_TRUE(fixture().write(good)); }

    // Runs frames until the request is done and returns its bundle, which is an empty reference
    // when opening failed.
    Ref<AssetBundle> openAndWait(const std::string& path, std::uint32_t crc = 0, std::uint64_t offset = 0) {
        auto op = AssetBundle::openAsync(path, crc, offset);
        runUntil([&] { return op->isDone(); }, 20);
        return op->bundle();
    }
};

TEST_F(Bundles, OpenTable) {
    const auto bytes = fixture().bytes();
    auto damaged = [&](BundleDamage d) {
        // The static counter gives each damaged copy its own file name, so no case overwrites
        // another's file.
        static int n = 0;
        std::string path = dir.file("damaged" + std::to_string(n++));
        writeFile(path, damageBundle(bytes, d));
        return path;
    };
    // Places the bundle 100 bytes into a larger file, behind filler. Offset 100 opens it, while
    // offset 99 starts on a filler byte and fails on the magic.
    std::vector<std::uint8_t> pack(100 + bytes.size(), 0xAB);
    std::copy(bytes.begin(), bytes.end(), pack.begin() + 100);
    writeFile(dir.file("pack"), pack);
    struct Case {
        const char* label;
        std::string path;
        std::uint32_t crc;
        std::uint64_t offset;
        bool opens;
        std::string why;
    };
    // A crc of 0 asks for no check, as the plain good case shows. The flipped-byte case passes the
    // CRC of the undamaged bytes, so the file cannot match it. Offset -1 becomes the largest
    // unsigned 64-bit value, far past the end of the file.
    const std::vector<Case> cases = {
        {"good", good, 0, 0, true, ""},
        {"good with its CRC", good, crc32(bytes), 0, true, ""},
        {"inside a pack", dir.file("pack"), 0, 100, true, ""},
        {"missing", dir.file("absent"), 0, 0, false, "no such file"},
        {"bad magic", damaged(BundleDamage::BadMagic), 0, 0, false, "bad magic"},
        {"bad version", damaged(BundleDamage::BadVersion), 0, 0, false, "version"},
        {"truncated index", damaged(BundleDamage::TruncatedIndex), 0, 0, false, "truncated"},
        {"truncated payload", damaged(BundleDamage::TruncatedPayload), 0, 0, false, "truncated"},
        {"payload out of bounds", damaged(BundleDamage::PayloadOutOfBounds), 0, 0, false, "outside the bundle"},
        {"flipped byte, CRC checked", damaged(BundleDamage::FlippedPayloadByte), crc32(bytes), 0, false, "CRC"},
        {"wrong offset in a pack", dir.file("pack"), 0, 99, false, "bad magic"},
        {"offset -1", good, 0, static_cast<std::uint64_t>(-1), false, "beyond the end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each case so that the expected error text must come from this one.
        log.clear();
        auto bundle = openAndWait(c.path, c.crc, c.offset);
        EXPECT_EQ(static_cast<bool>(bundle), c.opens);
        if (bundle) {
            // The broken and the strange entry are counted too: opening reads the index and does
            // not judge the assets.
            EXPECT_EQ(bundle->assetNames().size(), 6u);
            // Needed before the next case, because the first two open the same file and a file
            // that is open cannot be opened again.
            bundle->unload(true);
        } else {
            EXPECT_TRUE(log.contains(LogLevel::Error, c.why)) << (log.lines().empty() ? "" : log.lines().back().text);
        }
    }
    // Three cases open and nine fail, which accounts for all twelve rows.
    EXPECT_EQ(registry.count(Event::Open), 3u);
    EXPECT_EQ(registry.count(Event::OpenFailed), 9u);
    EXPECT_EQ(registry.openCount(), 0u);
}

TEST_F(Bundles, OpenTakesTheConfiguredFramesAndAnOpenFileCannotBeOpenedAgain) {
    // With three frames configured, both requests are pending after two frames and done after the
    // third.
    registry.setOpenFrames(3);
    auto first = AssetBundle::openAsync(good);
    auto second = AssetBundle::openAsync(good);
    runFrames(2);
    EXPECT_FALSE(first->isDone());
    runFrames(1);
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    EXPECT_TRUE(first->bundle());
    EXPECT_FALSE(second->bundle());  // the file is already open
    EXPECT_TRUE(log.contains(LogLevel::Error, "already open"));

    // Even unload(false), which keeps loaded assets, closes the file.
    first->bundle()->unload(false);
    EXPECT_TRUE(openAndWait(good));  // closed, so it opens again
}

TEST_F(Bundles, TypedLoads) {
    auto bundle = openAndWait(good);
    ASSERT_TRUE(bundle);
    auto body = bundle->loadAsset<ObjectTemplate>("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->root().name(), "body");
    EXPECT_EQ(bundle->loadAsset<ObjectTemplate>("body"), body);  // same asset the second time
    EXPECT_FALSE(bundle->loadAsset<Texture2D>("body"));          // wrong kind
    auto skin = bundle->loadAsset<Texture>("skin");              // any texture kind
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->width(), 4);
    EXPECT_EQ(skin->name(), "skin");
    // Name and kind together pick the entry, so this "skin" is the text and not the texture.
    EXPECT_EQ(bundle->loadAsset<TextAsset>("skin")->bytes(), "same name, other kind");
    // text() leaves out the byte order mark that the entry starts with.
    EXPECT_EQ(bundle->loadAsset<TextAsset>("config")->text(), "hello");
    EXPECT_FALSE(bundle->loadAsset<Texture2D>("missing"));
    EXPECT_FALSE(bundle->loadAsset<Texture2D>("broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "'broken'"));
    // Even when any kind of asset is accepted, an entry of unknown kind yields nothing.
    EXPECT_FALSE(bundle->loadAsset("strange", Asset::kind));

    auto all = bundle->loadAllAssets();
    std::vector<std::string> names;
    for (auto& a : all) names.push_back(a->name());
    // Entries that cannot be loaded are left out, and the rest keep the order in which they were
    // added.
    EXPECT_EQ(names, (std::vector<std::string>{"body", "skin", "skin", "config"}));
    EXPECT_EQ(all[0], body);
}

TEST_F(Bundles, UnloadTrueDestroysLoadedAssetsButNotInstances) {
    auto bundle = openAndWait(good);
    auto body = bundle->loadAsset<ObjectTemplate>("body");
    auto skin = bundle->loadAsset<Texture2D>("skin");
    // The instance is a copy in the scene, so destroying the template it came from leaves it and
    // its child whole.
    Ref<GameObject> instance = Instantiate(body->root());
    bundle->unload(true);
    EXPECT_FALSE(bundle);
    EXPECT_FALSE(body);
    EXPECT_FALSE(skin);
    EXPECT_TRUE(instance);
    EXPECT_EQ(instance->transform().childCount(), 1);
}

TEST_F(Bundles, UnloadFalseKeepsLoadedAssetsAndUnloadAssetDropsOne) {
    auto bundle = openAndWait(good);
    auto body = bundle->loadAsset<ObjectTemplate>("body");
    auto skin = bundle->loadAsset<Texture2D>("skin");
    // Destroys this one asset while the bundle stays open, so a later load must read it from the
    // bundle again.
    bundle->unloadAsset(skin);
    EXPECT_FALSE(skin);
    EXPECT_TRUE(body);
    auto again = bundle->loadAsset<Texture2D>("skin");
    EXPECT_TRUE(again);  // read afresh
    bundle->unload(false);
    EXPECT_FALSE(bundle);
    EXPECT_TRUE(body);
    EXPECT_TRUE(again);
    EXPECT_EQ(registry.count(Event::UnloadAsset), 1u);
    // The last event belongs to unload(false), whose asset field reads "keep".
    EXPECT_EQ(registry.events().back().asset, "keep");
}

TEST(BundleWriter, KindsOfFilesInAFolder) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"body.tree.json", "body", "GameObject"}, {"skin.png", "skin", "Texture2D"},
        {"voice.wav", "voice", "AudioClip"},     {"hair.shader", "hair", "Shader"},
        {"walk.clip.json", "walk", "AnimationClip"}, {"LocalManAC3.controller.json", "LocalManAC3", "AnimatorController"},
        {"cloth.mat.json", "cloth", "Material"},  {"sky.profile.json", "sky", "PostProcessProfile"},
        {"smile.gif", "smile", "TextAsset"},      {"table.json", "table", "TextAsset"},
    };
    // Compound endings such as ".tree.json" are cut whole from the name. Unknown endings, and
    // plain ".json", fall back to TextAsset.
    for (const auto& [file, name, kind] : cases)
        EXPECT_EQ(BundleWriter::kindOfFile(file), std::make_pair(name, kind)) << file;
}

}  // namespace

namespace {

TEST_F(Bundles, FolderPacksIntoABundleThatOpens) {
    // The image lies in a subfolder, yet it is loaded below as plain "skin": folders are walked,
    // but their names do not become part of the asset's name.
    std::filesystem::create_directories(dir.path() / "src" / "sub");
    std::ofstream(dir.path() / "src" / "body.tree.json") << R"({"name":"body"})";
    writeFile((dir.path() / "src" / "sub" / "skin.png").string(), png(2, 2));
    std::ofstream(dir.path() / "src" / "cfg.txt") << "a=1";
    BundleWriter writer;
    std::string error;
    ASSERT_TRUE(writer.addFolder(dir.path() / "src", error)) << error;
    ASSERT_TRUE(writer.write(dir.file("packed.r")));
    auto bundle = openAndWait(dir.file("packed.r"));
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->loadAsset<ObjectTemplate>("body"));
    EXPECT_TRUE(bundle->loadAsset<Texture2D>("skin"));
    EXPECT_EQ(bundle->loadAsset<TextAsset>("cfg")->bytes(), "a=1");
    // A folder that does not exist is reported by the return value.
    EXPECT_FALSE(writer.addFolder(dir.path() / "nowhere", error));
}

}  // namespace

namespace {

TEST_F(Bundles, IndexLongerThanTheFirstReadStillOpens) {
    BundleWriter w;
    // The name alone makes the index longer than 9000 bytes. "after" is stored behind it, so its
    // entry is found only if the rest of the index is read as well.
    const std::string longName(9000, 'n');
    w.add(longName, "TextAsset", "long");
    w.add("after", "TextAsset", "short");
    ASSERT_TRUE(w.write(dir.file("long.r")));
    auto bundle = openAndWait(dir.file("long.r"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->loadAsset<TextAsset>(longName)->bytes(), "long");
    EXPECT_EQ(bundle->loadAsset<TextAsset>("after")->bytes(), "short");
}

}  // namespace
