// Dubbing voices in whole sessions: the voice list of the sample server, making a voice for the lines, the WAV
// download from the second site, audition and confirm, and the failures of the synthesis.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "storyboard_editor/DubSelect.h"
#include "tests/storyboard_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

// Requests are counted, matched, delayed and answered by this last part of the path, so the prefix
// before it does not matter here.
constexpr const char* kMake = "/tts/addNew";

// Takes a voice from the lines to the shot: a tap on the make button posts the text, the reply
// gives an address, the clip is fetched from it, and the address is stored as the shot's m_audio.
// The tests follow this path through the button's label and the server's request count, then break
// it at different points.
class DubbingTest : public EditorTest {
protected:
    // A shot with an action and the lines, the lines tab open (which fetches the voices) and the dub page open.
    void openDubPage(const std::string& text, const std::string& businessType = "3") {
        startEditor(businessType);
        giveAction();
        ASSERT_TRUE(ui.tap(path("UIScene/AddLinesButton")));
        ASSERT_TRUE(ui.type(path("CurLines/LinesPanel/InputField"), text));
        ASSERT_TRUE(ui.tap(path("CurLines/LinesPanel/CommitButton")));
        ASSERT_TRUE(run().pumpUntil([&] { return ui.active(path("VoicePanel")); }));
        ASSERT_TRUE(ui.tap(path("Sheet/SelectBar/LinesTab")));
        ASSERT_TRUE(run().pumpUntil([&] { return voices().items.size() == 3; }));
        // Clears what the setup sent, so the single 9999 message expected later can only come from
        // opening the dub page.
        run().clearMessages();
        ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanelBut")));
    }
    DubSelect& voices() { return *Singleton<DubSelect>::Instance(); }
    // The label tells the state of the chosen voice: 立即生成 when nothing is made, 制作中 while the
    // synthesis is out, 试听 once the clip can be played. The text is dereferenced without a check,
    // so the dub page must have been built.
    std::string makeLabel() { return *ui.text(path("VoicePanel/DubPanel/MakeButton/Text")); }
    size_t makes() { return server->count(kMake); }
    std::string voiceUrl() { return server->baseUrl() + "/cdn/audio/dub/voice.wav"; }
};

// The lines contain quotes and a backslash on purpose: both need escaping in the JSON body, and an
// unescaped one would make the request invalid.
TEST_F(DubbingTest, MakingAVoiceSpeaksTheLinesAndPutsTheReturnedAddressOnTheShot) {
    openDubPage(R"(say "hi" \ ok)");
    EXPECT_EQ(voices().items[0]->name(), "3");
    EXPECT_EQ(voices().items[2]->name(), "8");
    EXPECT_EQ(voices().DubType, "3");
    EXPECT_EQ(ui.colour(path("VoicePanel/DubPanel/Content/3/Text")), "#FFFFFFFF");
    EXPECT_EQ(ui.colour(path("VoicePanel/DubPanel/Content/5/Text")), "#323232FF");
    EXPECT_TRUE(ui.active(path("VoicePanel/DubPanel")));
    ASSERT_EQ(sent("9999").size(), 1u);
    EXPECT_EQ(sent("1102").back()["data"]["enable"], "0");

    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    EXPECT_EQ(makeLabel(), "制作中");
    ASSERT_TRUE(run().pumpUntil([&] { return makeLabel() == "试听"; }));
    // Points into the copy held by all, so that copy must stay unchanged while make is used. The
    // loop keeps the last match.
    const tools::RecordedRequest* make = nullptr;
    auto all = server->requests();
    for (auto& r : all)
        if (r.path.ends_with(kMake)) make = &r;
    ASSERT_TRUE(make);
    EXPECT_EQ(make->method, "POST");
    // The voice's item is named with the text "3", but the id is sent as a number.
    EXPECT_EQ(make->body, R"({"content":"say \"hi\" \\ ok","virtualDubId":3})");
    EXPECT_EQ(make->token, "sample-user-token");
    EXPECT_EQ(make->contentType, "application/json");
    EXPECT_EQ(server->count("/cdn/audio/dub/voice.wav"), 1u);

    EXPECT_EQ(storedFrame(1).m_audio, voiceUrl());
    EXPECT_EQ(director()->m_curFrame->m_audio, voiceUrl());
    EXPECT_TRUE(ui.active(path("VoicePanel/DubPanel/DubAudition")));
    EXPECT_FALSE(ui.active(path("VoicePanel/DubPanel/DubMaking")));
    EXPECT_FALSE(ui.active(path("VoicePanel/DubPanel/DubSaveCover")));
    auto player = editor()->m_DubPanel->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(player && player->clip());
    EXPECT_EQ(player->clip()->samples(), 5500);

    // Another voice has nothing made; the making voice has its clip again.
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/Content/5")));
    // A made clip belongs to one voice. Switching to voice 5 offers making again, and going back
    // to 3 finds its clip without another request.
    EXPECT_EQ(makeLabel(), "立即生成");
    EXPECT_FALSE(ui.active(path("VoicePanel/DubPanel/DubAudition")));
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/Content/3")));
    EXPECT_EQ(makeLabel(), "试听");

    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/SaveButton")));
    EXPECT_EQ(ui.text(path("VoicePanel/DubPanelBut/Text")), "重选");
    EXPECT_TRUE(ui.active(path("VoicePanel/DeletVoiceBut/Dubbed")));
    EXPECT_FALSE(ui.active(path("VoicePanel/DeletVoiceBut/Recorded")));
    // After confirming, the panel must remember the voice that made the clip, which is the first
    // item.
    EXPECT_EQ(voices().MakeObj, voices().items[0]);
    EXPECT_EQ(storedFrame(1).m_audio, voiceUrl());
}

// The second tap falls while the first synthesis is out and must send nothing, hence one request
// for two taps. The failure and the reply without an address each have to free the button again,
// which takes the count from 1 to 2 and then to 3.
TEST_F(DubbingTest, OneSynthesisAtATimeAndAFailureLetsTheUserTryAgain) {
    openDubPage("abc");
    server->injectFault(kMake, tools::Fault::Status500, 1);
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return makeLabel() == "立即生成"; }));
    EXPECT_EQ(makes(), 1u);
    EXPECT_EQ(toast(), "生成失败");
    EXPECT_FALSE(ui.active(path("VoicePanel/DubPanel/DubMaking")));
    EXPECT_EQ(storedFrame(1).m_audio, "");

    // A reply without an address applies nothing either.
    server->overrideReply(kMake, R"({"code":"500","message":"busy","data":""})", 1);
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    // The label alone would not prove a new attempt, since it showed the same text before the tap.
    // The count shows that a second request was really sent.
    ASSERT_TRUE(run().pumpUntil([&] { return makes() == 2 && makeLabel() == "立即生成"; }));
    EXPECT_EQ(storedFrame(1).m_audio, "");

    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return makeLabel() == "试听"; }));
    EXPECT_EQ(makes(), 3u);
    EXPECT_EQ(storedFrame(1).m_audio, voiceUrl());
}

// The reply is held back until the shot has been selected again. It then arrives for a page that
// was reset, and applying it would put a voice on a shot the user has moved on from.
TEST_F(DubbingTest, ASynthesisStillOutWhenTheShotIsLeftIsDropped) {
    openDubPage("abc");
    server->injectFault(kMake, tools::Fault::Stall, 1);
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return makes() == 1; }));
    ASSERT_TRUE(ui.tap(shotButton(1)));  // a selection resets the dub page
    EXPECT_EQ(makeLabel(), "立即生成");
    server->releaseStalls();
    // Gives the released reply time to arrive; without it the checks below would pass before
    // anything could go wrong.
    run().advance(1);
    EXPECT_EQ(storedFrame(1).m_audio, "");
    EXPECT_EQ(director()->m_curFrame->m_audio, "");
    EXPECT_TRUE(editor()->isCallServer);
}

TEST_F(DubbingTest, MakingNeedsLines) {
    startEditor("3");
    giveAction();
    // Opened by a direct call, because no lines are committed here that would bring the panel up.
    editor()->ShowVoicePanel();
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanelBut")));
    ASSERT_TRUE(ui.tap(path("VoicePanel/DubPanel/MakeButton")));
    EXPECT_EQ(toast(), "请先添加台词");
    // The missing lines have to be noticed before the request is sent, not through an error from
    // the server.
    EXPECT_EQ(makes(), 0u);
}

// The dub button is only dimmed, to an alpha of hex 50, and still takes the tap. The refusal is a
// message, and the page stays closed.
TEST_F(DubbingTest, BusinessTypeFiveHasNoDubbing) {
    openDubPage("abc", "5");
    EXPECT_EQ(toast(), "当前不支持声优选择");
    EXPECT_FALSE(ui.active(path("VoicePanel/DubPanel")));
    EXPECT_EQ(ui.colour(path("VoicePanel/DubPanelBut")), "#FFFFFF50");
}

}  // namespace
}  // namespace avm::editor_testing
