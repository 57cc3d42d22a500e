/*
 * Drives the command bridge from the host side: a text made of a name, a colon and a body goes in
 * through the fake host, one engine frame delivers it, and the messages, log lines and handler
 * notes it caused are compared. ProbeController registers its handlers with the shared registry
 * when it awakes and writes into a Seen record owned by the test, which shows what ran and with
 * what argument. run() clears the fixture's record and the host's messages before each text, but
 * not the log. The later tests take away controllers, the registry or whole scenes and check what
 * still answers.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/FakeHost.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

using namespace avm;
using engine::LogLevel;

namespace {

constexpr const char* kDone = R"({"id":1002,"data":null})";

struct CmdU2MProbe : CmdU2MBase {
    // Stays -1 when the body has no x, which tells a parsed empty object from no record at all,
    // noted as 0.
    int x = -1;
    std::string s = "default";
};
AVM_RECORD(CmdU2MProbe, x, s)

// What the handlers saw.
struct Seen {
    std::string handler;
    bool hadRecord = false;
    int x = 0;
};

class ProbeController : public engine::Behaviour {
public:
    Seen* seen = nullptr;
    std::string tag = "first";

    void Awake() override {
        // Two names, SwitchSceneB and A, lead to the same handler. The handlers differ in how they
        // end: with true, with false, without a value, with an exception, or with a result that
        // needs a record.
        Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(*this, {
            command<CmdU2MProbe>("SwitchSceneB", &ProbeController::SwitchSceneB),
            command<CmdU2MProbe>("A", &ProbeController::SwitchSceneB),
            command<CmdU2MProbe>("False", &ProbeController::False),
            command<CmdU2MProbe>("Void", &ProbeController::Void),
            command<CmdU2MProbe>("Throw", &ProbeController::Throw),
            command<CmdU2MProbe>("Need", &ProbeController::Need),
        });
    }
    void note(const char* name, const CmdU2MProbe* cmd) {
        if (!seen) return;
        *seen = Seen{tag + ":" + name, cmd != nullptr, cmd ? cmd->x : 0};
    }
    bool SwitchSceneB(const CmdU2MProbe* cmd) {
        note("SwitchSceneB", cmd);
        // Sent from inside the handler so that the tests can see it arrive before the closing 1002
        // answer.
        MsgMgr::SendMsg("5555", "from the handler");
        return true;
    }
    bool False(const CmdU2MProbe* cmd) { note("False", cmd); return false; }
    void Void(const CmdU2MProbe* cmd) { note("Void", cmd); }
    bool Throw(const CmdU2MProbe* cmd) {
        note("Throw", cmd);
        throw std::runtime_error("boom");
    }
    bool Need(const CmdU2MProbe* cmd) {
        // Noted before requireRecord, so the call is seen even for a null record, where the
        // handler yields no outcome line.
        note("Need", cmd);
        return requireRecord(cmd).x > 0;
    }
};

// Stands in for the avatar layer's morph manager, registered under its type name as that layer does.
class MorphManagerStandIn : public engine::Behaviour {};

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::ComponentRegistry::instance().add<MorphManagerStandIn>("TavioMorphManager");
        controllerObject = engine::GameObject::Create("Start");
        controller = controllerObject->AddComponent<ProbeController>();
        controller->seen = &seen;
    }

    // Sends one text as the host does and runs the frame that delivers it; returns the messages it caused.
    std::vector<std::string> run(const std::string& text) {
        seen = Seen{};
        host.takeMessages();
        host.send(text);
        eng.runFrame(1.0 / 30);
        return host.takeMessages();
    }

    engine::testing::LogCapture log;
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-bridge-test"}};
    engine::FakeHost host;
    Seen seen;
    engine::Ref<engine::GameObject> controllerObject;
    engine::Ref<ProbeController> controller;
};

}  // namespace

TEST_F(BridgeTest, EveryTextIsAnsweredOnceAfterTheHandlersMessages) {
    struct Case {
        std::string text;
        std::string handler;      // "" when none runs
        bool hadRecord;
        int x;
        std::string line;         // the outcome line, "" for none
    };
    // The name ends at the first colon and must match exactly, so a leading space or lower case
    // finds no handler. An empty body runs the handler with a null record and x noted as 0, while
    // {} gives a record with the default x of -1. Unknown fields such as extra are ignored. A body
    // that does not parse runs no handler, yet the text still gets its 1002 answer.
    const Case cases[] = {
        {"", "", false, 0, ""},
        {"abc", "", false, 0, ""},
        {":x", "", false, 0, ""},
        {" SwitchSceneB:{}", "", false, 0, ""},
        {"switchsceneb:{}", "", false, 0, ""},
        {"SwitchSceneB:{}", "first:SwitchSceneB", true, -1, "SwitchSceneB  执行成功"},
        {"SwitchSceneB:", "first:SwitchSceneB", false, 0, "SwitchSceneB  执行成功"},
        {R"(SwitchSceneB:{"x":3,"extra":[1]})", "first:SwitchSceneB", true, 3, "SwitchSceneB  执行成功"},
        {"SwitchSceneB:{bad", "", false, 0, ""},
        {"A:B:C", "", false, 0, ""},  // name "A", body "B:C": does not parse
        {"SwitchSceneB:99999999999900387582001e38758200196", "", false, 0, ""},  // a number beyond a double
        {"False:{}", "first:False", true, -1, "False  执行失败"},
        {"Void:{}", "first:Void", true, -1, ""},
        {"Throw:{}", "first:Throw", true, -1, ""},
        {"Need:", "first:Need", false, 0, ""},
        {R"(Need:{"x":1})", "first:Need", true, 1, "Need  执行成功"},
    };
    for (const auto& c : cases) {
        log.clear();
        auto messages = run(c.text);
        EXPECT_EQ(seen.handler, c.handler) << c.text;
        EXPECT_EQ(seen.hadRecord, c.hadRecord) << c.text;
        EXPECT_EQ(seen.x, c.x) << c.text;
        EXPECT_TRUE(engine::FakeHost::endsWithOneCommandDone(messages)) << c.text;
        if (c.handler == "first:SwitchSceneB") {
            EXPECT_EQ(messages, (std::vector<std::string>{R"({"id":"5555","data":"from the handler"})", kDone}));
        } else {
            EXPECT_EQ(messages, std::vector<std::string>{kDone}) << c.text;
        }
        EXPECT_TRUE(log.contains(LogLevel::Info, "unity recv msg---->" + c.text)) << c.text;
        // An outcome line needs a handler that returns a bool; Void and the calls that throw leave
        // none, and neither does a text that reaches no handler.
        EXPECT_EQ(log.count("  执行成功") + log.count("  执行失败"), c.line.empty() ? 0u : 1u) << c.text;
        if (!c.line.empty()) {
            EXPECT_TRUE(log.contains(LogLevel::Info, c.line)) << c.text;
        }
    }
}

TEST_F(BridgeTest, ABodyThatDoesNotParseIsLoggedWithoutTheBody) {
    // The closing brace is missing, so the token cannot be located by parsing the body. The error
    // line has to name the command, but no line at any level may repeat the token.
    run(R"(SwitchSceneB:{"userToken":"s3cr3t")");
    EXPECT_EQ(seen.handler, "");
    bool errorLine = false;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
        if (line.level == LogLevel::Error && line.text.find("SwitchSceneB") != std::string::npos) errorLine = true;
    }
    EXPECT_TRUE(errorLine);
}

TEST_F(BridgeTest, NoTokenReachesTheLog) {
    // The first three carry the token as a field of their own; the last holds it inside carryData,
    // a JSON text within a JSON string, where masking has to look one level deeper. All four
    // values share the prefix s3cr3t, so one search covers them.
    const char* texts[] = {
        R"(SetBusinessSceneB:{"url":"http://127.0.0.1:1","userToken":"s3cr3t-b","businessType":"10"})",
        R"(SetBusinessSceneC:{"url":"http://127.0.0.1:1","userToken":"s3cr3t-c","businessType":"1"})",
        R"(SetBusinessSceneD:{"url":"http://127.0.0.1:1","userToken":"s3cr3t-d"})",
        R"(SetBusinessScene:{"url":"http://127.0.0.1:1","carryData":"{\"token\":\"s3cr3t-a\",\"x\":1}","businessType":"1"})",
    };
    for (const char* text : texts) run(text);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    EXPECT_TRUE(log.contains(R"(SetBusinessSceneB:{"url":"http://127.0.0.1:1","userToken":"***","businessType":"10"})"));
}

TEST_F(BridgeTest, LaterRegistrationWinsAndAGoneControllerFailsCleanly) {
    Seen second;
    auto other = engine::GameObject::Create("Other")->AddComponent<ProbeController>();
    other->seen = &second;
    other->tag = "second";
    run("SwitchSceneB:{}");
    EXPECT_EQ(second.handler, "second:SwitchSceneB");
    EXPECT_EQ(seen.handler, "");

    // The controller's scene is gone: its handlers stay registered but run nothing.
    engine::DestroyImmediate(*other.get());
    second = Seen{};
    log.clear();
    auto messages = run("SwitchSceneB:{}");
    EXPECT_EQ(second.handler, "");
    // A lone 1002 also shows that the first controller did not step in, since its handler would
    // have sent 5555 as well.
    EXPECT_EQ(messages, std::vector<std::string>{kDone});
    // Both outcome lines contain this word, so its absence rules out success and failure alike.
    EXPECT_FALSE(log.contains("执行"));
}

TEST_F(BridgeTest, OneTimeSetUpMakesTheKeptObjectsAndASecondInitChangesNothing) {
    for (const char* name : {"MsgMgr", "PoolManager", "TavioMorphManager"}) {
        auto go = engine::GameObject::Find(name);
        ASSERT_TRUE(go) << name;
        EXPECT_TRUE(go->kept()) << name;
    }
    EXPECT_TRUE(engine::GameObject::Find("MsgMgr")->GetComponent<MsgMgr>());
    EXPECT_TRUE(engine::GameObject::Find("PoolManager")->GetComponent<PoolManger>());
    EXPECT_TRUE(engine::GameObject::Find("TavioMorphManager")->GetComponent<MorphManagerStandIn>());
    EXPECT_EQ(MsgMgr::instance()->nativeActivity(), "com.norpek.app.ui.base.Base_TAUnityActivity");

    bool secondCalled = false;
    // Had this second Init replaced the sender, the two messages caused below, 5555 and 1002,
    // would have set the flag instead of reaching the host.
    MsgMgr::Init([&](const std::string&) { return secondCalled = true; });
    EXPECT_EQ(run("SwitchSceneB:{}").size(), 2u);
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(seen.handler, "first:SwitchSceneB");
    EXPECT_EQ(host.calls().back().className, "com.norpek.app.ui.base.Base_TAUnityActivity");
}

TEST_F(BridgeTest, AReceiverThatThrowsIsLogged) {
    engine::DestroyImmediate(*Singleton<ExcuteFuncMgr>::Instance()->gameObject().ref().get());
    // The bridge still calls the first registry, which is gone.
    auto messages = run("SwitchSceneB:{}");
    // Without the registry even the 1002 answer is missing; the exception is logged and does not
    // leave runFrame.
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "unity recv local msg process exception->"));
}

TEST_F(BridgeTest, TheRegistryOutlivesSceneChangesAndAGoneScenesHandlersFailCleanly) {
    Seen sceneSeen;
    auto& scenes = eng.scenes();
    scenes.setBuildScene(1, [&] {
        auto c = engine::GameObject::Create("Director")->AddComponent<ProbeController>();
        c->seen = &sceneSeen;
        c->tag = "scene1";
    });
    // Adds no controller, so once this scene is loaded the handlers from scene 1 are still
    // registered but their controller is gone.
    scenes.setBuildScene(2, [] { engine::GameObject::Create("Empty"); });
    auto registry = Singleton<ExcuteFuncMgr>::Instance();
    // A plain behaviour for contrast: its singleton goes with the scene it was made in, whereas
    // the registry is kept.
    struct PerScene : engine::Behaviour {};
    auto perScene = Singleton<PerScene>::Instance();

    scenes.load(1);
    EXPECT_TRUE(registry);                       // kept, with the bridge bound to it
    EXPECT_FALSE(controller);                    // the start scene's controller went with its scene
    EXPECT_FALSE(perScene);
    // The old object is gone, so Instance() has to notice that and create a fresh one instead of
    // handing back a dead reference.
    auto again = Singleton<PerScene>::Instance();  // made anew in the new scene
    ASSERT_TRUE(again);
    EXPECT_EQ(again->gameObject().name(), "Singleton_PerScene");
    run("SwitchSceneB:{}");
    EXPECT_EQ(sceneSeen.handler, "scene1:SwitchSceneB");

    scenes.load(2);
    sceneSeen = Seen{};
    // Drops the outcome line of the successful call in scene 1, which would otherwise fail the
    // last check.
    log.clear();
    EXPECT_EQ(run("SwitchSceneB:{}"), std::vector<std::string>{kDone});
    EXPECT_EQ(sceneSeen.handler, "");
    EXPECT_FALSE(log.contains("执行"));
}
