// The pool against a real HTTP server on 127.0.0.1: server faults leave nothing corrupt on disk, and the
// next start is clean.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/resources/TextAsset.h"
#include "engine/testing/LoopbackServer.h"
#include "tests/foundation/PoolTestSupport.h"

using engine::testing::LoopbackServer;
using namespace pooltest;
namespace fs = std::filesystem;

namespace {

// Base classes are built in the order they are listed, so the server is running before
// PoolFixture's constructor is given its address. As a member of PoolLoopback it would be built
// too late for that.
struct ServerFirst {
    LoopbackServer server;
};

class PoolLoopback : public ServerFirst, public PoolFixture {
protected:
    PoolLoopback() : PoolFixture(server.url("/res/")) {
        served = harness.dir() / "served";
        fs::create_directories(served / kEnv);
        server.serveFolder("/res/", served);
    }
    fs::path served;
    std::vector<avm::FileVersionData> entries;

    // Writes the bundle under its stored name and notes its manifest entry. Call it before
    // start(), which writes the manifest from the entries gathered so far.
    void addBundle(const std::string& name, const std::string& bytes, std::vector<std::string> depends = {}) {
        if (depends.empty()) depends = {name};
        entries.push_back(entry(name, "1", depends));
        engine::File::writeAllBytes((served / kEnv / avm::versionInfoData::str2MD5(name)).string(), bytes);
    }
    std::string path(const std::string& bundle) { return "/res/" + kEnv + avm::versionInfoData::str2MD5(bundle); }
    // Frames on a slow game clock while the transfers run for real.
    bool pump(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
        // The limit is in real time, because the transfers do not follow the game clock.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            harness.runFrames(1, 0.01);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Publishes the build time and manifest, then starts a new pool over whatever the last one
    // left on disk. The build time is "t1" at each start.
    void start() {
        engine::File::writeAllText((served / kEnv / "buildtime").string(), "t1");
        engine::File::writeAllText((served / kEnv / "version").string(), manifestText(entries));
        // The time-outs are set on the new pool before it starts fetching, and again at each
        // start, since newPool() discards the previous pool.
        newPool().downer().setTimeouts({std::chrono::seconds(2), 1, std::chrono::seconds(1)});
        pool().InitPoolManger();
        // A failed assertion here leaves start() but not the calling test, which goes on.
        ASSERT_TRUE(pump([&] { return pool().IsManifest(); }));
    }
    // Loads the text of config_<name>.r; "" for nothing.
    std::string load(const std::string& name) {
        // Tells a callback with no asset from no callback at all; the text is empty in both cases,
        // but the second fails the check below.
        bool called = false;
        std::string text;
        pool().LoadConfig(name, [&](const std::string&, engine::Ref<engine::TextAsset> t) {
            called = true;
            text = t ? std::string(t->text()) : "";
        });
        EXPECT_TRUE(pump([&] { return called; }, std::chrono::seconds(30)));
        return text;
    }
    // Looks for leftover temporary files directly in the pool's directory, not in its subfolders.
    void expectNothingPartial() {
        for (auto& f : fs::directory_iterator(dir())) {
            EXPECT_NE(f.path().extension(), ".temp") << f.path();
            EXPECT_NE(f.path().extension(), ".tmp") << f.path();
        }
    }
};

TEST_F(PoolLoopback, ServerFaultsLeaveNothingOnDiskAndTheNextStartIsClean) {
    const std::string good = bundleBytes({{"x", std::string(64 * 1024, 'b')}});
    addBundle("config_x.r", good);
    struct Case {
        const char* label;
        LoopbackServer::Reply reply;
        // A failed transfer is tried five times, a body that is no bundle is fetched twice; a stalled one
        // outlasts its request, which ends by the dependency time-out (0: not counted).
        size_t fetches;
    };
    auto bytes = [&] { return LoopbackServer::Reply::ok(good, "application/octet-stream"); };
    const Case cases[] = {
        {"connection closed mid-transfer", bytes().failing(LoopbackServer::Fault::CloseMidBody), 5},
        {"short body", bytes().failing(LoopbackServer::Fault::ShortBody), 5},
        {"stalled transfer", bytes().failing(LoopbackServer::Fault::Stall), 0},
        {"server error", LoopbackServer::Reply::withStatus(500, "boom"), 5},
        {"not found", LoopbackServer::Reply::withStatus(404, "missing"), 5},
        {"not a bundle", LoopbackServer::Reply::ok("<html>maintenance</html>", "text/html"), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives each case a cold start. Otherwise the good bundle stored at the end of the
        // previous case would be opened from disk and the fault never met.
        engine::File::deleteDirectory(dir());
        // Replaces the reply for this one bundle; the manifest and build time still come from the
        // served folder, so start() succeeds.
        server.route("GET", path("config_x.r"), c.reply);
        start();
        // Cleared after the start, so the counts and log lines below belong to the load alone.
        server.clearRequests();
        log.clear();
        EXPECT_EQ(load("x"), "");
        if (c.fetches) {
            EXPECT_EQ(server.count(path("config_x.r")), c.fetches);
        }
        if (c.fetches == 5) {
            // Five attempts log four retries, since the first attempt is not one.
            EXPECT_EQ(log.count("downFileComplete fail  retry ---->" + server.url(path("config_x.r"))), 4u);
        }
        // A transfer that outlives its request (a stall) ends in the background; nothing of it stays.
        const std::string url = server.url(path("config_x.r"));
        // Releasing on each pass also frees a transfer that stalls after an earlier release.
        EXPECT_TRUE(pump([&] {
            server.releaseAll();
            return !pool().downer().isDownloading(url);
        }));
        expectNothingPartial();
        EXPECT_FALSE(engine::File::exists(dir() + avm::versionInfoData::str2MD5("config_x.r")));
        EXPECT_FALSE(pool().localVersion().hasFile("config_x.r"));

        // The directory is kept this time: the good reply must load over what the fault left
        // behind.
        server.route("GET", path("config_x.r"), bytes());
        start();
        EXPECT_EQ(load("x"), std::string(64 * 1024, 'b'));
        expectNothingPartial();
    }
}

TEST_F(PoolLoopback, DownloadedBundleIsStoredRecordedAndOpenedFromDiskNextTime) {
    addBundle("mat_m.r", bundleBytes({{"m", "mat"}}));
    // The list names the bundle itself, because addBundle() fills that in just for an empty list.
    addBundle("config_d.r", bundleBytes({{"d", "data"}}), {"mat_m.r", "config_d.r"});
    start();
    EXPECT_EQ(load("d"), "data");
    EXPECT_EQ(server.count(path("mat_m.r")), 1u);
    start();
    // Cleared after the second start, so the zeros below speak of the load alone.
    server.clearRequests();
    EXPECT_EQ(load("d"), "data");
    EXPECT_EQ(server.count(path("config_d.r")) + server.count(path("mat_m.r")), 0u);
    EXPECT_EQ(server.count("/res/" + kEnv + "version"), 0u);
}

}  // namespace
