#pragma once
// What the editor benchmarks keep for a whole run: the sample server and one data folder, and modules started
// over that folder past their start-up and the switch to the editor.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::bench {

class SessionSetting {
public:
    explicit SessionSetting(const std::string& folderPrefix)
        : folder_(std::filesystem::temp_directory_path() / (folderPrefix + std::to_string(std::random_device{}()))) {
        engine::Log::setStderrEnabled(std::getenv("AVM_BENCH_LOG") != nullptr);
        std::filesystem::create_directories(folder_);
    }
    ~SessionSetting() { std::filesystem::remove_all(folder_); }
    SessionSetting(const SessionSetting&) = delete;
    SessionSetting& operator=(const SessionSetting&) = delete;

    avm::e2e::StartupServer& server() { return server_; }

    // A module past its start-up and the switch to the editor.
    std::unique_ptr<avm::editor_testing::EditorSession> startSession() {
        auto session = std::make_unique<avm::editor_testing::EditorSession>(server_, folder_);
        if (!session->start()) throw std::runtime_error("the editor did not start");
        return session;
    }

protected:
    std::filesystem::path folder_;
    avm::e2e::StartupServer server_;
};

}  // namespace avm::bench
