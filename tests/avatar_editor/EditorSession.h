#pragma once
// End-to-end sessions of the avatar editor: the module (the app's own set-up on the simulated clock) against the
// in-process sample server, started, switched to the editor scene and ready for its set-up command.
//
//   class MyEditorTest : public avm::editor_testing::EditorTest {};
//   TEST_F(MyEditorTest, Something) {
//       startEditor();                                    // start-up, 0000, SwitchSceneB, 1001
//       setUp(setUpRecord("20"));                         // SetBusinessSceneB with the sample description
//       ASSERT_TRUE(waitReady());                         // the character built and in place
//       session().command("FinishPanel:{}");
//       session().advance(1.6);                           // simulated seconds
//       auto result = dataOf(session().withId("1251").at(0));
//       EXPECT_TRUE(ui.tap("MainCanvas/DirectorControls/CloseButton"));
//       server->requests();                               // what the module asked of the server
//   }
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/UiDriver.h"
#include "foundation/pool/PoolManger.h"
#include "tests/e2e/StartupSession.h"

namespace avm::editor_testing {

namespace fs = std::filesystem;
using e2e::readFile;

// The sample avatar description: the sample wardrobe on either sample body.
inline std::string sampleDescription() {
    return readFile(fs::path(AVM_SOURCE_DIR) / "samples" / "avatar" / "description.json");
}

class EditorSession {
public:
    static constexpr const char* kToken = "sample-user-token";
    static constexpr const char* kRoleId = "10086";

    EditorSession(e2e::StartupServer& server, const fs::path& folder)
        : server_(server), run_(server, (fs::create_directories(folder), folder)) {}

    // Start-up to 0000, then the editor scene to its 1001.
    bool start() {
        if (!pumpUntil([&] { return run_.has("0000"); })) return false;
        run_.command("SwitchSceneB:{}");
        return pumpUntil([&] { return run_.has("1001"); });
    }

    // A set-up command of the business type for the sample description; change fields before sending.
    nlohmann::json setUpRecord(const std::string& businessType, const std::string& gender = "20") const {
        return setUpRecord(server_->baseUrl(), businessType, gender);
    }
    static nlohmann::json setUpRecord(const std::string& accessPoint, const std::string& businessType,
                                      const std::string& gender) {
        return {{"accessPoint", accessPoint}, {"userToken", kToken},   {"avatarRoleId", kRoleId},
                {"businessType", businessType},      {"sceneType", "1"},      {"roleGender", gender},
                {"roleAvatarDataJson", sampleDescription()}};
    }
    // Sends the set-up command and lets it run (the host's texts are delivered in the next frame).
    void setUp(const nlohmann::json& record) {
        run_.command("SetBusinessSceneB:" + record.dump());
        run_.frames(2);
    }

    // The director of the running editor scene (empty before it is loaded).
    engine::Ref<AvatarCanvasDirector> director() const {
        auto found = engine::FindObjectsOfType<AvatarCanvasDirector>();
        return found.empty() ? engine::Ref<AvatarCanvasDirector>{} : found.front();
    }
    // Until the character is built and all its downloads are done.
    bool waitReady() {
        return pumpUntil([&] {
            auto d = director();
            return d && d->overBool;
        });
    }

    e2e::StartupSession& run() { return run_; }
    void command(const std::string& text) { run_.command(text); }
    // Simulated frames until the condition holds, and simulated seconds: as the start-up session runs them,
    // with the clock held while the module waits for the server.
    bool pumpUntil(const std::function<bool()>& done, int maxFrames = 3000) { return run_.pumpUntil(done, maxFrames); }
    void advance(double seconds) { run_.advance(seconds); }
    void frames(int n) { run_.frames(n); }
    const std::vector<std::string>& messages() const { return run_.messages(); }
    std::vector<nlohmann::json> withId(const std::string& id) const { return run_.withId(id); }
    bool has(const std::string& id) const { return run_.has(id); }
    void clearMessages() { run_.clearMessages(); }
    fs::path streamDir() const { return run_.streamDir(); }

private:

    e2e::StartupServer& server_;
    e2e::StartupSession run_;
};

// The clip the character's body animator plays ("none" without one).
inline std::string bodyClip(const AvatarModel& avatar) {
    auto clip = avatar.AllAnimators.empty() || !avatar.AllAnimators[0] ? engine::Ref<engine::AnimationClip>{}
                                                                        : avatar.AllAnimators[0]->currentClip();
    return clip ? clip->name() : "none";
}

// The data of a message whose data is a JSON text (1250, 1251, 1253 to 1255, 9020), parsed.
inline nlohmann::json dataOf(const nlohmann::json& message) {
    return nlohmann::json::parse(message.at("data").get<std::string>());
}

// A test with its own folder, sample server and editor session.
class EditorTest : public ::testing::Test {
protected:
    engine::testing::LogCapture log;
    e2e::TestFolder folder;
    e2e::StartupServer server;
    engine::testing::UiDriver ui;

    EditorSession& session() { return *session_; }
    void startEditor() {
        session_ = std::make_unique<EditorSession>(server, folder.path());
        ASSERT_TRUE(session_->start());
    }
    nlohmann::json setUpRecord(const std::string& businessType, const std::string& gender = "20") {
        return EditorSession::setUpRecord(server.get().baseUrl(), businessType, gender);
    }
    void setUp(const nlohmann::json& record) { session_->setUp(record); }
    bool waitReady() { return session_->waitReady(); }
    engine::Ref<AvatarCanvasDirector> director() const { return session_->director(); }

    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<EditorSession> session_;
};

}  // namespace avm::editor_testing
