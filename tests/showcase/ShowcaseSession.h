#pragma once
// Sessions of the showcase (scene C) and the showroom (scene D): the module on the simulated clock against the
// in-process sample server, started and switched to the scene, ready for its set-up command.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Crypto.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/LogCapture.h"
#include "showcase/SceneCMainGame.h"
#include "showcase/SceneDMainGame.h"
#include "tests/avatar_editor/EditorSession.h"
#include "tests/e2e/StartupSession.h"

namespace avm::showcase_testing {

using editor_testing::bodyClip;
using editor_testing::sampleDescription;

class ShowcaseTest : public ::testing::Test {
protected:
    engine::testing::LogCapture log;
    e2e::TestFolder folder;
    e2e::StartupServer server;

    e2e::StartupSession& session() { return *session_; }
    // Start-up to 0000, then the scene's switch to its loaded message.
    void startScene(const char* switchCommand, const char* loadedId) {
        session_ = std::make_unique<e2e::StartupSession>(server, folder.path());
        ASSERT_TRUE(session_->pumpUntil([&] { return session_->has("0000"); }));
        session_->command(std::string(switchCommand) + ":{}");
        ASSERT_TRUE(session_->pumpUntil([&] { return session_->has(loadedId); }));
    }
    void send(const std::string& name, const nlohmann::json& record) {
        session_->command(name + ":" + record.dump());
        session_->frames(2);
    }
    bool waitFor(const std::string& id, size_t count = 1) {
        return session_->pumpUntil([&] { return session_->withId(id).size() >= count; });
    }
    std::string url(const std::string& path) { return server.get().baseUrl() + "/cdn/" + path; }

    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<e2e::StartupSession> session_;
};

// The data text of the messages of that id, in order.
inline std::vector<std::string> dataTexts(const e2e::StartupSession& s, const std::string& id) {
    std::vector<std::string> out;
    for (const auto& m : s.withId(id)) out.push_back(m.value("data", std::string()));
    return out;
}

// The stored name of a bundle on the resource server: bytes 4 to 11 of the MD5 of its name.
inline std::string storedName(const std::string& bundle) { return engine::md5Hex(bundle).substr(8, 16); }

inline bool near(engine::Vector3 a, engine::Vector3 b) {
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f;
}

}  // namespace avm::showcase_testing
