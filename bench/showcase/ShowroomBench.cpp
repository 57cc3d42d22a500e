// The showroom with 30 characters (the sample description, both genders, every rank), on a module session of the
// tests (the sample server on 127.0.0.1, simulated clock). A first module downloads every bundle into the data
// folder; a second one over the same folder then loads them from disk, which is what is measured:
//   - wall time from SetBusinessSceneD to the 30th 1400, and the module's own work in it (runFrame), frames;
//   - module work per frame while the 30 stand parked (300 frames, runFrame only);
//   - resident memory per character: the growth of the process's resident set over the set-up, divided by 30.
// Prints one line per figure. AVM_BENCH_LOG=1 keeps the module's log on standard error.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "showcase/SceneDMainGame.h"
#include "tests/avatar_editor/EditorSession.h"
#include "tests/e2e/StartupSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kCharacters = 30;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string roleList() {
    const std::string description = avm::editor_testing::sampleDescription();
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < kCharacters; ++i)
        list.push_back({{"avatarRoleId", std::to_string(1000 + i)}, {"suitType", "1"},
                        {"roleGender", i % 2 ? "10" : "20"}, {"roleType", i % 9},
                        {"roleAvatarData", description}});
    return list.dump();
}

struct Showroom {
    std::unique_ptr<avm::e2e::StartupSession> run;
    std::chrono::steady_clock::duration budget = std::chrono::minutes(10);

    Showroom(avm::e2e::StartupServer& server, const fs::path& folder)
        : run(std::make_unique<avm::e2e::StartupSession>(server, folder)) {
        run->pumpUntil([&] { return run->has("0000"); });
        run->command("SwitchSceneD:{}");
        run->pumpUntil([&] { return run->has("1005"); });
    }
    void setUp(avm::e2e::StartupServer& server, const std::string& list) {
        run->command("SetBusinessSceneD:" + nlohmann::json{{"accessPoint", server.get().baseUrl()},
                                                           {"userToken", "sample-user-token"},
                                                           {"roleAvatarDataJson", list}}
                                                .dump());
    }
    bool allParked() const { return run->withId("1400").size() >= static_cast<size_t>(kCharacters); }
    // Frames until every character is reported; `work` adds up runFrame alone (waiting for the server is not
    // module work). Returns the frames run.
    int parkAll(double& work) {
        int frames = 0;
        while (!allParked() && frames < 100000) {
            run->module().holdClockForWeb(budget);
            const auto t = Clock::now();
            run->module().runFrame(1.0 / 30);
            work += std::chrono::duration<double>(Clock::now() - t).count();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

int main() {
    engine::Log::setStderrEnabled(std::getenv("AVM_BENCH_LOG") != nullptr);
    const fs::path folder = fs::temp_directory_path() / ("avm-bench-showroom-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int status = 0;
    {
        avm::e2e::StartupServer server;
        const std::string list = roleList();
        {
            Showroom warm(server, folder);  // downloads every bundle once
            warm.setUp(server, list);
            double ignored = 0;
            warm.parkAll(ignored);
        }
        Showroom room(server, folder);
        const size_t requestsBefore = server->requests().size();
        const double before = residentMb();
        const auto start = Clock::now();
        double work = 0;
        room.setUp(server, list);
        const int frames = room.parkAll(work);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double after = residentMb();
        const size_t requests = server->requests().size() - requestsBefore;
        const auto showroom = engine::FindObjectOfType<avm::SceneDMainGame>();
        const size_t built = showroom ? showroom->sceneDAvatarRoleDic.size() : 0;
        const size_t renderers = engine::FindObjectsOfType<engine::Renderer>().size();
        if (!room.allParked()) {
            std::printf("the 30 characters did not all arrive\n");
            status = 1;
        }
        std::vector<double> idle;
        for (int i = 0; i < 300; ++i) {
            const auto t = Clock::now();
            room.run->module().runFrame(1.0 / 30);
            idle.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
        }
        std::sort(idle.begin(), idle.end());
        double sum = 0;
        for (double v : idle) sum += v;
        std::printf("set-up of %d characters from disk: %.3f s wall, %.3f s module work, %d frames, %zu requests to "
                    "the server; %zu characters built, %zu renderers in the scene\n",
                    kCharacters, wall, work, frames, requests, built, renderers);
        std::printf("idle frame with %d parked: %.3f ms mean, %.3f ms median, %.3f ms p95\n", kCharacters,
                    sum / static_cast<double>(idle.size()), idle[idle.size() / 2], idle[idle.size() * 95 / 100]);
        std::printf("resident memory: %.1f MB before, %.1f MB after, %.2f MB per character\n", before, after,
                    (after - before) / kCharacters);
    }
    fs::remove_all(folder);
    return status;
}
