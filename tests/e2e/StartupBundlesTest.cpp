// The resource pool end to end on the sample environment: a garment with its dependencies is downloaded
// once, stored, recorded, re-shaded and counted; released; loaded from disk by the next run; icons and
// profiles from the second site; a manifest entry whose stored name is unsafe is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderRegistry.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/pool/versionInfoData.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

PoolManger& pool() { return *Singleton<PoolManger>::Instance(); }

// The name a bundle has on disk, in its request path and in the localversion record; the pool's
// own queries (hasFile, refCount, isOpen) take the plain bundle name.
std::string stored(const std::string& bundle) { return versionInfoData::str2MD5(bundle); }

// Sessions are locals of the test bodies, so they end before these members. The members then go in
// reverse order: the server before the folder its sessions stored into, and the log capture last.
class StartupBundlesTest : public ::testing::Test {
protected:
    // What one LoadClothes callback handed over. A refused garment still calls back, with an empty
    // instance, so `called` tells that answer from one that has not come yet.
    struct Delivery {
        bool called = false;
        std::string name;
        engine::Ref<engine::GameObject> instance;
    };
    // Pumps frames until the callback has run. The callback writes through a reference, so `out`
    // must outlive the load. A failed ASSERT here leaves only this helper and the test goes on,
    // hence the callers' own checks of the instance.
    void loadClothes(StartupSession& run, const std::string& id, Delivery& out) {
        pool().LoadClothes(id, id, [&out](const std::string& name, engine::Ref<engine::GameObject> go) {
            out.called = true;
            out.name = name;
            out.instance = go;
        });
        ASSERT_TRUE(run.pumpUntil([&] { return out.called; }));
    }
    size_t bundleFetches(const std::string& bundle) { return server->count("/" + stored(bundle)); }

    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;
};

TEST_F(StartupBundlesTest, AGarmentIsFetchedOnceStoredCountedReleasedAndReadFromDiskNextRun) {
    const std::vector<std::string> set = {"mat_common.r", "tex_cloth_1001.r", "clothes_1001.r"};
    {
        // The block ends this run before the next one starts; the folder and the server live on,
        // which is what makes the later start a warm one.
        StartupSession run(server, folder.path());
        ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
        Delivery first, second;
        loadClothes(run, "1001", first);
        EXPECT_EQ(first.name, "clothes_1001.r");
        ASSERT_TRUE(first.instance);
        EXPECT_EQ(first.instance->name(), "1001(Clone)");
        EXPECT_TRUE(first.instance->GetComponent<FixShader>());
        auto shader = first.instance->GetComponent<engine::MeshRenderer>()->materialAt(0)->shader();
        EXPECT_TRUE(shader == run.engine().service<engine::ShaderRegistry>().find("Tashader/Base"))
            << "re-shaded to the run-time shader";
        for (const auto& b : set) {
            SCOPED_TRACE(b);
            EXPECT_EQ(bundleFetches(b), 1u);
            EXPECT_EQ(readFile(run.streamDir() / stored(b)), readFile(StartupServer::environmentFolder() / stored(b)));
            EXPECT_TRUE(pool().localVersion().hasFile(b));
        }
        for (const auto& f : fs::directory_iterator(run.streamDir())) EXPECT_NE(f.path().extension(), ".temp");
        const std::string record = readFile(run.streamDir() / "localversion");
        for (const auto& b : set) EXPECT_NE(record.find("\"" + stored(b) + "\""), std::string::npos);

        loadClothes(run, "1001", second);
        ASSERT_TRUE(second.instance);
        EXPECT_FALSE(second.instance == first.instance) << "each delivery is a new instance";
        for (const auto& b : set) EXPECT_EQ(bundleFetches(b), 1u);
        // The dependency set of a garment includes its own bundle, so each load counts
        // clothes_1001.r twice: 2 loads x 2 = 4. The material is only in the dependency sets: 2
        // loads x 1 = 2.
        EXPECT_EQ(pool().refCount("clothes_1001.r"), 4);  // two dependency sets and two deliveries
        EXPECT_EQ(pool().refCount("mat_common.r"), 2);
        // Each holder hands back its delivery and its dependency set; the last release closes every bundle.
        for (int holder = 0; holder < 2; ++holder) {
            // Both deliveries are of the same bundle, so first.name serves for either holder.
            // Round 0 takes the garment from 4 to 2 and the material from 2 to 1, so they stay
            // open; round 1 brings both to 0 and closes them.
            pool().unloadBd(first.name);
            pool().unloadRes(first.name);
            for (const auto& b : set) EXPECT_EQ(pool().isOpen(b), holder == 0) << b;
        }
    }
    // From here the counts cover the second run alone, so 0 fetches below means that the garment
    // and its dependencies came from disk.
    server->clearRequests();
    StartupSession next(server, folder.path());
    ASSERT_TRUE(next.pumpUntil([&] { return next.has("0000"); }));
    Delivery again;
    loadClothes(next, "1001", again);
    EXPECT_TRUE(again.instance);
    for (const auto& b : set) EXPECT_EQ(bundleFetches(b), 0u) << b;
}

TEST_F(StartupBundlesTest, AnUnsafeStoredNameIsRefusedAndNothingIsWrittenOutsideTheCache) {
    const std::string served = readFile(StartupServer::environmentFolder() / "version");
    // Stored names that the naming rule never makes: 16 lower-case hex digits or nothing.
    const std::string names[] = {"../../escaped", "C7483BA68CC3D312", "c7483ba68cc3d31", "c7483ba68cc3d312/", ""};
    int n = 0;
    // Among the rows, one climbs out of the folder, one has upper-case digits, one stops a digit
    // short at 15 and one adds a slash to 16 good digits.
    for (const auto& md5 : names) {
        SCOPED_TRACE(md5);
        // A folder per row, told apart by the suffix: nothing one row stored can warm the start of
        // another.
        TestFolder rowFolder("-" + std::to_string(++n));
        std::string manifest = served;
        const std::string evil = R"({"m_fileName":"clothes_9999.r","hashcode":"1","md5":")" + md5 +
                                 R"(","m_depends":["clothes_9999.r"]},)";
        // Two past the first bracket is ahead of the first entry as long as at least one
        // white-space character follows the bracket; with none, the text would land inside that
        // entry.
        manifest.insert(manifest.find('[') + 2, evil);
        server->overrideResource("version", manifest);
        server->clearRequests();
        {
            StartupSession run(server, rowFolder.path());
            ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
            log.clear();
            Delivery refused;
            loadClothes(run, "9999", refused);
            EXPECT_FALSE(refused.instance);
            EXPECT_TRUE(log.contains("该资源有问题:clothes_9999.r"));
            // Only the two start-up files may have been asked of the resource site: the bad name
            // must be refused before a request is made, not after a download.
            for (const auto& r : server->requests()) {
                if (r.path.starts_with("/res/")) {
                    EXPECT_TRUE(r.path.ends_with("/buildtime") || r.path.ends_with("/version")) << r.path;
                }
            }
            // The stream directory is data/persistent/Android, so ../../escaped taken from there
            // would be data/escaped.
            EXPECT_FALSE(fs::exists(rowFolder.path() / "data" / "escaped"));
            EXPECT_FALSE(pool().localVersion().hasFile("clothes_9999.r"));
            Delivery fine;
            loadClothes(run, "1002", fine);
            EXPECT_TRUE(fine.instance);
        }
        // The next start, with the server's usual manifest, is clean.
        server->clearOverrides();
        StartupSession next(server, rowFolder.path());
        ASSERT_TRUE(next.pumpUntil([&] { return next.has("0000"); }));
        Delivery again;
        loadClothes(next, "1002", again);
        EXPECT_TRUE(again.instance);
        for (const auto& f : fs::directory_iterator(next.streamDir())) EXPECT_NE(f.path().extension(), ".temp");
    }
}

TEST_F(StartupBundlesTest, ABundleArrivesUnderItsTempNameAndIsMovedInWhenWhole) {
    StartupSession run(server, folder.path());
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
    const fs::path final = run.streamDir() / stored("clothes_1001.r");
    const fs::path temp = run.streamDir() / (stored("clothes_1001.r") + ".temp");
    // Armed before the load and for one request, so the garment's own download is the one held
    // open.
    server->injectFault("/" + stored("clothes_1001.r"), avm::tools::Fault::Stall, 1);
    Delivery d;
    // Not loadClothes: it would pump until the callback, which cannot come while the transfer is
    // stalled.
    pool().LoadClothes("1001", "1001", [&d](const std::string& name, engine::Ref<engine::GameObject> go) {
        d.called = true;
        d.name = name;
        d.instance = go;
    });
    ASSERT_TRUE(run.pumpUntil([&] { return fs::exists(temp); }));
    run.advance(1);
    EXPECT_FALSE(fs::exists(final)) << "nothing at the bundle's own name while it is on its way";
    EXPECT_FALSE(pool().localVersion().hasFile("clothes_1001.r"));
    server->releaseStalls();
    ASSERT_TRUE(run.pumpUntil([&] { return d.called; }));
    EXPECT_TRUE(d.instance);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(readFile(final), readFile(StartupServer::environmentFolder() / stored("clothes_1001.r")));
    EXPECT_TRUE(pool().localVersion().hasFile("clothes_1001.r"));
}

TEST_F(StartupBundlesTest, IconsAndProfilesComeFromTheSecondSiteOnceAndThenFromDisk) {
    StartupSession run(server, folder.path());
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
    pool().CDNsiteName = server->baseUrl() + "/cdn";
    const std::string iconUrl = pool().CDNsiteName + "/images/animations/action_icon/2.png";
    fs::create_directories(run.streamDir() / "action_icon");
    const std::string local = (run.streamDir() / "action_icon" / "2.png").string();
    // Round 0 downloads the icon; round 1 has to find the local file, as the count of 1 is checked
    // after both and is not reset.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // 0 means not called back yet and -1 called back without a texture, so a failed load ends
        // the wait at once and shows as -1 against 12.
        int width = 0;
        pool().LoadIconImage(iconUrl, local, [&](engine::Ref<engine::Texture2D> t) { width = t ? t->width() : -1; });
        ASSERT_TRUE(run.pumpUntil([&] { return width != 0; }));
        EXPECT_EQ(width, 12);
        EXPECT_TRUE(fs::exists(local));
        EXPECT_EQ(server->count("/action_icon/2.png"), 1u);
    }

    struct Row {
        const char* name;
        bool bundle;
        // Requests for this name since the test began, not for this row: Profile_warm stays at 1
        // in its second row because that load makes no request.
        size_t fetches;
    };
    server->injectFault("/Profile_failing", avm::tools::Fault::Status500);
    // A missing or failing profile is tried five times (the downloader's retries), then called back empty.
    const Row rows[] = {{"Profile_warm", true, 1}, {"Profile_warm", true, 1}, {"Profile_absent", false, 5},
                        {"Profile_failing", false, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool called = false;
        engine::Ref<engine::AssetBundle> bundle;
        pool().LoadingProfile(row.name, [&](const std::string&, engine::Ref<engine::AssetBundle> b) {
            called = true;
            bundle = b;
        });
        ASSERT_TRUE(run.pumpUntil([&] { return called; }));
        EXPECT_EQ(static_cast<bool>(bundle), row.bundle);
        EXPECT_EQ(server->count(std::string("/u3d/Profile/Android/") + row.name), row.fetches);
        if (bundle) bundle->unload(false);
    }
}

}  // namespace
}  // namespace avm::e2e
