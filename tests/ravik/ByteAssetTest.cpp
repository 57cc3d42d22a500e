// Textures and sounds loaded outside bundles: shared per key with reference counts, destroyed at the first check
// after the last release, refused for unknown sound types, and a deleted key never takes a holder's asset.
#include <gtest/gtest.h>

#include "engine/image/Texture2D.h"
#include "ravik/asset/ByteAssetManager.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// Loads textures and sounds through the byte asset manager, by path and by URL, and watches what
// becomes of them as their handles are released. LoadPath keeps the returned handle beside a flag
// that the callback sets, so a test pumps frames until the flag is up and only then looks at the
// asset. Destruction shows in the engine reference, which turns false without being reassigned,
// and in the live count. The image string is given its length of 70 because its ninth byte is
// zero, where a plain C string would end.
const std::string kPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00"
    "\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99"
    "\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

class ByteAssets : public ResourceFixture {
protected:
    struct Result {
        std::shared_ptr<IAsset> handle;
        bool called = false;
    };
    // The callback shares ownership of the result and the result owns the handle, so the handle
    // cannot expire while the callback is still stored. A test that watches a handle expire has to
    // load without this helper.
    std::shared_ptr<Result> LoadPath(ByteAssetManager::AssetType type, const std::string& path, bool share = true) {
        auto result = std::make_shared<Result>();
        result->handle = ByteAssetManager::PathLoadAsset(
            type, path, [result](std::shared_ptr<IAsset>, const Param&) { result->called = true; }, Param(), share);
        return result;
    }
    size_t Live() { return ByteAssetManager::instance()->LiveCount(); }
};

TEST_F(ByteAssets, SharedRequestsLoadOnceAndTheLastReleaseDestroysTheTexture) {
    auto path = (root / "icon.png").string();
    WriteText(path, kPng);
    auto a = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    auto b = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    ASSERT_TRUE(harness.runUntil([&] { return a->called && b->called; }));
    ASSERT_TRUE(a->handle->HasAsset());
    auto texture = a->handle->GetAsset<engine::Texture2D>();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, b->handle->GetAsset<engine::Texture2D>());
    EXPECT_EQ(Live(), 1u);

    a->handle->Dispose(false);
    a->handle->Dispose(false);  // once per handle
    // Two requests make two holders. If the second Dispose on the same handle counted again, the
    // count would drop from 2 to 0 and the texture would be gone after these frames.
    harness.runFrames(3);
    EXPECT_TRUE(texture);
    b->handle->Dispose(false);
    harness.runFrames(3);
    EXPECT_FALSE(texture);
    EXPECT_EQ(Live(), 0u);

    // Not shared: a new asset behind the existing one.
    auto c = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    auto d = LoadPath(ByteAssetManager::AssetType::Texture2D, path, false);
    ASSERT_TRUE(harness.runUntil([&] { return c->called && d->called; }));
    EXPECT_NE(c->handle->GetAsset<engine::Texture2D>(), d->handle->GetAsset<engine::Texture2D>());
}

TEST_F(ByteAssets, UnknownSoundTypesFailWithoutARequestAndMissingFilesFail) {
    // Three ways to miss a known sound type: another extension, mixed case, and a query after the
    // extension. The callback must still run, or a caller waiting for its sound would never go on.
    for (const char* name : {"a.ogg", "a.Mp3", "a.mp3?x=1"}) {
        auto r = LoadPath(ByteAssetManager::AssetType::Audio, (root / name).string());
        ASSERT_TRUE(harness.runUntil([&] { return r->called; })) << name;
        EXPECT_FALSE(r->handle->HasAsset()) << name;
    }
    auto missing = LoadPath(ByteAssetManager::AssetType::Texture2D, (root / "none.png").string());
    ASSERT_TRUE(harness.runUntil([&] { return missing->called; }));
    EXPECT_FALSE(missing->handle->HasAsset());
    EXPECT_TRUE(logs.contains("texture 2d asset web request over with error->"));
    EXPECT_EQ(ByteAssetManager::PathLoadAsset(ByteAssetManager::AssetType::Texture2D, std::nullopt, nullptr, Param(), true),
              nullptr);
}

TEST_F(ByteAssets, DeletingAKeyLeavesHoldersTheirAsset) {
    auto path = (root / "held.png").string();
    WriteText(path, kPng);
    auto a = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    auto b = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    ASSERT_TRUE(harness.runUntil([&] { return a->called && b->called; }));
    auto texture = a->handle->GetAsset<engine::Texture2D>();
    ByteAssetManager::DeleteAsset(-1, path);
    harness.runFrames(3);
    EXPECT_TRUE(texture);  // both holders still hold it
    // The key no longer leads to the held asset, so this request cannot join it and builds a
    // second texture for the same path.
    auto fresh = LoadPath(ByteAssetManager::AssetType::Texture2D, path);
    ASSERT_TRUE(harness.runUntil([&] { return fresh->called; }));
    EXPECT_NE(fresh->handle->GetAsset<engine::Texture2D>(), texture);
    a->handle->Dispose(false);
    b->handle->Dispose(false);
    harness.runFrames(3);
    EXPECT_FALSE(texture);  // the unlinked asset is still stepped until destroyed
}

TEST_F(ByteAssets, ReleasedBeforeItsLoadEndsLeavesNothingBehind) {
    ResourceServer server;
    server.Put("slow.png", kPng);
    // Holding the reply keeps the load pending, so the Dispose below comes before the load can
    // end.
    server.Hold("slow.png");
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> callback = token;
    auto handle = ByteAssetManager::HttpLoadAsset(
        ByteAssetManager::AssetType::Texture2D, server.Domain() + "/slow.png",
        [token](std::shared_ptr<IAsset>, const Param&) { ++*token; }, Param(), true);
    // From here the callback's copy is the only owner of the token, so the weak pointer expires
    // exactly when the callback is destroyed.
    token.reset();
    std::weak_ptr<IAsset> weakHandle = handle;
    harness.runFrames(2);
    handle->Dispose(false);
    handle.reset();
    harness.runFrames(3);
    server.Release("slow.png");
    // The result is ignored on purpose: after a timeout the expectations below still run and tell
    // whether the handle or the callback was kept.
    harness.runUntil([&] { return weakHandle.expired() && callback.expired(); });
    EXPECT_TRUE(weakHandle.expired()) << "the handle";
    EXPECT_TRUE(callback.expired()) << "the callback";
    EXPECT_EQ(Live(), 0u);
}

TEST_F(ByteAssets, RequestsOffTheMainThreadAreRefused) {
    std::string error;
    // The exception is caught inside the thread because one that leaves a thread function ends the
    // process. The join comes before error is read, so the two threads do not touch it at the same
    // time.
    std::thread([&] {
        try {
            ByteAssetManager::HttpLoadAsset(ByteAssetManager::AssetType::Texture2D, "http://127.0.0.1/x.png", nullptr,
                                            Param(), true);
        } catch (const std::logic_error& e) {
            error = e.what();
        }
    }).join();
    EXPECT_EQ(error, "byte asset manager http load asset only can be called in main thread");
}

}  // namespace
}  // namespace ravik::testing
