// The storyboard's figures, on a module session of the tests (the module against the sample server on 127.0.0.1,
// simulated clock):
//   - one frame of a playing shot with four actors, each with an action, lines and an effect (runFrame only);
//   - a two-shot storyboard from PlayCurPlot to its first frame (the shot started), every bundle on disk: the
//     actors were cleared away, so their models come again from the pool's local files. Frames and milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "storyboard/PlotDirector.h"
#include "tests/e2e/StartupSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string shot(int actors) {
    nlohmann::json frame;
    for (int i = 0; i < actors; ++i) {
        const std::string name = "actor" + std::to_string(i);
        frame["m_roles"].push_back({{"m_name", name}, {"m_model", i % 2 ? "m1002" : "m1001"}, {"m_action", "5002"},
                                    {"m_isLoop", "20"}, {"m_subtitles", "一二三四五六七八九十一二三四五六七八九十"},
                                    {"m_lineNo", std::to_string(i + 1)}, {"m_birthPoint", "2"}});
        frame["m_effects"].push_back({{"m_name", "fx" + std::to_string(i)}, {"m_effect", "3003"}, {"m_durtion", 8.0},
                                      {"m_loop", true}});
    }
    return frame.dump();
}

struct Session {
    fs::path folder = fs::temp_directory_path() / ("avm-bench-storyboard-" + std::to_string(::getpid()));
    std::unique_ptr<avm::e2e::StartupServer> server;
    std::unique_ptr<avm::e2e::StartupSession> run;
    engine::Ref<avm::PlotDirector> director;

    Session() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        server = std::make_unique<avm::e2e::StartupServer>();
        run = std::make_unique<avm::e2e::StartupSession>(*server, folder);
        run->pumpUntil([&] { return run->has("0000"); });
        run->command("SwitchSceneA:{}");
        run->pumpUntil([&] { return run->has("1000"); });
        director = engine::FindObjectOfType<avm::PlotDirector>();
    }
    ~Session() {
        run.reset();
        server.reset();
        fs::remove_all(folder);
    }
    void load(const std::string& plot) {
        run->command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump());
        run->frames(1);
    }
    // Plays from shot 0 until the first shot has started.
    void playToFirstFrame() {
        run->command("PlayCurPlot:{\"frame\":0}");
        run->frames(1);
        run->pumpUntil([&] { return !director->m_loading && !director->m_playReadying; });
    }
};

void BM_PlayingShotFrame(benchmark::State& state) {
    Session s;
    s.load(std::string("{\"m_plotFrameList\":[") + shot(4) + "]}");
    s.playToFirstFrame();
    for (auto _ : state) {
        if (!s.director->m_playing) {
            state.PauseTiming();
            s.playToFirstFrame();
            state.ResumeTiming();
        }
        s.run->module().runFrame(1.0 / 30);
    }
}
BENCHMARK(BM_PlayingShotFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_PlayToFirstFrame(benchmark::State& state) {
    Session s;
    const std::string plot = std::string("{\"m_plotFrameList\":[") + shot(2) + "," + shot(2) + "]}";
    s.load(plot);
    s.playToFirstFrame();  // every bundle downloaded once
    int frames = 0;
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.run->command("setStopPlay:{}");
        s.run->command("SetClearScene:{}");
        s.run->frames(1);
        s.load(plot);
        state.ResumeTiming();
        const auto start = Clock::now();
        s.run->command("PlayCurPlot:{\"frame\":0}");
        // The command is handled in the next frame; then frames until the first shot has started.
        int n = 0;
        do {
            s.run->module().runFrame(1.0 / 30);
            ++n;
        } while ((s.director->m_loading || s.director->m_playReadying) && n < 3000);
        ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        frames += n;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["ms"] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setStderrEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
