/*
 * Follows message boxes, dialogs and the mobile-data question from the call to the host's answer.
 * A show call passes its texts and id to the host and keeps the callback under that id; the host
 * later answers with a text "id^re^fid", which is parsed and handed to the callback once. One
 * fixture records the calls and delivers answers directly, while the other goes through the
 * bridge, where messages and calls from other threads wait for the next frame. The network tests
 * also rely on frames, since reachability is sampled there and not at each question.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/host/DeviceState.h"
#include "engine/host/FakeHost.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostDialogs.h"
#include "engine/testing/LogCapture.h"
#include "ravik/runtime/AndroidPlatform.h"
#include "ravik/runtime/MessageBox.h"
#include "ravik/runtime/NetCheck.h"
#include "tests/ravik/support/RuntimeFixture.h"

using engine::LogLevel;
using ravik::MessageBox;
using ravik::NetCheck;
using Call = engine::RecordingHostDialogs::Call;

namespace {
class HostDialogsTest : public ravik::testing::RuntimeFixture {
protected:
    // The recorder is built by its member initializer before this body runs, so the settings
    // receive a live object. gtest runs the constructor ahead of SetUp, so both values are in
    // place by then.
    HostDialogsTest() {
        settings.hostDialogs = host;
        settings.hostActivity = "activity";
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // Reachability is static state that outlives the fixture. Without this reset, a test that
        // ends on the carrier network or offline would pass that on to the next one.
        engine::DeviceState::setNetworkReachability(engine::DeviceState::ReachableViaLocalAreaNetwork);
    }
    // The host's answer, sent to the object "MessageBox" as the host does.
    bool Answer(const char* method, const std::string& text) {
        // False means the object was not found or the method call was not accepted. True does not
        // mean that a callback ran: an answer for an id that is no longer waiting also returns
        // true.
        auto box = engine::GameObject::Find("MessageBox");
        return box && box->GetComponent<MessageBox>()->callMethod(method, text);
    }
    std::shared_ptr<engine::RecordingHostDialogs> host = std::make_shared<engine::RecordingHostDialogs>();
};
}  // namespace

TEST_F(HostDialogsTest, AnswerReachesItsCallbackOnce) {
    std::vector<std::pair<int, int>> answers;
    MessageBox::ShowMessage("title", "text", "ok", 7, 2, [&](int fid, int re) { answers.emplace_back(fid, re); });
    MessageBox::ShowDialog("t", "x", "yes", "no", 8, 0, [&](int fid, int re) { answers.emplace_back(fid, -re); });
    EXPECT_EQ(host->calls(), (std::vector<Call>{{"ShowMessageBox", "activity", {"title", "text", "ok"}, {7, 2}},
                                                {"ShowDialog", "activity", {"t", "x", "yes", "no"}, {8, 0}}}));
    engine::testing::LogCapture log;
    // "7^1^3" is id 7, re 1, fid 3, while the callback takes fid first and so records {3, 1}.
    EXPECT_TRUE(Answer("OnMessageCallBack", "7^1^3"));
    EXPECT_TRUE(Answer("OnDialogCallBack", "7^1^3"));  // the id's callback is gone
    MessageBox::DialogCallBack(std::string("8^4^5"));
    // The dialog's callback negates re, so {5, -4} shows that "8^4^5" reached that callback and
    // not the message's.
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{3, 1}, {5, -4}}));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "process message call----->7^1^3"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "process message call get call nul->7"));
    // The id can be used again after its answer.
    MessageBox::ShowMessage("a", "b", "c", 7, 0, [&](int fid, int re) { answers.emplace_back(fid, re); });
    MessageBox::MessageCallBack(std::string("7^0^9"));
    EXPECT_EQ(answers.back(), std::make_pair(9, 0));
}

TEST_F(HostDialogsTest, MalformedAnswersAreLoggedAndCallNothing) {
    int calls = 0;
    MessageBox::ShowMessage("a", "b", "c", 7, 0, [&](int, int) { ++calls; });
    engine::testing::LogCapture log;
    // The parts are checked in turn: the text must exist, split into exactly three, and each part
    // must be an integer. An empty part and "3.5" are refused as well.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "message box call result is null"},
        {"7^1", "message box call result is invalid->7^1"},
        {"7^1^3^4", "message box call result is invalid->7^1^3^4"},
        {"x^1^3", "message box call result sid is invalid->x^1^3"},
        {"7^^3", "message box call result re is invalid->7^^3"},
        {"7^1^3.5", "message box call result fid is invalid->7^1^3.5"},
    };
    for (const auto& [text, line] : cases) {
        MessageBox::MessageCallBack(text);
        EXPECT_TRUE(log.contains(LogLevel::Error, line)) << line;
    }
    EXPECT_EQ(calls, 0);
    // The callback for id 7 is still waiting here, so a malformed answer does not use it up.
    // Spaces around the numbers are accepted.
    MessageBox::MessageCallBack(std::string(" 7 ^ 1 ^ 3 "));  // the numbers read like integers elsewhere
    EXPECT_EQ(calls, 1);
}

TEST_F(HostDialogsTest, SecondShowForAWaitingIdIsRefused) {
    engine::testing::LogCapture log;
    MessageBox::ShowMessage("a", "b", "c", 7, 0, [](int, int) {});
    MessageBox::ShowMessage("again", "b", "c", 7, 0, [](int, int) {});
    // Messages and dialogs share one set of waiting ids, so a dialog cannot take 7 while a message
    // holds it. Otherwise one answer could belong to either.
    MessageBox::ShowDialog("d", "e", "f", "g", 7, 0, [](int, int) {});
    MessageBox::ShowMessage("no callback", "b", "c", 7, 0, nullptr);  // nothing expected back: shown
    EXPECT_TRUE(log.contains(LogLevel::Error, "show message call back contains->7"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "show dialog call back contains->7"));
    // The two recorded calls are the first message and the one without a callback; refused calls
    // never reach the host.
    ASSERT_EQ(host->calls().size(), 2u);
    EXPECT_EQ(host->calls()[1].texts[0], "no callback");
}

TEST_F(HostDialogsTest, CarrierNetworkAsksOnceAndTheAnswerStays) {
    int asked = 0;
    NetCheck::SetDataNetDownloadEnsureCall([&] {
        ++asked;
        // The answer is given inside the ensure call, so the AllowDataNetDownload that triggered
        // it can already return true.
        NetCheck::SetAllowDataNetDownload(true);
    });
    engine::DeviceState::setNetworkReachability(engine::DeviceState::ReachableViaCarrierDataNetwork);
    EXPECT_FALSE(NetCheck::AllowDataNetDownload());  // reachability 0 until the first reading
    Frame();
    EXPECT_TRUE(NetCheck::AllowDataNetDownload());
    EXPECT_TRUE(NetCheck::AllowDataNetDownload());
    EXPECT_EQ(asked, 1);
    NetCheck::SetAllowDataNetDownload(false);
    // Once permission has been given, setting it to false does not take it back.
    EXPECT_TRUE(NetCheck::AllowDataNetDownload());

    engine::DeviceState::setNetworkReachability(engine::DeviceState::NotReachable);
    // 1.9 s after the reading in the first frame the old value still counts; 0.1 s more completes
    // the 2 s and the next frame samples again.
    AdvanceReal(1.9);
    Frame();
    EXPECT_TRUE(NetCheck::AllowDataNetDownload());  // read every 2 s: not yet seen
    AdvanceReal(0.1);
    Frame();
    // Being offline wins over the permission given earlier.
    EXPECT_FALSE(NetCheck::AllowDataNetDownload());
}

TEST_F(HostDialogsTest, EnsureCallThatAnswersLaterOrThrows) {
    engine::DeviceState::setNetworkReachability(engine::DeviceState::ReachableViaCarrierDataNetwork);
    Frame();
    engine::testing::LogCapture log;
    // An exception from the ensure call is caught and logged, and the download is refused; it does
    // not reach the caller of AllowDataNetDownload.
    NetCheck::SetDataNetDownloadEnsureCall([] { throw std::runtime_error("no window"); });
    EXPECT_FALSE(NetCheck::AllowDataNetDownload());
    EXPECT_TRUE(log.contains(LogLevel::Error, "net check call datanet download ensure call error->no window"));
    int asked = 0;
    NetCheck::SetDataNetDownloadEnsureCall([&] { ++asked; });  // answers later
    EXPECT_FALSE(NetCheck::AllowDataNetDownload());
    EXPECT_FALSE(NetCheck::AllowDataNetDownload());
    // Until an answer comes, each question calls the ensure function again: two questions, two
    // calls. A handler that opens a window has to cope with being called while it is still open.
    EXPECT_EQ(asked, 2);
    NetCheck::SetAllowDataNetDownload(true);
    EXPECT_TRUE(NetCheck::AllowDataNetDownload());
}

namespace {
// The dialogs go through the engine's host bridge; the host's answer comes back as a message to "MessageBox".
class HostDialogsOverTheBridge : public ravik::testing::RuntimeFixture {
protected:
    HostDialogsOverTheBridge() {
        settings.hostDialogs = std::make_shared<engine::BridgeHostDialogs>("com.example.PlatformClass");
        settings.hostActivity = "activity";
    }
};
}  // namespace

TEST_F(HostDialogsOverTheBridge, HostAnswerSentToTheMessageBoxObjectReachesTheCallback) {
    // Stands in for the host and records what the bridge sends, so it has to exist before the
    // dialog is shown.
    engine::FakeHost host;
    std::vector<std::pair<int, int>> answers;
    MessageBox::ShowDialog("title", "text", "yes", "no", 7, 4, [&](int fid, int re) { answers.emplace_back(fid, re); });
    ASSERT_EQ(host.calls().size(), 1u);
    const auto& call = host.calls()[0];
    EXPECT_EQ(call.className, "com.example.PlatformClass");
    EXPECT_EQ(call.method, "ShowDialog");
    // The arguments go out in a fixed order: the activity, the texts, then the id 7 and the last
    // number 4.
    EXPECT_EQ(call.args, (std::vector<engine::HostArg>{std::string("activity"), std::string("title"),
                                                        std::string("text"), std::string("yes"), std::string("no"), 7,
                                                        4}));
    engine::HostBridge::instance().sendMessage("MessageBox", "OnDialogCallBack", "7^1^3");
    EXPECT_TRUE(answers.empty());  // delivered when the next frame drains the queue
    Frame();
    EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{3, 1}}));

    // Joining at once means the worker's call has been made before the count is checked. A count
    // still at 1 therefore shows that the call was queued, not that it was late.
    std::thread([] { MessageBox::ShowMessage("from", "a", "worker", 9, 0, nullptr); }).join();
    EXPECT_EQ(host.calls().size(), 1u);  // the bridge is the main thread's: the call goes out in the next frame
    Frame();
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[1].method, "ShowMessageBox");
}
