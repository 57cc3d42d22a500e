/*
 * Drives the pool's icon and profile loading over a fake transport and checks what reaches the
 * callback, what is left on disk and how many requests went out. An icon test goes through show(),
 * which runs one load for ten frames and reduces the outcome to a width, so pictures are told
 * apart by their size. Routes are set before the load that needs them, and a later route for the
 * same address replaces the earlier one. Files and request counts carry over between loads within
 * a test, so expected fetch numbers are mostly running totals.
 */
#include <gtest/gtest.h>

#include "engine/image/ImageCodec.h"
#include "engine/image/Texture2D.h"
#include "foundation/web/CallServer.h"
#include "tests/foundation/PoolTestSupport.h"

using engine::FakeTransport;
using Reply = FakeTransport::Reply;
using namespace pooltest;

namespace {

std::string png(int w, int h) {
    engine::Texture2D t(w, h);
    t.setPixel(0, 0, {1, 2, 3, 255});
    auto bytes = engine::encodePng(t);
    return {bytes.begin(), bytes.end()};
}

class PoolIcons : public PoolFixture {
protected:
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    // Declared after fake because members are initialised in declaration order and the scope is
    // built from it.
    engine::WebTransport::Scope scope{fake};
    const std::string cdn = "http://127.0.0.1:2/cdn";

    void SetUp() override {
        newPool();
        pool().CDNsiteName = cdn;
        engine::File::createDirectory(dir() + "clothing_icon");
    }
    // Shows the icon; the width of what arrived, 0 for nothing.
    int show(const std::string& url, const std::string& local) {
        int width = 0;
        // A callback with a null texture would give -1, so a result of 0 means that no callback
        // ran within the ten frames.
        pool().LoadIconImage(url, local, [&](engine::Ref<engine::Texture2D> t) { width = t ? t->width() : -1; });
        runFrames(10);
        return width;
    }
};

TEST_F(PoolIcons, DownloadedOnceThenReadFromDisk) {
    const std::string url = "http://127.0.0.1:2/icons/a.png";
    const std::string local = dir() + "clothing_icon/a.png";
    fake->route(url, Reply::ok(png(3, 2)));
    EXPECT_EQ(show(url, local), 3);
    EXPECT_TRUE(engine::File::exists(local));
    EXPECT_TRUE(avm::CallServer::findTexture(url));
    EXPECT_EQ(show(url, local), 3);
    EXPECT_EQ(fake->count(url), 1u) << "the second display reads the copy";

    // A copy that does not decode is replaced by a fresh download.
    engine::File::writeAllBytes(local, "not a picture");
    // The new picture has another width, so 5 can come only from a second download and 3 would
    // mean that the old picture was shown again.
    fake->route(url, Reply::ok(png(5, 1)));
    EXPECT_EQ(show(url, local), 5);
    EXPECT_EQ(fake->count(url), 2u);
    auto copy = engine::File::readAllBytes(local);
    ASSERT_TRUE(copy);
    EXPECT_EQ(engine::decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(copy->data()), copy->size()))->width(), 5);
}

TEST_F(PoolIcons, CopiesOnlyInsideTheCacheFolders) {
    const std::string url = "http://127.0.0.1:2/icons/b.png";
    fake->route(url, Reply::ok(png(2, 2)));
    // In turn: a path that climbs out of the cache, one outside the pool's directory, a folder
    // without a file name, and a folder that is not a cache. The picture is still delivered with
    // width 2; just the copy is refused.
    for (const std::string& local : {dir() + "clothing_icon/../../escape.png", harness.dir().string() + "/x.png",
                                     dir() + "clothing_icon/", dir() + "other/b.png"}) {
        EXPECT_EQ(show(url, local), 2) << local;
        EXPECT_FALSE(engine::File::exists(local)) << local;
    }
    // The place the first path resolves to: from Android/clothing_icon two steps up lead to the
    // persistent data folder.
    EXPECT_FALSE(engine::File::exists(engine().paths().persistentDataPath() + "/escape.png"));

    // A picture outside the cache is neither read nor replaced.
    const std::string outside = harness.dir().string() + "/outside.png";
    engine::File::writeAllBytes(outside, png(7, 1));
    // The loop above has already fetched this address, so the check compares with the count
    // reached so far.
    const auto before = fake->count(url);
    // The file outside is 7 wide and the served picture 2, so the width tells which of them was
    // shown.
    EXPECT_EQ(show(url, outside), 2);
    EXPECT_EQ(fake->count(url), before + 1);
    // Calls the save directly, without a load; the refusal is seen in the unchanged bytes and the
    // log line.
    pool().SaveIconToLocalPath(outside, *avm::CallServer::findTexture(url));
    EXPECT_EQ(engine::File::readAllBytes(outside), png(7, 1));
    EXPECT_TRUE(log.contains(outside + "本地写入失败："));
}

TEST_F(PoolIcons, AReplyThatIsNotAPictureIsNeitherDeliveredNorSaved) {
    const std::string url = "http://127.0.0.1:2/icons/c.png";
    const std::string local = dir() + "clothing_icon/c.png";
    fake->route(url, Reply::ok("<html>maintenance</html>"));
    EXPECT_EQ(show(url, local), 0);
    EXPECT_TRUE(log.contains("GetTexture参数:" + url));
    EXPECT_FALSE(engine::File::exists(local));
    EXPECT_FALSE(avm::CallServer::findTexture(url));
    fake->route(url, Reply::ok(png(4, 4)));
    EXPECT_EQ(show(url, local), 4) << "the next display asks again";
    EXPECT_TRUE(engine::File::exists(local));
}

TEST_F(PoolIcons, ProfilesPresentAbsentAndFailing) {
    const std::string bundle = bundleBytes({{"profile", "p"}});
    fake->route(cdn + "/u3d/Profile/Android/warm", Reply::ok(bundle));
    fake->route(cdn + "/u3d/Profile/Android/lost", Reply::withStatus(404));
    fake->route(cdn + "/u3d/Profile/Android/page", Reply::ok("<html>maintenance</html>"));
    struct Case {
        std::string name;
        bool bundle;
        size_t fetches;  // so far
    };
    // A reply that is not a bundle is not kept, so the next load asks again.
    const Case cases[] = {{"warm", true, 1}, {"warm", true, 1},  {"lost", false, 5},
                          {"page", false, 1}, {"page", false, 2}, {"../warm", false, 0}};
    // Counts run on per name: the second "warm" adds no request, "lost" makes five attempts within
    // one load, "page" grows from 1 to 2, and "../warm" sends none.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        bool got = false;
        std::string path;
        pool().LoadingProfile(c.name, [&](const std::string& p, engine::Ref<engine::AssetBundle> b) {
            ++calls;
            got = static_cast<bool>(b);
            path = p;
            if (b) b->unload(true);  // the caller owns profile bundles
        });
        advance(1);
        // Failing and refused names must answer too, exactly once, or a caller would wait for
        // ever.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, c.bundle);
        // dir() already ends with a slash, so the expected text has a double one, as in
        // "Android//Profile/warm".
        EXPECT_EQ(path, dir() + "/Profile/" + c.name);
        EXPECT_EQ(fake->count(cdn + "/u3d/Profile/Android/" + c.name), c.fetches);
    }
    EXPECT_FALSE(engine::File::exists(dir() + "/Profile/lost"));
    EXPECT_FALSE(engine::File::exists(dir() + "/Profile/page"));
    EXPECT_TRUE(engine::File::exists(dir() + "/Profile/warm"));
}

TEST_F(PoolIcons, TwoLoadsOfOneAbsentProfileShareOneFetchAndBothAnswer) {
    const std::string url = cdn + "/u3d/Profile/Android/shared";
    // The held reply keeps the first fetch open, so the second load arrives while it is still
    // under way.
    fake->route(url, Reply::ok(bundleBytes({{"profile", "p"}})).held());
    int calls[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        pool().LoadingProfile("shared", [&calls, i](const std::string&, engine::Ref<engine::AssetBundle> b) {
            ++calls[i];
            if (b) b->unload(true);
        });
    runFrames(3);
    fake->releaseMatching(url);
    advance(1);
    EXPECT_EQ(calls[0], 1);
    EXPECT_EQ(calls[1], 1);
    EXPECT_EQ(fake->count(url), 1u);
}

}  // namespace
