// Start-up end to end: the module against the sample server on 127.0.0.1, cold and warm starts, scene
// switching, the environment retry, and server faults that must leave nothing corrupt behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/startup/AsyncLoadScene.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

using avm::tools::Fault;

// Stored copies of the two start-up files begin with this UTF-8 byte order mark and the server's
// do not, so a stored file is compared with kBom plus the served text.
const std::string kBom = "\xEF\xBB\xBF";

// Position of the first message containing the text, or the message count when there is none, so a
// missing message sorts after every found one.
size_t indexOf(const std::vector<std::string>& messages, const std::string& needle) {
    for (size_t i = 0; i < messages.size(); ++i)
        if (messages[i].find(needle) != std::string::npos) return i;
    return messages.size();
}

bool retryShown() {
    auto panel = engine::GameObject::Find("StartCanvas/RetryPanel");
    return panel && panel->activeSelf();
}

// Needs the panel to be up. The button is found by position, as the panel's third child, so
// reordering the children breaks this helper.
void tapRetry() {
    auto panel = engine::GameObject::Find("StartCanvas/RetryPanel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->transform().GetChild(2).gameObject().GetComponent<engine::Button>()->Press());
}

class StartupSessionTest : public ::testing::Test {
protected:
    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;
};

TEST_F(StartupSessionTest, ColdStartStoresTheManifestAndWarmStartsFetchOnlyTheBuildTime) {
    const std::string served = readFile(StartupServer::environmentFolder() / "version");
    const std::string buildTime = readFile(StartupServer::environmentFolder() / "buildtime");
    {
        StartupSession run(server, folder.path());
        ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
        const auto& m = run.messages();
        const size_t step1 = indexOf(m, AsyncLoadScene::kStep1);
        // The needle has a backslash followed by t, not a tab: messages are searched as raw JSON
        // text, in which a tab is escaped.
        const size_t step2 = indexOf(m, "------2 - version文件同步完成\\t准备切换场景");
        const size_t ready = indexOf(m, R"({"id":"0000","code":null,"data":"可以切换场景"})");
        EXPECT_LT(step1, step2);
        EXPECT_LT(step2, ready);
        // Closes the chain step1 < step2 < ready < size: an absent message has the index size, so
        // this also proves that all three were sent.
        EXPECT_LT(ready, m.size());

        const auto requests = server->requests();
        ASSERT_GE(requests.size(), 3u);
        EXPECT_EQ(requests[0].path, "/open/V1.9.2/commonConfig/findUnityEnv");
        EXPECT_EQ(requests[0].query, "env=test");
        EXPECT_FALSE(requests[0].hasToken);
        EXPECT_EQ(requests[1].path, std::string("/res/") + StartupServer::kEnvironment + "buildtime");
        EXPECT_EQ(requests[2].path, std::string("/res/") + StartupServer::kEnvironment + "version");
        EXPECT_EQ(readFile(run.streamDir() / "version"), kBom + served);
        EXPECT_EQ(readFile(run.streamDir() / "buildtime"), kBom + buildTime);
        EXPECT_FALSE(fs::exists(run.streamDir() / "localversion"));
    }
    struct Warm {
        const char* name;
        std::function<void(const fs::path& streamDir)> before;
        size_t manifestFetches;
    };
    // The order matters, as the rows share one folder and server. The changed build time is not
    // put back, so by the last two rows the stored and the served build time agree again, and the
    // manifest is fetched only because its stored copy is gone or damaged.
    const Warm rows[] = {
        {"unchanged build time", [](const fs::path&) {}, 0},
        {"changed build time", [&](const fs::path&) { server->overrideResource("buildtime", buildTime + "\n"); }, 1},
        {"manifest deleted", [](const fs::path& dir) { fs::remove(dir / "version"); }, 1},
        {"stored manifest damaged", [](const fs::path& dir) { std::ofstream(dir / "version") << "{not json"; }, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        server->clearRequests();
        StartupSession run(server, folder.path());
        // After the constructor, since the session supplies the path, and before the first frame,
        // so that start-up meets the changed state.
        row.before(run.streamDir());
        ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
        EXPECT_EQ(server->count("/buildtime"), 1u);
        EXPECT_EQ(server->count("/version"), row.manifestFetches);
        EXPECT_EQ(readFile(run.streamDir() / "version"), kBom + served);
    }
    // Spelled out because no session is alive to ask for its stream directory. The line break is
    // the one that the second row added.
    EXPECT_EQ(readFile(fs::path(folder.path()) / "data/persistent/Android/buildtime"), kBom + buildTime + "\n");
}

TEST_F(StartupSessionTest, SwitchCommandsLoadEachSceneAfterTheirAnswer) {
    StartupSession run(server, folder.path());
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
    struct Row {
        const char* command;
        const char* loaded;  // none: refused
    };
    // Each row starts in the scene the row before it left: the second SwitchSceneB is refused
    // because that scene is already loaded.
    const Row rows[] = {{"SwitchSceneB", "1001"}, {"SwitchSceneB", nullptr}, {"SwitchSceneA", "1000"},
                        {"SwitchSceneC", "1004"}, {"SwitchSceneD", "1005"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        run.clearMessages();
        log.clear();
        run.command(std::string(row.command) + ":{}");
        if (row.loaded) {
            ASSERT_TRUE(run.pumpUntil([&] { return run.has(row.loaded); }, 60));
            ASSERT_EQ(run.messages().size(), 2u);
            EXPECT_EQ(run.messages()[0], R"({"id":1002,"data":null})");
            EXPECT_TRUE(log.contains(std::string(row.command) + "  执行成功"));
        } else {
            // 20 frames, about 0.67 simulated seconds, give a wrongly accepted switch time to
            // report its scene. The 1002 answer is the same as for an accepted command, so the
            // refusal shows only in the missing scene message and the log.
            run.frames(20);
            EXPECT_EQ(run.messages(), std::vector<std::string>{R"({"id":1002,"data":null})"});
            EXPECT_TRUE(log.contains(std::string(row.command) + "  执行失败"));
        }
    }
}

TEST_F(StartupSessionTest, AFailedEnvironmentRequestOffersRetryAndThenStartsOnce) {
    // Two failures for two turns of the loop; the third request succeeds, which gives the 3
    // requests and the 2 messages with id 9998 counted at the end.
    server->injectFault("/findUnityEnv", Fault::Status500, 2);
    StartupSession run(server, folder.path());
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(run.pumpUntil([] { return retryShown(); }));
        run.advance(6);
        EXPECT_FALSE(run.has("0000"));
        tapRetry();
        // Hidden at once, without a frame: otherwise the next wait could be met by the old display
        // instead of a new failure.
        EXPECT_FALSE(retryShown());
    }
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
    run.advance(11);
    EXPECT_EQ(run.withId("0000").size(), 1u);
    EXPECT_EQ(run.withId("9998").size(), 2u);
    EXPECT_EQ(server->count("/findUnityEnv"), 3u);
    EXPECT_TRUE(log.contains("网络请求异常：NotTokenWebRequestInt(string id),Get参数:" + server->baseUrl() +
                             "/open/V1.9.2/commonConfig/findUnityEnv?env=test"));
}

TEST_F(StartupSessionTest, ServerFaultsLeaveNothingStoredAndTheNextStartIsClean) {
    struct Row {
        const char* name;
        // With a fault, the request path to fail; with served text, the name of the resource to
        // replace, hence no leading slash. The fault column is not read in those rows.
        const char* file;
        Fault fault;
        const char* served = nullptr;  // instead of a fault: a whole reply with this text
    };
    const Row rows[] = {
        {"build time HTTP 500", "/buildtime", Fault::Status500},
        {"build time 404", "/buildtime", Fault::Status404},
        {"build time cut off", "/buildtime", Fault::CloseMidBody},
        {"manifest HTTP 500", "/version", Fault::Status500},
        {"manifest 404", "/version", Fault::Status404},
        {"manifest cut off", "/version", Fault::CloseMidBody},
        {"manifest short and unparseable", "/version", Fault::ShortBody},
        {"manifest whole but not a manifest", "version", Fault::Status500, "<html>maintenance</html>"},
        {"manifest of the wrong shape", "version", Fault::Status500, R"({"m_fileslist":{"a":1}})"},
    };
    const std::string served = readFile(StartupServer::environmentFolder() / "version");
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TestFolder rowFolder("-" + std::to_string(++n));
        server->clearFaults();
        server->clearOverrides();
        if (row.served)
            server->overrideResource(row.file, row.served);
        else
            server->injectFault(row.file, row.fault);
        {
            StartupSession run(server, rowFolder.path());
            ASSERT_TRUE(run.pumpUntil([] { return retryShown(); }));
            EXPECT_FALSE(run.has("0000"));
            EXPECT_FALSE(fs::exists(run.streamDir() / "version"));
            // In the manifest rows the build time arrives whole, and still must not be stored
            // without its manifest.
            EXPECT_FALSE(fs::exists(run.streamDir() / "buildtime"));
            // The button asks again from the build time; the fault is still there.
            server->clearRequests();
            tapRetry();
            ASSERT_TRUE(run.pumpUntil([] { return retryShown(); }));
            EXPECT_GE(server->count("/buildtime"), 1u);
        }
        // The server recovers while the retry display is up: the button finishes the start.
        {
            StartupSession run(server, rowFolder.path());
            // The server is repaired only once the display is up, so the press, not a first
            // request that happened to succeed, is what completes the start.
            ASSERT_TRUE(run.pumpUntil([] { return retryShown(); }));
            server->clearFaults();
            server->clearOverrides();
            tapRetry();
            ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
            EXPECT_EQ(run.withId("0000").size(), 1u);
            EXPECT_EQ(readFile(run.streamDir() / "version"), kBom + served);
            // Empties the store, so that the session below starts cold and has to fetch the
            // manifest itself.
            fs::remove_all(run.streamDir());
        }
        if (row.served)
            server->overrideResource(row.file, row.served);
        else
            server->injectFault(row.file, row.fault);
        server->clearFaults();
        server->clearOverrides();
        StartupSession next(server, rowFolder.path());
        ASSERT_TRUE(next.pumpUntil([&] { return next.has("0000"); }));
        EXPECT_EQ(readFile(next.streamDir() / "version"), kBom + served);
    }
}

TEST_F(StartupSessionTest, QuittingDuringAStalledManifestLeavesNothingStored) {
    server->injectFault("/version", Fault::Stall, 1);
    {
        StartupSession run(server, folder.path());
        ASSERT_TRUE(run.pumpUntil([&] { return server->count("/version") == 1; }));
        run.advance(3);
        EXPECT_FALSE(run.has("0000"));
    }
    // Released only after the module is gone; the fault was for one request, so the next start is
    // not stalled.
    server->releaseStalls();
    StartupSession next(server, folder.path());
    // Looked at before any frame of the new session runs, so it shows what the ended run left
    // behind.
    EXPECT_FALSE(fs::exists(next.streamDir() / "version"));
    ASSERT_TRUE(next.pumpUntil([&] { return next.has("0000"); }));
    EXPECT_EQ(readFile(next.streamDir() / "version"), kBom + readFile(StartupServer::environmentFolder() / "version"));
}

// A data folder that cannot be written: the manifest is fetched but cannot be stored, so start-up fails as a failed
// fetch does (the retry display, no 0000) instead of reporting success over nothing stored.
TEST_F(StartupSessionTest, AManifestThatCannotBeStoredFailsStartUp) {
    // /proc is a kernel file system on Linux in which no folder can be made, even by root, whom
    // plain file permissions would not stop. The tweak runs before the module is built.
    StartupSession run(server, folder.path(), [](app::ModuleSettings& s) { s.dataFolder = "/proc/avm-unwritable"; });
    ASSERT_TRUE(run.pumpUntil([] { return retryShown(); }));
    EXPECT_TRUE(log.contains("save version failed!! msg->"));
    run.advance(2);
    EXPECT_FALSE(run.has("0000"));
}

}  // namespace
}  // namespace avm::e2e
