// The start controller against the in-memory transport: the start-up trace and its timing, the environment
// request and its retry display, and scene switching by host command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/FakeHost.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/web/FakeTransport.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/startup/AsyncLoadScene.h"
#include "foundation/startup/SceneStub.h"
#include "foundation/startup/StartRetryPanel.h"
#include "foundation/startup/StartupScenes.h"
#include "foundation/startup/StartupSettings.h"

namespace avm {
namespace {

using engine::FakeTransport;

const std::string kEnvUrl = "http://api.test/open/V1.9.2/commonConfig/findUnityEnv?env=test";
const std::string kEnvReply = R"({"code":"200","message":"ok","data":"Android/Android_t/Android/"})";

// Loads the start scene against canned replies and reads the outcome from the messages the fake
// host received, from the pool and from the scene objects. The constructor body may use transport,
// although it is declared at the bottom, because members are initialised before that body runs;
// scope has to stay below transport, which its initialiser reads.
class AsyncLoadSceneTest : public engine::testing::EngineTest {
protected:
    AsyncLoadSceneTest() {
        registerStartupComponents();
        installBuildScenes(engine().scenes());
        // The working scenes' real controllers live above this library: stand-ins take their place.
        for (int index = 1; index <= 4; ++index)
            engine().scenes().setBuildScene(index, [index] {
                // The object is inactive while the component is added and its index set, so
                // nothing that runs on activation sees an unset sceneIndex. index is captured by
                // value because the loop variable is gone by the time a scene loads.
                auto controller = engine::GameObject::Create("SceneController");
                controller->SetActive(false);
                controller->AddComponent<SceneStub>()->sceneIndex = index;
                controller->SetActive(true);
            });
        engine().service<StartupSettings>().serverAddress = "http://api.test";
        // The resource server never answers: the tests say when the pool's manifest is ready.
        transport->route("http://127.0.0.1:8750/res/*", FakeTransport::Reply::ok("").held());
    }

    void start() {
        engine().scenes().load(0);
        runFrames(1);
    }
    std::vector<std::string> traces() {
        std::vector<std::string> out;
        for (const auto& m : host.messagesWithId("9998")) out.push_back(m["data"].get<std::string>());
        return out;
    }
    size_t readyCount() { return host.messagesWithId("0000").size(); }
    PoolManger& pool() { return *Singleton<PoolManger>::Instance(); }
    bool environmentArrived() { return pool().EnvPath == "Android/Android_t/Android/"; }
    engine::Ref<engine::GameObject> panel() { return engine::GameObject::Find("StartCanvas/RetryPanel"); }

    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{transport};
    engine::FakeHost host;
};

TEST_F(AsyncLoadSceneTest, ReportsBothStepsAndReadinessOnceTheManifestIsReady) {
    transport->route(kEnvUrl, FakeTransport::Reply::ok(kEnvReply));
    start();
    ASSERT_EQ(traces().size(), 1u);
    const std::string first = traces()[0];
    EXPECT_TRUE(first.ends_with("------1 - unity启动     同步version文件")) << first;
    // The sample date only supplies a length: a time stamp of 24 characters, six dashes, then the
    // step text, with nothing in between.
    EXPECT_EQ(first.size(), std::string("2024/01/29 08:05:03.1234").size() + 6 + std::string(AsyncLoadScene::kStep1).size());
    EXPECT_TRUE(engine::GameObject::Find("StartCanvas/LoadScene/EnvText")->activeSelf());

    ASSERT_TRUE(runUntil([&] { return environmentArrived(); }, 30));
    const double replyAt = engine::Time::timeAsDouble();
    pool().m_bManifest = true;
    ASSERT_TRUE(runUntil([&] { return readyCount() == 1; }, 300));
    // The first check comes a second after the reply.
    EXPECT_NEAR(engine::Time::timeAsDouble() - replyAt, 1.0, 0.07);
    // The time stamp cannot be predicted, so the trace's own text up to and including the six
    // dashes is reused, and only what follows is really compared.
    EXPECT_EQ(traces().back(), traces().back().substr(0, traces().back().find("------") + 6) +
                                   "2 - version文件同步完成\t准备切换场景");
    EXPECT_EQ(host.messages().back(), R"({"id":"0000","code":null,"data":"可以切换场景"})");

    const auto envRequest = transport->requests().at(0);
    EXPECT_EQ(envRequest.url, kEnvUrl);
    EXPECT_FALSE(engine::findHeader(envRequest.headers, "kp-token"));
    // Twelve seconds cover more than two further five-second checks, so a check loop still running
    // would report readiness again.
    advance(12);
    EXPECT_EQ(readyCount(), 1u);
    EXPECT_EQ(traces().size(), 2u);
}

TEST_F(AsyncLoadSceneTest, ALateManifestIsSeenAtTheNextFiveSecondCheck) {
    transport->route(kEnvUrl, FakeTransport::Reply::ok(kEnvReply));
    start();
    ASSERT_TRUE(runUntil([&] { return environmentArrived(); }, 30));
    const double replyAt = engine::Time::timeAsDouble();
    advance(2.5);
    pool().m_bManifest = true;
    ASSERT_TRUE(runUntil([&] { return readyCount() == 1; }, 300));
    // Checks fall 1 s after the reply and then every 5 s. The manifest is set at 2.5 s, after the
    // first check, so the one at 6 s is the first to see it.
    EXPECT_NEAR(engine::Time::timeAsDouble() - replyAt, 6.0, 0.07);
}

TEST_F(AsyncLoadSceneTest, AFailedOrUnreadableEnvironmentOffersRetryUntilItSucceeds) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        std::string logLine;
    };
    const std::string requestFailed = "网络请求异常：NotTokenWebRequestInt(string id),Get参数:" + kEnvUrl;
    // The cases fail at different stages: the request itself, the parsing, the shape of the JSON,
    // or an empty data value. The deep case nests 200000 arrays, which has to end as an ordinary
    // unreadable reply and not exhaust the stack.
    const std::vector<Case> cases = {
        {"HTTP 500", FakeTransport::Reply::withStatus(500, "down"), requestFailed},
        {"network error", FakeTransport::Reply::failing(FakeTransport::Fault::NetworkError), requestFailed},
        {"not JSON", FakeTransport::Reply::ok("<html>"), "FindUnityEnv reply unreadable"},
        {"not an object", FakeTransport::Reply::ok("[1,2]"), "FindUnityEnv reply unreadable"},
        {"nested far too deep", FakeTransport::Reply::ok(std::string(200000, '[') + std::string(200000, ']')),
         "FindUnityEnv reply unreadable"},
        {"no environment", FakeTransport::Reply::ok(R"({"code":"500","message":"x","data":""})"),
         "FindUnityEnv reply without an environment"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each round, because three cases expect the same log line and an old one would
        // satisfy the check.
        log.clear();
        transport->route(kEnvUrl, c.reply);
        // Only the first round loads the scene. Later rounds stay in scene 0 and ask again by
        // pressing the button, so state left over from earlier failures is exercised as well.
        if (engine().scenes().activeIndex() != 0) start();
        else {
            // The same controller asks again through the retry button of the previous round.
            auto button = panel()->transform().GetChild(2).gameObject().GetComponent<engine::Button>();
            ASSERT_TRUE(button->Press());
        }
        // A press hides the panel, so in later rounds this wait is met only when the new failure
        // shows it again.
        ASSERT_TRUE(runUntil([&] { return panel()->activeSelf(); }, 30));
        EXPECT_EQ(panel()->transform().GetChild(1).gameObject().GetComponent<engine::Text>()->text(),
                  "网络出现了问题,重新尝试一下吧~");
        EXPECT_TRUE(panel()->transform().GetChild(2).gameObject().activeSelf());
        EXPECT_TRUE(log.contains(c.logLine));
        advance(6);
        EXPECT_EQ(readyCount(), 0u);
        EXPECT_EQ(pool().EnvPath, "Android/Android_2024_1_29/Android/") << "the pool is not set up";
    }

    transport->route(kEnvUrl, FakeTransport::Reply::ok(kEnvReply));
    auto button = panel()->transform().GetChild(2).gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(button->Press());
    EXPECT_FALSE(panel()->activeSelf());
    ASSERT_TRUE(runUntil([&] { return environmentArrived(); }, 30));
    pool().m_bManifest = true;
    ASSERT_TRUE(runUntil([&] { return readyCount() == 1; }, 300));
    advance(11);
    EXPECT_EQ(readyCount(), 1u);
    // The environment was asked for seven times, six failures and one success, but the first step
    // is traced only once.
    EXPECT_EQ(traces().size(), 2u);
    EXPECT_EQ(button->onClick.GetListenerCount(), 0u);
}

TEST_F(AsyncLoadSceneTest, TheEnvironmentLabelShowsOnlyForTheTestEnvironment) {
    engine().service<StartupSettings>().environment = "prod";
    transport->route("http://api.test/*", FakeTransport::Reply::ok(kEnvReply));
    start();
    EXPECT_FALSE(engine::GameObject::Find("StartCanvas/LoadScene/EnvText")->activeSelf());
    runFrames(3);
    EXPECT_EQ(transport->requests().at(0).url, "http://api.test/open/V1.9.2/commonConfig/findUnityEnv?env=prod");
}

// Unescaped, & would begin a second parameter, # would end the query, + could be read as a space
// and % would look like the start of an escape. They have to arrive as %26, %23, %2B and %25.
TEST_F(AsyncLoadSceneTest, TheEnvironmentNameIsOneQueryValueWhateverItHolds) {
    engine().service<StartupSettings>().environment = "a&b#c+d%e";
    transport->route("http://api.test/*", FakeTransport::Reply::ok(kEnvReply));
    start();
    runFrames(3);
    EXPECT_EQ(transport->requests().at(0).url,
              "http://api.test/open/V1.9.2/commonConfig/findUnityEnv?env=a%26b%23c%2Bd%25e");
}

TEST_F(AsyncLoadSceneTest, SwitchCommandsLoadTheirSceneAndRefuseTheSceneShown) {
    transport->route(kEnvUrl, FakeTransport::Reply::ok(kEnvReply));
    start();
    ASSERT_TRUE(runUntil([&] { return environmentArrived(); }, 30));
    pool().m_bManifest = true;
    ASSERT_TRUE(runUntil([&] { return readyCount() == 1; }, 300));
    struct Case {
        const char* command;
        int index;
        const char* loaded;  // the scene's loaded message, none when refused
    };
    // The order matters, as each case starts from the scene the previous one left: the second
    // SwitchSceneB finds scene 2 already shown and is refused, while SwitchSceneA then loads scene
    // 1.
    const Case cases[] = {
        {"SwitchSceneB", 2, "1001"}, {"SwitchSceneB", 2, nullptr}, {"SwitchSceneA", 1, "1000"},
        {"SwitchSceneC", 3, "1004"}, {"SwitchSceneD", 4, "1005"}, {"SwitchSceneD", 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        host.takeMessages();
        log.clear();
        host.command(c.command, "{}");
        runFrames(1);
        auto now = host.takeMessages();
        // The 1002 answer comes within one frame and looks the same whether the command is
        // accepted or refused; the log and the later loaded message tell the two apart.
        ASSERT_EQ(now, std::vector<std::string>{R"({"id":1002,"data":null})"});
        EXPECT_TRUE(log.contains(std::string(c.command) + (c.loaded ? "  执行成功" : "  执行失败")));
        if (c.loaded) {
            ASSERT_TRUE(runUntil([&] { return engine().scenes().activeIndex() == c.index; }, 30));
            runFrames(1);
            auto loaded = host.takeMessages();
            ASSERT_EQ(loaded.size(), 1u);
            // The raw string needs the delimiter x because its text contains a closing parenthesis
            // followed by a quote, which would end a plain raw string right after MsgMgr. For
            // scene 2 the id is "1001".
            EXPECT_EQ(loaded[0], std::string(R"({"id":")") + c.loaded + R"x(","code":"200","data":"引擎初始化完成(MsgMgr)"})x");
        } else {
            runFrames(10);
            EXPECT_TRUE(host.takeMessages().empty());
        }
        auto controller = engine::FindObjectsOfType<AsyncLoadScene>();
        // The controller survives the scene changes as a single object, and its SceneNumber stays
        // at the scene shown when a command is refused.
        ASSERT_EQ(controller.size(), 1u);
        EXPECT_EQ(controller[0]->SceneNumber, c.index);
    }
    host.command("NotifyVersionSyncCompleted", "");
    runFrames(1);
    EXPECT_TRUE(log.contains("NotifyVersionSyncCompleted  执行成功"));
}

}  // namespace
}  // namespace avm
