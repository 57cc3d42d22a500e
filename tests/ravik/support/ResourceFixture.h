#pragma once
// A configured resource system for one test: the runtime fixture plus a temporary folder with the persistent and
// temporary storage roots, a registered resource manager, the storage tree, the version manager's category maps,
// and the HTTP transport. Files and a loopback resource server are the test's own.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <condition_variable>
#include <string>
#include <thread>

#include "engine/testing/LogCapture.h"
#include "ravik/download/DownloadPool.h"
#include "ravik/download/DownloadTransport.h"
#include "engine/time/WallClock.h"
#include "ravik/resource/ResourceManager.h"
#include "ravik/resource/ResourceSystem.h"
#include "ravik/storage/StorageManager.h"
#include "ravik/version/VersionManager.h"
#include "tests/ravik/support/RuntimeFixture.h"

namespace ravik::testing {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
inline std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A resource server on 127.0.0.1 (ephemeral port) serving files from a map; counts requests per path.
class ResourceServer {
public:
    ResourceServer() {
        server_.Get(R"(/res/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            std::string name = req.matches[1];
            ++hits_[name];
            hit_.notify_all();
            // A held name waits until the test releases it (or the server goes), bounded so a test that forgets
            // cannot hang.
            released_.wait_for(lock, std::chrono::seconds(10), [&] { return !held_.count(name); });
            // "loop-…" names send the client back to themselves.
            if (name.starts_with("loop-")) {
                res.set_redirect("/res/" + name);
                return;
            }
            auto it = files_.find(name);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ResourceServer() {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Domain() const { return "http://127.0.0.1:" + std::to_string(port_) + "/res"; }
    void Put(const std::string& name, const std::string& body) {
        std::lock_guard lock(mutex_);
        files_[name] = body;
    }
    void Remove(const std::string& name) {
        std::lock_guard lock(mutex_);
        files_.erase(name);
    }
    void Hold(const std::string& name) {
        std::lock_guard lock(mutex_);
        held_.insert(name);
    }
    void Release(const std::string& name) {
        {
            std::lock_guard lock(mutex_);
            held_.erase(name);
        }
        released_.notify_all();
    }
    int Hits(const std::string& name) {
        std::lock_guard lock(mutex_);
        return hits_[name];
    }
    // Waits until `name` has been asked for (generously bounded); true when it was.
    bool WaitForHit(const std::string& name, std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock lock(mutex_);
        return hit_.wait_for(lock, limit, [&] { return hits_[name] > 0; });
    }
    int TotalHits() {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (auto& [name, n] : hits_) total += n;
        return total;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> hits_;
    std::set<std::string> held_;
    std::condition_variable released_;
    std::condition_variable hit_;
};

class ResourceFixture : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        root = fs::temp_directory_path() /
               ("ravik-res-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::remove_all(root);
        fs::create_directories(root / "persistent");
        fs::create_directories(root / "temp");
        Config::SetPersistentPath((root / "persistent").string());
        Config::SetTempPath((root / "temp").string());
        Start();
    }
    void TearDown() override {
        Stop();
        fs::remove_all(root);
        RuntimeFixture::TearDown();
    }

    // What the initialisation step sets up for the resource system; Stop and Start again is a restart, with
    // the manifests of the preloaded platforms read back.
    void Start(std::vector<int64_t> preload = {}, std::string packageRoot = {}) {
        ResourceSettings resources;
        resources.platformCategories[1] = StorageManager::StorageCategory::PERSISTANT;
        resources.preloadPlatforms = std::move(preload);
        resources.packageRoot = std::move(packageRoot);
        ResourceSystem::Initialise(resources);
    }
    void Stop() { ResourceSystem::Shutdown(); }

    // The library clock's local time, as whole minutes since 1970 (UTC offset 0).
    void SetLocalMinute(int64_t minute) {
        auto& wall = static_cast<engine::SimWallClock&>(engine().wallClock());
        wall.setUtcOffsetMinutes(0);
        wall.setUnixTicks(minute * 60 * engine::DateTime::kTicksPerSecond);
        Frame(0.0);
    }

    // Runs frames (each advancing the clock by dt) until pred holds; the real wait is bounded by a second.
    bool RunUntil(const std::function<bool()>& pred, double dt = 0.0) {
        for (int i = 0; i < 300; ++i) {
            if (pred()) return true;
            Frame(dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    // Runs what is queued for the main thread now, then advances the clock by whole seconds, one frame each.
    void AdvanceSeconds(int seconds) {
        Frame(0.0);
        for (int i = 0; i < seconds; ++i) Frame(1.0);
    }

    static int& counter() {
        static int n = 0;
        return n;
    }

    engine::testing::LogCapture logs;
    fs::path root;
};

}  // namespace ravik::testing
