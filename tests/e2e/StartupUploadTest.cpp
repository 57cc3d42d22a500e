// The object-store road end to end: the configuration and the temporary credentials from the sample web API,
// then a signed put of a local file that the sample store verifies.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/objstore/HttpObjectStoreClient.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/Config.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"
#include "foundation/web/WebRecords.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

// An empty component: a coroutine needs a live behaviour to start on, and configureStore uses this
// one for its two web requests.
struct RoutineHost : engine::Behaviour {};

// The loopback store speaks plain HTTP; a test may shorten the client's time limits.
class PlainHttpStore {
public:
    // installFactory hands back the factory it replaces, which goes into previous_. From then on a
    // client is built by the lambda here, so this object must exist before
    // PutObjectSample::CreateOssClient is called.
    explicit PlainHttpStore(std::optional<engine::WebTimeouts> limits = std::nullopt)
        : previous_(engine::ObjectStoreClient::installFactory(
              [limits](const std::string& endpoint, const engine::ObjectStoreCredentials& credentials) {
                  engine::HttpObjectStoreClient::Settings settings;
                  settings.useTls = false;
                  // Without limits the Settings keep their own default timeouts.
                  if (limits) settings.timeouts = *limits;
                  return std::make_unique<engine::HttpObjectStoreClient>(endpoint, credentials, settings);
              })) {}
    // Puts the earlier factory back and drops the shared client, which would otherwise carry one
    // test's settings and credentials into the next.
    ~PlainHttpStore() {
        engine::ObjectStoreClient::installFactory(previous_);
        PutObjectSample::client.reset();
    }

private:
    engine::ObjectStoreClient::Factory previous_;
};

// The object-store configuration and temporary credentials from the sample web API, as an export gets them.
nlohmann::json configureStore(StartupServer& server, StartupSession& run) {
    auto table = Singleton<GlobalIP>::Instance();
    // The table must point at the sample server before its addresses are used for the requests
    // below.
    table->SetDynamicService(server->baseUrl());
    auto host = engine::GameObject::Create("Uploader")->AddComponent<RoutineHost>();
    bool configured = false;
    host->StartCoroutine(CallServer::NotTokenWebRequestInt(table->getOssConfig, std::string(), [&](const std::string& reply) {
        auto config = JsonTool::Deserialize<GetOssConfigMsg>(reply);
        // Bucket and endpoint are handed over here; the first test checks the put address that
        // results in Config::PutUrl.
        PutObjectSample::InitOss(config->data.bucketName, config->data.endpoint);
        configured = true;
    }));
    // Starts as JSON null, which marks "no reply yet" for the pump below. It is still null when
    // the request is refused, so callers assert on that before they read any field.
    nlohmann::json credentials;
    host->StartCoroutine(CallServer::TokenPostWebDataRequestSupportFailure(
        table->getUploadAccessKeyForMobile, "", [&](const std::string& reply) { credentials = nlohmann::json::parse(reply); },
        [] { ADD_FAILURE() << "credentials refused"; }));
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(run.pumpUntil([&] { return configured && !credentials.is_null(); }));
    return credentials;
}

// Runs one good put and two refused ones through the same path: fill Config, build a client, put
// the file. The log capture is created first so that it also covers the session's start.
TEST(StartupUploadTest, APutWithTheServedCredentialsIsVerifiedAndAWrongOneFailsAsText) {
    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;
    PlainHttpStore plain;
    StartupSession run(server, folder.path());
    const nlohmann::json credentials = configureStore(server, run);
    ASSERT_FALSE(credentials.is_null());
    // The address says https although the client speaks plain HTTP: useTls is a setting of the
    // client, not something read from this text.
    EXPECT_EQ(Config::PutUrl, "https://sample-bucket.localhost:" + std::to_string(server->port()));

    const auto file = folder.path() / "export.mp4";
    std::ofstream(file, std::ios::binary) << std::string(100000, 'v');
    // The factory receives the credentials when a client is built, so Config is filled before
    // CreateOssClient, and the loop below builds a new client after each change.
    Config::AccessKeyId = credentials["data"]["accessKeyId"].get<std::string>();
    Config::AccessKeySecret = credentials["data"]["accessKeySecret"].get<std::string>();
    Config::SecurityToken = credentials["data"]["securityToken"].get<std::string>();
    PutObjectSample::CreateOssClient();
    const std::string key = "videos/20240129/7_1706500000.mp4";
    const std::string id = PutObjectSample::PutObject(key, file.string());
    // PutObject reports both outcomes as a string, an id or a text that begins with 上传失败 ("upload
    // failed"). A non-empty result alone therefore proves nothing, and the prefix is checked too.
    EXPECT_FALSE(id.empty());
    EXPECT_FALSE(id.starts_with("上传失败")) << id;
    EXPECT_EQ(server->storedObject(key), std::string(100000, 'v'));

    // A wrong secret or a missing security token is refused by the store.
    for (auto spoil : {+[] { Config::AccessKeySecret = "wrong"; }, +[] { Config::SecurityToken.clear(); }}) {
        // Both values are restored first so that each round has exactly one thing wrong: the
        // second round has the right secret again and lacks only the token.
        Config::AccessKeySecret = credentials["data"]["accessKeySecret"].get<std::string>();
        Config::SecurityToken = credentials["data"]["securityToken"].get<std::string>();
        // The unary plus turns the two lambdas, which have different types, into plain function
        // pointers of one type, as the braced list needs.
        spoil();
        PutObjectSample::CreateOssClient();
        const std::string failed = PutObjectSample::PutObject("videos/20240129/other.mp4", file.string());
        EXPECT_TRUE(failed.starts_with("上传失败\n")) << failed;
    }
    // Both rounds used this key, so one look covers them.
    EXPECT_FALSE(server->storedObject("videos/20240129/other.mp4"));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(std::string(avm::tools::SampleServer::kAccessKeySecret)), std::string::npos);
    // These fields are shared by the whole program and outlive the test, so they are emptied for
    // the tests that follow.
    Config::AccessKeyId.clear();
    Config::AccessKeySecret.clear();
    Config::SecurityToken.clear();
}

TEST(StartupUploadTest, AFailingOrStalledStoreEndsThePutAsFailureTextAndStoresNothing) {
    engine::testing::LogCapture log;
    TestFolder folder;
    StartupServer server;
    // One-second limits let the stalled put end well inside the ten seconds allowed below.
    PlainHttpStore plain(engine::WebTimeouts{std::chrono::seconds(1), 1024, std::chrono::seconds(1)});
    StartupSession run(server, folder.path());
    const nlohmann::json credentials = configureStore(server, run);
    ASSERT_FALSE(credentials.is_null());
    const auto file = folder.path() / "export.mp4";
    std::ofstream(file, std::ios::binary) << "tiny";  // keeps the measured speed low from the start
    Config::AccessKeyId = credentials["data"]["accessKeyId"].get<std::string>();
    Config::AccessKeySecret = credentials["data"]["accessKeySecret"].get<std::string>();
    Config::SecurityToken = credentials["data"]["securityToken"].get<std::string>();
    PutObjectSample::CreateOssClient();
    // Pairs an object key with the fault the server shows for it.
    struct Row {
        const char* key;
        avm::tools::Fault fault;
    };
    const Row rows[] = {{"videos/20240129/failing.mp4", avm::tools::Fault::Status500},
                        {"videos/20240129/stalled.mp4", avm::tools::Fault::Stall}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        server->injectFault(row.key, row.fault, 1);
        // Cleared for each row, so the error line looked for below must come from this put and not
        // from the row before.
        log.clear();
        const auto started = std::chrono::steady_clock::now();
        const std::string result = PutObjectSample::PutObject(row.key, file.string());
        // Ten seconds is a wide bound over the one-second limits: it catches a put that hangs, not
        // one that is a little slow.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "the put gives up";
        EXPECT_TRUE(result.starts_with("上传失败\n")) << result;
        EXPECT_TRUE(log.contains("Failed with error info: "));
        EXPECT_FALSE(server->storedObject(row.key));
    }
    // Lets go of the request held by the stalled row before the store is used again.
    server->releaseStalls();
    // The store recovers: the same client puts the file.
    const std::string id = PutObjectSample::PutObject("videos/20240129/later.mp4", file.string());
    EXPECT_FALSE(id.starts_with("上传失败")) << id;
    EXPECT_TRUE(server->storedObject("videos/20240129/later.mp4"));
    Config::AccessKeyId.clear();
    Config::AccessKeySecret.clear();
    Config::SecurityToken.clear();
}

// Starts two sessions one after the other, first with the settings untouched and then with both
// long-term keys filled in.
TEST(StartupUploadTest, TheLongTermKeysAreSettingsThatStartEmptyAndNeverReachTheLog) {
    engine::testing::LogCapture log;
    StartupServer server;
    PlainHttpStore plain;
    {
        // The inner scope ends the first session and its folder before the second session starts.
        TestFolder folder("-unset");
        StartupSession run(server, folder.path());
        EXPECT_EQ(Config::AccessKeyId, "");
        EXPECT_EQ(Config::AccessKeySecret, "");
    }
    const std::string id = "LTAIlongtermkeyid0000000";
    const std::string secret = "long-term-secret-of-the-setting";
    TestFolder folder("-set");
    // The callback edits the module settings while the session is being built; the two checks
    // below find the values in Config without pumping a frame.
    StartupSession run(server, folder.path(), [&](avm::app::ModuleSettings& s) {
        s.ossAccessKeyId = id;
        s.ossAccessKeySecret = secret;
    });
    EXPECT_EQ(Config::AccessKeyId, id);
    EXPECT_EQ(Config::AccessKeySecret, secret);
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));
    // Only the arrival of the credentials is checked. They are not copied into Config, so the put
    // below goes out with the long-term pair and no security token.
    ASSERT_FALSE(configureStore(server, run).is_null());
    // Without the temporary credentials the store refuses the put.
    PutObjectSample::CreateOssClient();
    const auto file = folder.path() / "export.mp4";
    std::ofstream(file, std::ios::binary) << "mp4";
    const std::string result = PutObjectSample::PutObject("videos/20240129/keys.mp4", file.string());
    EXPECT_TRUE(result.starts_with("上传失败\n")) << result;
    // The secret is searched for in the log and in the session's messages, after a refused put has
    // had its chance to report details.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    for (const auto& message : run.messages()) EXPECT_EQ(message.find(secret), std::string::npos) << message;
    // SecurityToken needs no clearing here, as this test does not set it.
    Config::AccessKeyId.clear();
    Config::AccessKeySecret.clear();
}

}  // namespace
}  // namespace avm::e2e
