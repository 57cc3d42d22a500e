// The storyboard export against the ffmpeg command line, in one run. A module session of the tests (the sample
// server on 127.0.0.1, simulated clock) exports a storyboard of about 10 s: two shots of two actors each, the first
// with a sound. Measured from ExportVideo to the finished file: wall time, frames per second, and the memory the
// export costs (the growth of the process's peak resident set over its resident set when the export starts).
// A second, untimed export of the same storyboard writes the recorder's inputs out as they pass (the same frames
// and samples: the simulated clock makes the runs alike), and ffmpeg then encodes them with the same settings:
// its wall time and its peak resident set (RUSAGE_CHILDREN, ffmpeg being the only child).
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

// What a recorder was given; it outlives the recorder, which the export drops once the file is written.
struct Handed {
    engine::RecorderSettings settings;
    int frames = 0;
    Clock::duration handOverTime{};  // in the recorder's addVideoFrame: the copy, and waits for a free buffer
};

// The MP4 recorder, counting what it is given and the time it takes it; on demand it also writes the frames
// and samples to two raw files.
class TeeRecorder : public engine::Recorder {
public:
    // Writes nothing beside the MP4 when `folder` is empty.
    TeeRecorder(const fs::path& folder, Handed& handed) : handed_(handed) {
        if (folder.empty()) return;
        video_.open(folder / "frames.rgba", std::ios::binary);
        audio_.open(folder / "sound.f32", std::ios::binary);
    }

    std::optional<std::string> start(const engine::RecorderSettings& settings) override {
        settings_ = handed_.settings = settings;
        return inner_->start(settings);
    }
    bool isRecording() const override { return inner_->isRecording(); }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override {
        const auto begin = Clock::now();
        inner_->addVideoFrame(rgba);
        handed_.handOverTime += Clock::now() - begin;
        ++handed_.frames;
        if (video_.is_open())
            video_.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    }
    void addAudio(std::span<const float> samples) override {
        inner_->addAudio(samples);
        if (audio_.is_open())
            audio_.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size_bytes()));
    }
    std::shared_ptr<engine::RecorderFinish> finish() override {
        video_.close();
        audio_.close();
        return inner_->finish();
    }

private:
    Handed& handed_;
    std::unique_ptr<engine::Recorder> inner_ = engine::Recorder::createMp4();
    std::ofstream video_, audio_;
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
        if (!run.pumpUntil([&] { return !director->m_playing; }, 1200)) {
            std::fprintf(stderr, "the first playback did not end\n");
            return 1;
        }

        // One export from ExportVideo to the finished file, stepped as the host session steps frames on the
        // simulated clock: while the file is finished, the clock waits for it as it waits for the web.
        struct Export {
            double seconds = 0, frameWork = 0, handOver = 0;
            int moduleFrames = 0, recorded = 0;
            engine::RecorderSettings settings;
        };
        auto exportOnce = [&](bool writeInputs) {
            Handed handed;
            director->recorderFactory = [&] {
                return std::make_unique<TeeRecorder>(writeInputs ? folder : fs::path(), handed);
            };
            Export e;
            Clock::duration frameWork{};
            auto hold = std::chrono::steady_clock::duration(std::chrono::seconds(60));
            const auto begin = Clock::now();
            run.command("ExportVideo:{}");
            do {
                const auto frameBegin = Clock::now();
                run.module().runFrame(1.0 / 30);
                frameWork += Clock::now() - frameBegin;
                run.module().holdClockForWeb(hold);
                ++e.moduleFrames;
            } while (director->m_cameraInputing && e.moduleFrames < 3000);
            e.seconds = seconds(Clock::now() - begin);
            e.frameWork = seconds(frameWork);
            e.handOver = seconds(handed.handOverTime);
            e.recorded = handed.frames;
            e.settings = handed.settings;
            director->recorderFactory = nullptr;
            return e;
        };
        // The measured export writes nothing beside its MP4; a second one writes ffmpeg's input.
        // The first export of a process also pays for the renderer's first pictures (its programs and the
        // scene's textures); a second one shows the steady cost. The growth is the first one's.
        const long residentBefore = residentKb();
        const Export ours = exportOnce(false);
        const long ourGrowth = peakKb(RUSAGE_SELF) - residentBefore;
        const Export again = exportOnce(false);
        // The same storyboard played without recording: the frames' work less the pictures and the encoder.
        double playWork = 0;
        int playFrames = 0;
        run.command("PlayCurPlot:{\"frame\":0}");
        do {
            const auto frameBegin = Clock::now();
            run.module().runFrame(1.0 / 30);
            playWork += seconds(Clock::now() - frameBegin);
            ++playFrames;
        } while ((director->m_playing || playFrames < 2) && playFrames < 3000);
        // A third, untimed, writes ffmpeg's input: the same frames and samples, the clock being simulated.
        const Export written = exportOnce(true);
        if (ours.recorded == 0 || again.recorded != ours.recorded || written.recorded != ours.recorded) {
            std::fprintf(stderr, "recorded %d, %d and %d frames\n", ours.recorded, again.recorded, written.recorded);
            return 1;
        }
        const auto& settings = written.settings;
        const int recorded = ours.recorded;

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
            auto line = [&](const char* name, const Export& e) {
                std::printf("%s %.2f s for %d frames (%.0f frames/s), %.2f s ffmpeg's time; %d module frames: %.2f s"
                            " of frame work (%.2f s of it handing frames to the recorder), %.2f s waiting for the file\n",
                            name, e.seconds, e.recorded, e.recorded / e.seconds, e.seconds / theirs, e.moduleFrames,
                            e.frameWork, e.handOver, e.seconds - e.frameWork);
            };
            line("export:", ours);
            line("again: ", again);
            std::printf("playback without recording: %d frames, %.1f ms of frame work\n", playFrames, playWork * 1000);
            std::printf("memory: export's growth %ld MB, %.2f ffmpeg's peak\n", ourGrowth / 1024,
                        double(ourGrowth) / double(theirPeak));
            std::printf("ffmpeg: %.2f s (%.0f frames/s), peak %ld MB\n", theirs, recorded / theirs, theirPeak / 1024);
        }
    }
    fs::remove_all(folder);
    return status == 0 ? 0 : 1;
}
