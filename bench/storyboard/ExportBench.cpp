// The storyboard export against the ffmpeg command line, in one run. A module session of the tests (the sample
// server on 127.0.0.1, simulated clock) exports a storyboard of about 10 s: two shots of two actors each, the first
// with a sound. Measured from ExportVideo to the finished file: wall time, frames per second, and the memory the
// export costs (the growth of the process's peak resident set over its resident set when the export starts).
// The recorder's inputs are written out as they pass (that writing is not counted), and ffmpeg then encodes the
// same frames and samples with the same settings: its wall time and its peak resident set (RUSAGE_CHILDREN).
// AVM_BENCH_LOG=1 keeps the module's log on standard error.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/recorder/Recorder.h"
#include "storyboard/PlotDirector.h"
#include "tests/e2e/StartupSession.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

long peakKb(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The MP4 recorder, with what it is given also written to two raw files; the writing time is kept apart.
class TeeRecorder : public engine::Recorder {
public:
    TeeRecorder(const fs::path& folder, Clock::duration& teeTime)
        : video_(folder / "frames.rgba", std::ios::binary), audio_(folder / "sound.f32", std::ios::binary),
          teeTime_(teeTime) {}

    std::optional<std::string> start(const engine::RecorderSettings& settings) override {
        settings_ = settings;
        return inner_->start(settings);
    }
    bool isRecording() const override { return inner_->isRecording(); }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override {
        inner_->addVideoFrame(rgba);
        const auto begin = Clock::now();
        video_.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        teeTime_ += Clock::now() - begin;
        ++frames;
    }
    void addAudio(std::span<const float> samples) override {
        inner_->addAudio(samples);
        audio_.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size_bytes()));
    }
    std::shared_ptr<engine::RecorderFinish> finish() override {
        video_.close();
        audio_.close();
        return inner_->finish();
    }

    int frames = 0;

private:
    std::unique_ptr<engine::Recorder> inner_ = engine::Recorder::createMp4();
    std::ofstream video_, audio_;
    Clock::duration& teeTime_;
};

// Two actors with a looping action (a shot ends just after 5 s) and a line each; the first shot has a sound.
std::string storyboard() {
    nlohmann::json plot;
    for (int shot = 0; shot < 2; ++shot) {
        nlohmann::json frame;
        if (shot == 0) frame["m_audio"] = "4001";
        for (int i = 0; i < 2; ++i)
            frame["m_roles"].push_back({{"m_name", "actor" + std::to_string(i)}, {"m_model", i ? "m1002" : "m1001"},
                                        {"m_action", "5002"}, {"m_isLoop", "10"}, {"m_subtitles", "大家好"},
                                        {"m_lineNo", std::to_string(i + 1)}, {"m_birthPoint", std::to_string(2 + i)},
                                        {"m_cameraPos", {{"x", shot * 0.5}, {"y", 1.2}, {"z", 3.5 - shot}}},
                                        {"m_cameraRot", {{"x", 5}, {"y", 180}, {"z", 0}}}});
        plot["m_plotFrameList"].push_back(frame);
    }
    return plot.dump();
}

}  // namespace

int main() {
    if (!std::getenv("AVM_BENCH_LOG")) engine::Log::setStderrEnabled(false);
    const fs::path folder = fs::temp_directory_path() / ("avm-bench-export-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    int status = 0;
    {
        avm::e2e::StartupServer server;
        avm::e2e::StartupSession run(server, folder / "data");
        run.pumpUntil([&] { return run.has("0000"); });
        run.command("SwitchSceneA:{}");
        run.pumpUntil([&] { return run.has("1000"); });
        auto director = engine::FindObjectOfType<avm::PlotDirector>();
        run.command("CreatePlotJson:" + nlohmann::json{{"data", storyboard()}}.dump());
        run.frames(1);
        // Every bundle on disk and in the pool before anything is timed: one playback first.
        run.command("PlayCurPlot:{\"frame\":0}");
        run.frames(1);
        run.pumpUntil([&] { return !director->m_playing; }, 1200);

        Clock::duration teeTime{};
        TeeRecorder* tee = nullptr;
        director->recorderFactory = [&] {
            auto r = std::make_unique<TeeRecorder>(folder, teeTime);
            tee = r.get();
            return r;
        };
        const long residentBefore = residentKb();
        const auto begin = Clock::now();
        run.command("ExportVideo:{}");
        // Frames as the host session steps them on the simulated clock: while the file is finished, the clock
        // waits for it as it waits for the web.
        auto hold = std::chrono::steady_clock::duration(std::chrono::seconds(60));
        int frames = 0;
        do {
            run.module().runFrame(1.0 / 30);
            run.module().holdClockForWeb(hold);
            ++frames;
        } while (director->m_cameraInputing && frames < 3000);
        const double ours = seconds(Clock::now() - begin - teeTime);
        const long ourGrowth = peakKb(RUSAGE_SELF) - residentBefore;
        if (!tee || tee->frames == 0) {
            std::fprintf(stderr, "no frames were recorded\n");
            return 1;
        }
        const auto& settings = tee->settings();
        const int recorded = tee->frames;
        director->recorderFactory = nullptr;

        const std::string command =
            "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -s " + std::to_string(settings.width) + "x" +
            std::to_string(settings.height) + " -r " + std::to_string(settings.frameRate) + " -i " +
            (folder / "frames.rgba").string() + " -f f32le -ar " + std::to_string(settings.audioSampleRate) +
            " -ac " + std::to_string(settings.audioChannels) + " -i " + (folder / "sound.f32").string() +
            " -vf vflip -c:v libx264 -preset " + settings.preset + " -pix_fmt yuv420p -b:v " +
            std::to_string(settings.videoBitRate) + " -g " + std::to_string(settings.frameRate * settings.keyFrameSeconds) +
            " -x264-params keyint=90:min-keyint=90:scenecut=0 -c:a aac -b:a 128k " + (folder / "ffmpeg.mp4").string();
        const auto ffBegin = Clock::now();
        status = std::system(command.c_str());
        const double theirs = seconds(Clock::now() - ffBegin);
        const long theirPeak = peakKb(RUSAGE_CHILDREN);
        if (status != 0) {
            std::fprintf(stderr, "ffmpeg failed (%d)\n", status);
        } else {
            std::printf("export: %.2f s for %d frames (%.0f frames/s, %d module frames), memory growth %ld MB\n",
                        ours, recorded, recorded / ours, frames, ourGrowth / 1024);
            std::printf("ffmpeg: %.2f s (%.0f frames/s), peak %ld MB\n", theirs, recorded / theirs, theirPeak / 1024);
            std::printf("ratio export / ffmpeg: %.2f time, %.2f memory\n", ours / theirs,
                        double(ourGrowth) / double(theirPeak));
        }
    }
    fs::remove_all(folder);
    return status == 0 ? 0 : 1;
}
