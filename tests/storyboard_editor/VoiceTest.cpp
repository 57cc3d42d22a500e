// Voice recording in whole sessions: holding the record button on the simulated clock with the microphone's
// generator, the messages to the host, the WAV file, the host's upload answer, the limit and no microphone;
// and the WAV writer's bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/ModuleSettings.h"
#include "engine/audio/Microphone.h"
#include "engine/core/Engine.h"
#include "engine/fs/Paths.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineHarness.h"
#include "engine/text/FloatText.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "storyboard_editor/RecordVoice.h"
#include "tests/storyboard_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, so a
// missing recording shows up as a wrong size in the checks.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Reads four bytes, lowest first. Each char passes through uint8_t so that bytes from 0x80 up are
// not sign-extended, and the top byte is widened before its shift so it cannot overflow an int.
// The bytes E4 57 01 00 give 88036. The caller makes sure that at + 3 is inside the string.
std::uint32_t le32(const std::string& b, size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
// The result is unsigned; the sample checks cast it to int16_t, which turns 0x8001 into -32767.
std::uint16_t le16(const std::string& b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

class VoiceTest : public EditorTest {
protected:
    // A shot with an action and checked lines: the voice panel is open; the record page is opened.
    void openRecordPage() {
        // Committing the lines opens the voice panel only after some frames, hence the pumping.
        // The messages are cleared last, so voiceMessages() later lists only what the recording
        // sent. A failed ASSERT ends this helper, not the test that called it.
        startEditor("3");
        giveAction();
        ASSERT_TRUE(ui.tap(path("UIScene/AddLinesButton")));
        ASSERT_TRUE(ui.type(path("CurLines/LinesPanel/InputField"), "说点什么"));
        ASSERT_TRUE(ui.tap(path("CurLines/LinesPanel/CommitButton")));
        ASSERT_TRUE(run().pumpUntil([&] { return ui.active(path("VoicePanel")); }));
        ASSERT_TRUE(ui.tap(path("VoicePanel/RecordPanelBut")));
        ASSERT_TRUE(ui.active(path("VoicePanel/RecordPanel")));
        run().clearMessages();
    }
    // Replaces the device of the current microphone, so it has to run before the hold that should
    // record from it.
    void useGenerator() { engine::Microphone::current().setDevice(engine::makeGeneratorCapture()); }
    // The clock is simulated, so a hold of 16 seconds costs no such wait. One more frame runs
    // after the release, before the test looks at the page.
    void hold(double seconds) {
        ASSERT_TRUE(ui.press(path("VoicePanel/RecordPanel/VoiceBut")));
        run().advance(seconds);
        ASSERT_TRUE(ui.release(path("VoicePanel/RecordPanel/VoiceBut")));
        run().frames(1);
    }
    // The result of ui.text is dereferenced unchecked, so the record page has to exist before this
    // is called.
    std::string label() { return *ui.text(path("VoicePanel/RecordPanel/VeiceText")); }
    // The ids of the voice messages, in the order sent.
    std::string voiceMessages() {
        // Other messages, and those whose id is not a string, are left out. Order and repeats are
        // kept, which is how a second stop can be seen as "2001 2002 2000 2002".
        std::string out;
        for (const auto& m : run().messages()) {
            auto j = nlohmann::json::parse(m);
            const std::string id = j["id"].is_string() ? j["id"].get<std::string>() : "";
            if (id == "2000" || id == "2001" || id == "2002") out += (out.empty() ? "" : " ") + id;
        }
        return out;
    }
};

TEST_F(VoiceTest, AHoldOfThreePointTwoSecondsWritesFourSecondsAndHandsTheFileToTheHost) {
    openRecordPage();
    useGenerator();
    // The time is kept in whole seconds, rounded up: 3.2 held becomes 4, in recordTime as well as
    // in the length of the file.
    hold(3.2);
    EXPECT_EQ(voiceMessages(), "2001 2002 2000");
    // Compared as text, so the order of the keys and the empty data string count too.
    EXPECT_NE(std::find(run().messages().begin(), run().messages().end(), R"({"id":"2001","data":""})"),
              run().messages().end());
    const auto upload = sent("2000").at(0);
    // The message is searched in its raw form because parsing would lose the order of its keys,
    // which the next checks fix: data first, then id, then code.
    std::string raw;
    for (const auto& m : run().messages())
        if (m.find(R"("id":"2000")") != std::string::npos) raw = m;
    EXPECT_EQ(raw.rfind(R"({"data":{"functionType":"600","relationId":)", 0), 0u) << raw;
    EXPECT_NE(raw.find(R"("screenWidth":null,"screenHeight":null},"id":"2000","code":"200"})"), std::string::npos);
    const std::string file = upload["data"]["ossFilePath"];
    const std::string uuid = upload["data"]["UUID"];
    EXPECT_EQ(uuid.rfind("42", 0), 0u);
    EXPECT_GE(uuid.size(), 2u + 17u + 1u);
    // This is the state between the upload request and the host's answer: the flag is set, the
    // label says that the voice is being made and the waiting panel covers the page.
    EXPECT_TRUE(director()->isVoiceFunType);
    EXPECT_EQ(director()->m_curFrame->recordTime, 4);
    EXPECT_EQ(label(), "生成中");
    EXPECT_TRUE(ui.active(path("WaitUpPanel")));

    // 4 s at 11000 Hz: the exact header, and the generator's samples truncated to 16 bits.
    const std::string bytes = fileBytes(file);
    // 4 s * 11000 samples * 2 bytes = 88000 bytes of samples behind a 44-byte header.
    ASSERT_EQ(bytes.size(), 44u + 88000u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 + 88000 - 8 = 88036.
    EXPECT_EQ(le32(bytes, 4), 88036u);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(bytes, 16), 16u);
    EXPECT_EQ(le16(bytes, 20), 1);
    EXPECT_EQ(le16(bytes, 22), 1);
    EXPECT_EQ(le32(bytes, 24), 11000u);
    // Bytes per second: 11000 samples of one channel at 2 bytes each. The next field is the 2
    // bytes of one sample frame.
    EXPECT_EQ(le32(bytes, 28), 22000u);
    EXPECT_EQ(le16(bytes, 32), 2);
    EXPECT_EQ(le16(bytes, 34), 16);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    EXPECT_EQ(le32(bytes, 40), 88000u);
    // Valid for i from 0 to 43999; the last sample starts at byte 44 + 87998, two bytes before the
    // end.
    auto sample = [&](int i) { return static_cast<std::int16_t>(le16(bytes, 44 + 2 * i)); };
    EXPECT_EQ(sample(0), -32767);     // -1
    EXPECT_EQ(sample(150), 16383);    // 0.5 * 32767 = 16383.5, truncated
    EXPECT_EQ(sample(201), -32439);   // -0.99 * 32767 = -32439.33
    EXPECT_EQ(sample(43999), 0);      // held 3.2 s: the last second is silence after the capture

    // The host uploads the file and answers with the address, which becomes the shot's audio.
    command(R"(PutOSSUrl:{"ossUrl":"https://oss.example/voice/1.wav","UUID":")" + uuid + R"("})");
    // The address has to reach both the stored shot and the director's current frame, so each is
    // checked.
    EXPECT_EQ(storedFrame(1).m_audio, "https://oss.example/voice/1.wav");
    EXPECT_EQ(director()->m_curFrame->m_audio, "https://oss.example/voice/1.wav");
    EXPECT_FALSE(director()->m_curFrame->m_audioLoop);
    EXPECT_EQ(label(), "试听");
    EXPECT_FALSE(ui.active(path("WaitUpPanel")));
    EXPECT_TRUE(ui.active(path("VoicePanel/RecordPanel/PlayVoice")));
    EXPECT_FALSE(ui.active(path("VoicePanel/RecordPanel/VoiceSaveCover")));

    // Confirming keeps it: the entry reads "重配" and the delete button shows the recording's look.
    ASSERT_TRUE(ui.tap(path("VoicePanel/RecordPanel/SaveButton")));
    EXPECT_EQ(ui.text(path("VoicePanel/RecordPanelBut/Text")), "重配");
    EXPECT_TRUE(ui.active(path("VoicePanel/DeletVoiceBut/Recorded")));
    EXPECT_FALSE(ui.active(path("VoicePanel/DeletVoiceBut/Dubbed")));
    EXPECT_TRUE(ui.active(path("VoicePanel/DeletVoiceBut2")));
}

TEST_F(VoiceTest, AHoldPastTheLimitKeepsFifteenSecondsAndStopsTwice) {
    openRecordPage();
    useGenerator();
    hold(16);
    // The upload follows the first stop, at the limit. Letting go of the button afterwards sends
    // 2002 once more, but no second 2000.
    EXPECT_EQ(voiceMessages(), "2001 2002 2000 2002");
    EXPECT_EQ(director()->m_curFrame->recordTime, 15);
    const std::string file = sent("2000").at(0)["data"]["ossFilePath"];
    EXPECT_EQ(fileBytes(file).size(), 44u + 15u * 11000u * 2u);
}

TEST_F(VoiceTest, WithoutAMicrophoneNothingIsCapturedAndTheToastSaysSo) {
    openRecordPage();
    // A null device stands for a machine with no microphone. The hold must then send nothing at
    // all, not even the 2001 of a start.
    engine::Microphone::current().setDevice(nullptr);
    hold(1);
    EXPECT_EQ(toast(), "未检测到麦克风");
    EXPECT_EQ(voiceMessages(), "");
    EXPECT_EQ(label(), "长按添加配音");
    EXPECT_EQ(director()->m_curFrame->recordTime, 0);
}

TEST_F(VoiceTest, AMicrophoneThatDoesNotStartRecordsNothing) {
    // This device is present and has a name but refuses to begin, which leads to a different toast
    // from having no device. Its end() is there to complete the interface and hands back no
    // samples.
    struct DeadDevice : engine::CaptureDevice {
        std::string name() const override { return "dead"; }
        bool begin(int) override { return false; }
        std::vector<float> end(size_t) override { return {}; }
    };
    openRecordPage();
    engine::Microphone::current().setDevice(std::make_unique<DeadDevice>());
    hold(1);
    EXPECT_EQ(toast(), "录音异常,请重试!");
    EXPECT_EQ(voiceMessages(), "");
    EXPECT_EQ(label(), "长按添加配音");
    // The next hold on a working microphone records.
    useGenerator();
    hold(1);
    EXPECT_EQ(voiceMessages(), "2001 2002 2000");
}

TEST_F(VoiceTest, AVoiceFileThatCannotBeWrittenIsNotHandedToTheHost) {
    openRecordPage();
    useGenerator();
    // Pressed and released by hand instead of through hold(), because the folder has to be made
    // between the recording and the release that saves it.
    ASSERT_TRUE(ui.press(path("VoicePanel/RecordPanel/VoiceBut")));
    run().advance(1.5);
    // A folder where the file would go.
    const fs::path blocked = fs::path(engine::Engine::current().paths().persistentDataPath()) /
                             ("RecVoice" + engine::text::formatFloat(engine::Time::time()) + ".wav");
    // The file's name contains the engine time, so the clock must not move between building this
    // path and the release; otherwise the recording would get another name and be written. A
    // folder of the same name cannot be opened as a file.
    fs::create_directories(blocked);
    ASSERT_TRUE(ui.release(path("VoicePanel/RecordPanel/VoiceBut")));
    // The stop is still reported, but without a file there is no 2000, and isVoiceFunType stays
    // false.
    EXPECT_EQ(voiceMessages(), "2001 2002");
    EXPECT_EQ(toast(), "录音保存失败");
    EXPECT_EQ(label(), "长按添加配音");
    EXPECT_FALSE(director()->isVoiceFunType);
    EXPECT_TRUE(fs::is_directory(blocked));
}

TEST_F(VoiceTest, CancellingANewRecordingRemovesTheVoiceTheShotDidNotHaveBefore) {
    openRecordPage();
    useGenerator();
    hold(2);
    // The UUID is not the one sent with the upload; the address is taken over all the same, so the
    // test need not read it back.
    command(R"(PutOSSUrl:{"ossUrl":"https://oss.example/voice/2.wav","UUID":"u"})");
    ASSERT_EQ(storedFrame(1).m_audio, "https://oss.example/voice/2.wav");
    ASSERT_TRUE(ui.tap(path("VoicePanel/RecordPanel/CancelButton")));
    // The shot had no audio before the recording, so cancelling brings it back to none, in the
    // stored shot and in the current frame.
    EXPECT_EQ(storedFrame(1).m_audio, "");
    EXPECT_EQ(director()->m_curFrame->m_audio, "");
    EXPECT_FALSE(ui.active(path("VoicePanel/DeletVoiceBut")));
    EXPECT_EQ(sent("1102").back()["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
}

TEST_F(VoiceTest, HoldingOnAShotWithoutActionRecordsNothing) {
    startEditor("3");
    // The panel is opened directly because this shot has neither the action nor the lines that
    // openRecordPage() goes through.
    editor()->ShowVoicePanel();
    ASSERT_TRUE(ui.tap(path("VoicePanel/RecordPanelBut")));
    useGenerator();
    run().clearMessages();
    hold(1);
    EXPECT_EQ(toast(), "请先选择一个动作");
    EXPECT_EQ(voiceMessages(), "");
}

TEST_F(VoiceTest, AHostWithoutASoundCardRecordsTheMicrophoneFileItNames) {
    // A one-second file of a 16-bit ramp at the capture's rate.
    engine::AudioClip ramp("ramp", 11000, 1, 11000, false);
    std::vector<float> values(11000);
    // The ramp climbs from 0 to 0.999 and starts again every 1000 samples, eleven times in the
    // second.
    for (int i = 0; i < 11000; ++i) values[i] = static_cast<float>(i % 1000) / 1000.0f;
    ramp.SetData(values, 0);
    const fs::path wav = folder.path() / "microphone.wav";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the editor reads it.
    std::ofstream(wav, std::ios::binary) << SaveWav::wavBytes(ramp);
    // Shows that the command line fills the same setting that the session below is given by hand.
    EXPECT_EQ(app::parseCommandLine({"--microphone", wav.string()}).settings.microphone, wav.string());

    startEditor("3", [&](app::ModuleSettings& s) { s.microphone = wav.string(); });
    giveAction();
    editor()->ShowVoicePanel();
    ASSERT_TRUE(ui.tap(path("VoicePanel/RecordPanelBut")));
    // The file is the only device, and its path is its name.
    ASSERT_EQ(engine::Microphone::current().devices(), std::vector<std::string>{wav.string()});
    hold(1.5);
    ASSERT_EQ(sent("2000").size(), 1u);
    const std::string bytes = fileBytes(sent("2000")[0]["data"]["ossFilePath"]);
    // 1.5 s held is kept as 2 s, so the file holds 22000 samples although the source has only
    // 11000.
    ASSERT_EQ(bytes.size(), 44u + 2u * 11000u * 2u);
    // The file's second is captured as it is (within the 16-bit rounding of reading it back); the rest of the
    // two kept seconds is silence.
    auto sample = [&](int i) { return static_cast<std::int16_t>(le16(bytes, 44 + 2 * i)); };
    // The picks cover the start, the middle and the peak of a ramp, its restart at 1000 and the
    // last sample of the source.
    for (int i : {0, 1, 500, 999, 1000, 10999})
        EXPECT_NEAR(sample(i), static_cast<int>(values[i] * 32767), 1) << i;
    // 11000 is the first sample after the source ends and 21999 the last one kept.
    EXPECT_EQ(sample(11000), 0);
    EXPECT_EQ(sample(21999), 0);
}

TEST(SaveWav, SamplesAreClampedAndTruncatedAndAFailedWriteLeavesNothing) {
    // The harness provides the engine whose persistentDataPath() is used below.
    engine::testing::EngineHarness harness;
    engine::AudioClip clip("c", 5, 1, 11000, false);
    const float samples[] = {1.5f, -2.0f, 0.99999f, -0.5f, 0.0f};
    clip.SetData(samples, 0);
    const std::string bytes = SaveWav::wavBytes(clip);
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(le32(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(le32(bytes, 40), bytes.size() - 44);
    // 1.5 and -2 are clamped to 1 and -1, so the lowest value is -32767 and not -32768. 0.99999 *
    // 32767 = 32766.67 and -0.5 * 32767 = -16383.5 both lose their fraction towards zero.
    const std::int16_t expected[] = {32767, -32767, 32766, -16383, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<std::int16_t>(le16(bytes, 44 + 2 * i)), expected[i]) << i;

    const fs::path folder = engine::Engine::current().paths().persistentDataPath();
    // A name that already ends in .WAV is kept as it is, while "blocked" below gets .wav added.
    // The result is the full path, or an empty string on failure.
    EXPECT_EQ(SaveWav::SaveVoiceFile("take.WAV", clip), (folder / "take.WAV").string());
    EXPECT_EQ(fileBytes((folder / "take.WAV").string()), bytes);
    // A folder in the file's place: the write fails and nothing is reported as written.
    fs::create_directories(folder / "blocked.wav");
    EXPECT_EQ(SaveWav::SaveVoiceFile("blocked", clip), "");
    EXPECT_TRUE(fs::is_directory(folder / "blocked.wav"));
}

}  // namespace
}  // namespace avm::editor_testing
