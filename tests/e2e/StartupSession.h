#pragma once
// End-to-end sessions of start-up: the module (the app's own set-up, on the simulated clock) against the sample
// server in this process on an ephemeral 127.0.0.1 port, with a data folder that survives between runs of
// one test so that warm starts see what cold starts stored.
//
//   StartupServer server;                       // serves samples/ and the built environment
//   StartupSession run(server, folder);         // a module process; destroy it to "quit the app"
//   run.pumpUntil([&] { return run.has("0000"); });
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/AvatarModule.h"
#include "engine/core/Engine.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/web/WebActivity.h"
#include "tools/sample-server/SampleServer.h"

namespace avm::e2e {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TestFolder {
public:
    explicit TestFolder(const std::string& suffix = "") {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs of several work trees on one machine apart.
        path_ = fs::temp_directory_path() / (std::string("avm-e2e-") + std::to_string(::getpid()) + "-" +
                                             info->test_suite_name() + "-" + info->name() + suffix);
        std::error_code ec;
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    // A transfer that ends while the folder goes may remove a file first: that is no failure.
    ~TestFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
        if (ec) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class StartupServer {
public:
    StartupServer() : server_(options()) { EXPECT_TRUE(server_.start()); }
    avm::tools::SampleServer* operator->() { return &server_; }
    avm::tools::SampleServer& get() { return server_; }

    static avm::tools::SampleServerOptions options() {
        avm::tools::SampleServerOptions o;
        o.samplesDir = AVM_SAMPLES_DIR;
        o.environmentDir = AVM_SAMPLE_ENV_DIR;
        o.maxSeconds = 120;  // a broken test never leaves it running
        return o;
    }
    // The built environment's folder on disk and its path on the resource server.
    static fs::path environmentFolder() { return fs::path(AVM_SAMPLE_ENV_DIR) / "res" / kEnvironment; }
    static constexpr const char* kEnvironment = "Android/Android_sample/Android/";

    // The repository's built-in resources copied into the folder (once), the resource server's address pointing
    // at this server.
    fs::path resourcesIn(const fs::path& folder) {
        const fs::path resources = folder / "resources";
        if (!fs::exists(resources)) {
            fs::copy(fs::path(AVM_SOURCE_DIR) / "resources", resources, fs::copy_options::recursive);
            std::ofstream(resources / "config" / "netconfig_Release.txt", std::ios::trunc)
                << "resurl_Android:" << server_.baseUrl() << "/res/\n"
                << "resurl_IOS:" << server_.baseUrl() << "/res/\n";
        }
        return resources;
    }

private:
    avm::tools::SampleServer server_;
};

class StartupSession {
public:
    // Resources are the repository's, with the resource server's address pointing at this server; `tweak`
    // may change the module's settings.
    StartupSession(StartupServer& server, const fs::path& folder,
                   const std::function<void(avm::app::ModuleSettings&)>& tweak = {}) {
        const fs::path resources = server.resourcesIn(folder);
        avm::app::ModuleSettings settings;
        settings.dataFolder = (folder / "data").string();
        settings.resourceFolder = resources.string();
        settings.webApiAddress = server->baseUrl();
        settings.environment = "test";
        if (tweak) tweak(settings);
        module_ = std::make_unique<avm::app::AvatarModule>(settings, /*realClock=*/false);
        module_->setMessageCallback([this](const std::string& m) { messages_.push_back(m); });
    }

    avm::app::AvatarModule& module() { return *module_; }
    engine::Engine& engine() { return module_->engine(); }
    // The local stream directory of the resource pool.
    fs::path streamDir() const { return fs::path(module_->engine().paths().persistentDataPath()) / "Android"; }

    // Runs simulated frames until the condition holds; gives up after `maxFrames` frames or a minute of real time.
    // Simulated time stands still while the module waits for the loopback server (see step), so a loaded machine
    // never makes the module's own time limits run out before the server has answered.
    bool pumpUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        auto budget = std::chrono::steady_clock::duration(std::chrono::seconds(60));
        for (int frame = 0; frame < maxFrames && budget > budget.zero(); ++frame) {
            if (done()) return true;
            step(budget);
        }
        if (done()) return true;
        ADD_FAILURE() << "session condition not reached";
        return false;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) module_->runFrame(1.0 / 30);
    }
    // Simulated seconds, letting replies arrive meanwhile. A transfer that never ends (a stalled server) holds
    // the clock for five seconds of real time at most.
    void advance(double seconds) {
        auto budget = std::chrono::steady_clock::duration(std::chrono::seconds(5));
        const int n = static_cast<int>(seconds * 30 + 0.5);
        for (int i = 0; i < n; ++i) step(budget);
    }
    // One simulated frame; then, while nothing is queued for the main thread and web requests are out, real time
    // passes (taken from `budget`) and simulated time does not.
    void step(std::chrono::steady_clock::duration& budget) {
        module_->runFrame(1.0 / 30);
        module_->holdClockForWeb(budget);
        if (engine::MainThreadQueue::instance().empty()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    void command(const std::string& text) { module_->send(text); }
    const std::vector<std::string>& messages() const { return messages_; }
    std::vector<nlohmann::json> withId(const std::string& id) const {
        std::vector<nlohmann::json> out;
        for (const auto& m : messages_) {
            auto j = nlohmann::json::parse(m, nullptr, false);
            if (j.is_discarded() || !j.contains("id")) continue;
            const auto& v = j["id"];
            if ((v.is_string() && v.get<std::string>() == id) || (v.is_number() && std::to_string(v.get<long>()) == id))
                out.push_back(j);
        }
        return out;
    }
    bool has(const std::string& id) const { return !withId(id).empty(); }
    void clearMessages() { messages_.clear(); }

private:
    std::unique_ptr<avm::app::AvatarModule> module_;
    std::vector<std::string> messages_;
};

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace avm::e2e
