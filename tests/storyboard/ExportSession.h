#pragma once
// Sessions of the storyboard export: a storyboard of two shots for the sample person, the fake editor, a fake
// recorder that writes a small file, and ffprobe's view of a recorded MP4.
//
//   class MyTest : public ExportTest {};
//   TEST_F(MyTest, X) { setUpTwoShots("4"); command("CompleteScript:{}"); ... }
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/objstore/HttpObjectStoreClient.h"
#include "engine/recorder/FakeRecorder.h"
#include "foundation/web/PutObjectSample.h"
#include "tests/storyboard/FakeStoryboardEditor.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {

// A fake recorder whose finished file exists (its bytes are not a video).
class FileFakeRecorder : public engine::FakeRecorder {
public:
    std::shared_ptr<engine::RecorderFinish> finish() override {
        if (isRecording() && !failFinish) std::ofstream(settings().path) << "fake mp4";
        return FakeRecorder::finish();
    }
};

// The standard output of a command line.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// Puts go to the loopback store over plain HTTP while it lives.
class PlainHttpObjectStore {
public:
    PlainHttpObjectStore()
        : previous_(engine::ObjectStoreClient::installFactory(
              [](const std::string& endpoint, const engine::ObjectStoreCredentials& credentials) {
                  engine::HttpObjectStoreClient::Settings settings;
                  settings.useTls = false;
                  return std::make_unique<engine::HttpObjectStoreClient>(endpoint, credentials, settings);
              })) {}
    ~PlainHttpObjectStore() {
        engine::ObjectStoreClient::installFactory(previous_);
        PutObjectSample::client.reset();
    }

private:
    engine::ObjectStoreClient::Factory previous_;
};

class ExportTest : public StoryboardTest {
protected:
    PlainHttpObjectStore plainStore;
    engine::Ref<FakeStoryboardEditor> editor;

    // Start-up, the fake editor, the set-up of the business type, and two shots of the user's actor, each
    // with an action and a line (3 and 2 characters), the second from the stage's centre in a close-up.
    void setUpTwoShots(const std::string& businessType, nlohmann::json record = {}) {
        start();
        editor = FakeStoryboardEditor::install();
        if (record.is_null()) record = setUpRecord(businessType);
        command("SetBusinessScene:" + record.dump());
        auto d = director();
        ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("小明") && d->m_roles.at("小明"); }));
        for (const char* text : {
                 R"(CreatePlot:{})",
                 R"(SetCurFrameModel:{"name":"小明","model":"m1001","birthPoint":"2","scale":"1.0","lineNo":"1","physicalVersion":2})",
                 R"(SetCurFrameModelAction:{"name":"小明","action":"5001","isLoop":"20","isMove":"20","birthPoint":"2","lineNo":"1","cameraPos":{"x":0,"y":1,"z":4},"cameraRot":{"x":0,"y":180,"z":0}})",
                 R"(setCurFrameActorSubtitles:{"actor":"小明","subtitles":"大家好","badCount":0})",
                 R"(AddPlotFrame:{})",
                 R"(SetCurFrameModel:{"name":"小明","model":"m1001","birthPoint":"3","scale":"1.0","lineNo":"1","physicalVersion":2})",
                 R"(SetCurFrameModelAction:{"name":"小明","action":"5001","isLoop":"20","isMove":"20","birthPoint":"3","lineNo":"1","cameraPos":{"x":0.5,"y":1.5,"z":1.5},"cameraRot":{"x":10,"y":200,"z":0}})",
                 R"(setCurFrameActorSubtitles:{"actor":"小明","subtitles":"再见","badCount":0})",
             })
            command(text);
        ASSERT_TRUE(d->m_curPlot);
        ASSERT_EQ(d->m_curPlot->getFrameSize(), 2);
    }
    void useFakeRecorder(std::optional<std::string> failFinish = std::nullopt) {
        director()->recorderFactory = [failFinish] {
            auto r = std::make_unique<FileFakeRecorder>();
            r->failFinish = failFinish;
            return r;
        };
    }
    // Frames until the condition holds, with the web replies let in.
    bool until(const std::function<bool()>& done) { return run().pumpUntil(done, 4000); }
    bool uploadButtonShown() {
        auto b = director()->UploadAgainButton;
        return b && b->gameObject().activeSelf();
    }
    // The last message to the host other than the command-done answer.
    std::string lastMessage() {
        const auto& all = run().messages();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (*it != R"({"id":1002,"data":null})") return *it;
        return {};
    }
    std::string dumpLog() {
        std::string out;
        for (const auto& line : log.lines()) out += line.text + "\n";
        return out;
    }
    std::string tips() {
        auto t = director()->m_ExportTips;
        return t ? t->text() : std::string();
    }
    void pressUploadButton() {
        ASSERT_TRUE(uploadButtonShown());
        director()->UploadAgainButton->Press();
    }
};

}  // namespace avm::storyboard_testing
