/*
 * Sends messages through the bridge to a fake host and compares the resulting JSON character by
 * character, including field order and nested escaping. The engine runs on a simulated clock, so
 * the time stamp in a message is fixed. Two further cases cover a bridge object that has been
 * destroyed and a registry that was never set up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/FakeHost.h"
#include "engine/testing/LogCapture.h"
#include "engine/text/DateFormat.h"
#include "engine/time/WallClock.h"
#include "foundation/bridge/MsgMgr.h"

using namespace avm;

namespace {

struct ClickEvent {
    std::string actionId;
    int index = 0;
};
AVM_RECORD(ClickEvent, actionId, index)

class MessagesTest : public ::testing::Test {
protected:
    // The offset of 480 minutes is UTC+8. The fraction 1234999 is chosen to show that the printed
    // ".1234" is cut off, as rounding would give ".1235". Init comes last and creates the bridge
    // object that a later test looks up as "MsgMgr".
    MessagesTest() {
        auto clock = std::make_unique<engine::SimWallClock>(eng.clock());
        clock->setUtcOffsetMinutes(480);
        clock->setLocal(engine::DateTime::fromLocal(2024, 1, 29, 8, 5, 3, 1234999, 480));
        eng.setWallClock(std::move(clock));
        MsgMgr::Init([](const std::string&) { return true; });
    }
    engine::testing::LogCapture log;
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-msg-test"}};
    engine::FakeHost host;
};

}  // namespace

// Twelve calls give eleven messages, because the warning passed to UnityError is not sent. Event
// data is JSON text inside JSON text, so its quotes are escaped twice, whereas the error's data is
// a plain nested object.
TEST_F(MessagesTest, FixedMessagesByteForByte) {
    Android_Tips tips{"提示", "道具已下架", "", "", "", "知道了", "", "", ""};
    MsgMgr::StartAccomplish();
    MsgMgr::LoadDoneWithMono();
    MsgMgr::LoadDoneWithMonoB();
    MsgMgr::LoadDoneWithMonoC();
    MsgMgr::LoadDoneWithMonoD();
    MsgMgr::RecordUnityStart("1 - unity启动     同步version文件");
    MsgMgr::Statistics("unity_tab_action");
    MsgMgr::Statistics("unity_click_action", ClickEvent{"12", 3});
    MsgMgr::SendMsg("9020", tips);
    MsgMgr::SendMsg("1102", "x");
    MsgMgr::UnityError("bad", "at X", engine::LogLevel::Error);
    MsgMgr::UnityError("note", "at Y", engine::LogLevel::Warning);
    EXPECT_EQ(host.messages(), (std::vector<std::string>{
        R"x({"id":"0000","code":null,"data":"可以切换场景"})x",
        R"x({"id":"1000","code":"200","data":"引擎初始化完成(MsgMgr)"})x",
        R"x({"id":"1001","code":"200","data":"引擎初始化完成(MsgMgr)"})x",
        R"x({"id":"1004","code":"200","data":"引擎初始化完成(MsgMgr)"})x",
        R"x({"id":"1005","code":"200","data":"引擎初始化完成(MsgMgr)"})x",
        R"x({"id":"9998","data":"2024/01/29 08:05:03.1234------1 - unity启动     同步version文件"})x",
        R"x({"id":"9999","code":null,"data":"{\"eventId\":\"unity_tab_action\",\"eventData\":null}"})x",
        R"x({"id":"9999","code":null,"data":"{\"eventId\":\"unity_click_action\",\"eventData\":\"{\\\"actionId\\\":\\\"12\\\",\\\"index\\\":3}\"}"})x",
        R"x({"id":"9020","data":"{\"tips_title\":\"提示\",\"tips_content\":\"道具已下架\",\"tips_imgUrl\":\"\",\"tips_leftBtn\":\"\",\"tips_leftColor\":\"\",\"tips_rightBtn\":\"知道了\",\"tips_rightColor\":\"\",\"tips_leftBtnFunction\":\"\",\"tips_rightBtnFunction\":\"\"}"})x",
        R"x({"id":"1102","data":"x"})x",
        R"x({"id":"8888","data":{"condition":"bad","stackTrace":"at X"}})x",
    }));
    // The host reads the nested payloads back.
    auto tipData = engine::FakeHost::dataJson(host.messagesWithId("9020").front());
    EXPECT_EQ(tipData.size(), 9u);
    EXPECT_EQ(tipData["tips_rightBtn"], "知道了");
}

// The sends must also leave the log empty: they are dropped silently.
TEST_F(MessagesTest, SendsAreDroppedOnceTheBridgeIsGone) {
    engine::DestroyImmediate(*engine::GameObject::Find("MsgMgr").get());
    MsgMgr::StartAccomplish();
    MsgMgr::SendMsg("1102", "x");
    MsgMgr::RecordUnityStart("step");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(log.lines().empty());
}

// Does not use the fixture, whose constructor calls Init. Here the dropped text does leave a
// warning.
TEST(BridgeWithoutRegistryTest, ATextBeforeAnyRegistryIsDroppedUnanswered) {
    engine::testing::LogCapture log;
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-noreg-test"}};
    engine::FakeHost host;
    host.command("SwitchSceneB", "{}");
    eng.runFrame(1.0 / 30);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "MsgMgr"));
}
