#pragma once
// Helpers for web tests: drain the main-thread queue frame by frame until a condition holds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <thread>

#include "engine/time/MainThreadQueue.h"

namespace webtest {

// One "frame" of the web layer: what was posted before the call runs.
inline void frame() { engine::MainThreadQueue::instance().drain(); }

inline void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// For transfers that run on the worker thread against a loopback server: bounded real-time wait.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("avm-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace webtest
