#pragma once
// End-to-end sessions of the storyboard scene: the module on the simulated clock against the sample server,
// started, switched to the storyboard scene and ready for its set-up command.
//
//   class MyTest : public avm::storyboard_testing::StoryboardTest {};
//   TEST_F(MyTest, Something) {
//       start();                                          // start-up, 0000, SwitchSceneA, 1000
//       command("CreatePlot:{}");
//       auto d = director();
//   }
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "storyboard/PlotDirector.h"
#include "tests/e2e/StartupSession.h"

namespace avm::storyboard_testing {

class StoryboardTest : public ::testing::Test {
protected:
    engine::testing::LogCapture log;
    e2e::TestFolder folder;
    e2e::StartupServer server;

    // `tweak` may change the module's settings.
    void start(const std::function<void(app::ModuleSettings&)>& tweak = {}) {
        run_ = std::make_unique<e2e::StartupSession>(server, folder.path(), tweak);
        ASSERT_TRUE(run_->pumpUntil([&] { return run_->has("0000"); }));
        run_->command("SwitchSceneA:{}");
        ASSERT_TRUE(run_->pumpUntil([&] { return run_->has("1000"); }));
    }
    e2e::StartupSession& run() { return *run_; }
    // Sends a command; the host's texts are handled in the next frame.
    void command(const std::string& text) {
        run_->command(text);
        run_->frames(1);
    }
    engine::Ref<PlotDirector> director() const {
        auto found = engine::FindObjectsOfType<PlotDirector>();
        return found.empty() ? engine::Ref<PlotDirector>{} : found.front();
    }
    // A set-up command of the business type for the sample person and scene.
    nlohmann::json setUpRecord(const std::string& businessType) {
        return {{"envModelId", "1"},
                {"businessType", businessType},
                {"accessPoint", server.get().baseUrl()},
                {"carryData", R"({"personModelId":1001,"userId":42,"token":"sample-user-token"})"}};
    }
    // Until no storyboard plays; the simulated seconds it took.
    double playUntilIdle(double maxSeconds = 20) {
        double t = 0;
        auto d = director();
        while (d && d->m_playing && t < maxSeconds) {
            run_->frames(1);
            t += 1.0 / 30;
        }
        return t;
    }

    void TearDown() override { run_.reset(); }

private:
    std::unique_ptr<e2e::StartupSession> run_;
};

}  // namespace avm::storyboard_testing
