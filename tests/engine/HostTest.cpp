/*
 * Exercises the message path between the engine and its host in both directions. A FakeHost sends
 * text to an object and method by name; delivery happens inside Engine::runFrame, where Receiver
 * stores the text and answers through HostBridge::callStatic, which the FakeHost records.
 * HostBridge is a process-wide instance, so its port follows the lifetime of the FakeHost in each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/FakeHost.h"
#include "engine/host/HostBridge.h"
#include "engine/testing/LogCapture.h"

using namespace engine;

namespace {

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void Awake() override {
        // Messages find their target by the exposed name, so without this registration the text
        // would end in the same warning as NoSuchMethod below. The reply goes out during delivery,
        // inside the running frame.
        expose("OnReceivedMsg", [this](const std::string& text) {
            got.push_back(text);
            HostBridge::instance().callStatic("host.Activity", "OnReceivedMsg", {R"({"id":"9010","data":"x"})"});
        });
    }
};

class HostTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is built first and destroyed last, covering the
    // engine's whole lifetime.
    engine::testing::LogCapture log;
    Engine eng{EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-host-test"}};
};

}  // namespace

TEST_F(HostTest, MessagesToNamedObjectsArriveInTheNextFrame) {
    FakeHost host;
    auto receiver = GameObject::Create("MsgMgr")->AddComponent<Receiver>();
    std::vector<std::string> answered;
    host.onMessage("9010", [&](const nlohmann::json& m) { answered.push_back(m["data"]); });

    host.command("A", "{}");
    host.send("B:x");
    EXPECT_TRUE(receiver->got.empty());  // queued until the frame drains its queue
    eng.runFrame(1.0 / 30);
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"A:{}", "B:x"}));
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].className, "host.Activity");
    // Equal frame numbers show that one runFrame delivered both queued messages, not one per
    // frame.
    EXPECT_EQ(host.calls()[0].frame, host.calls()[1].frame);
    EXPECT_EQ(answered, (std::vector<std::string>{"x", "x"}));

    // Unknown objects and methods are logged, not fatal.
    HostBridge::instance().sendMessage("Nobody", "OnReceivedMsg", "t");
    HostBridge::instance().sendMessage("MsgMgr", "NoSuchMethod", "t");
    eng.runFrame(1.0 / 30);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Nobody"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "NoSuchMethod"));
    EXPECT_EQ(receiver->got.size(), 2u);
}

TEST_F(HostTest, FakeHostReadsMessagesAsTheHostDoes) {
    FakeHost host;
    auto& bridge = HostBridge::instance();
    bridge.callStatic("c", "OnReceivedMsg", {R"({"id":"9020","data":"{\"tips_title\":\"t\"}"})"});
    bridge.callStatic("c", "ShowMessageBox", {"a", 1});
    bridge.callStatic("c", "OnReceivedMsg", {R"({"id":1002,"data":null})"});
    // Three static calls were made, but ShowMessageBox does not count as a message.
    EXPECT_EQ(host.messages().size(), 2u);
    EXPECT_EQ(FakeHost::dataJson(host.messagesWithId("9020").at(0))["tips_title"], "t");
    // The id was sent as the number 1002 and is still found by its text form.
    EXPECT_EQ(host.messagesWithId("1002").size(), 1u);
    EXPECT_TRUE(FakeHost::endsWithOneCommandDone(host.takeMessages()));
    EXPECT_TRUE(host.takeMessages().empty());

    using M = std::vector<std::string>;
    const std::string done = R"({"id":1002,"data":null})";
    EXPECT_FALSE(FakeHost::endsWithOneCommandDone(M{}));
    // A command counts as done when exactly one done message exists and it comes last; earlier
    // entries may be other text, even text that is not JSON.
    EXPECT_FALSE(FakeHost::endsWithOneCommandDone(M{done, done}));
    EXPECT_FALSE(FakeHost::endsWithOneCommandDone(M{done, "x"}));
    EXPECT_TRUE(FakeHost::endsWithOneCommandDone(M{"x", done}));
}

TEST_F(HostTest, WithoutAPortCallsAreDropped) {
    { FakeHost gone; }
    EXPECT_EQ(HostBridge::instance().port(), nullptr);
    HostBridge::instance().callStatic("c", "OnReceivedMsg", {"m"});  // nothing to observe, nothing breaks
}
