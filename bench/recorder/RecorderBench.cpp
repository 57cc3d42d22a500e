// 10 s of 1080 x 1920 video at 30 fps (300 frames, a moving gradient) and stereo sound at 48 kHz, through the
// recorder (from the first frame to the finished file) against the ffmpeg command line encoding the same raw
// frames and samples, written out beforehand, with the same settings. Prints wall times, their ratio, frames
// per second and both peak resident memories. One run; not a timed test.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/recorder/Recorder.h"
#include "engine/time/MainThreadQueue.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kFps = 30, kFrames = 300, kRate = 48'000, kChannels = 2;

void fillFrame(std::vector<std::uint8_t>& rgba, int frame) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            p[0] = static_cast<std::uint8_t>(x + frame * 4);
            p[1] = static_cast<std::uint8_t>(y / 2 + frame);
            p[2] = static_cast<std::uint8_t>((x ^ y) + frame * 2);
            p[3] = 255;
        }
}

std::vector<float> tone(int frame) {
    const int perFrame = kRate / kFps;
    std::vector<float> samples(static_cast<std::size_t>(perFrame * kChannels));
    for (int i = 0; i < perFrame; ++i) {
        const double t = (frame * perFrame + i) / double(kRate);
        samples[i * 2] = samples[i * 2 + 1] = static_cast<float>(0.4 * std::sin(2 * M_PI * 440 * t));
    }
    return samples;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

long peakKb(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("avm-bench-recorder-" + std::to_string(getpid()));
    fs::create_directories(root);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);

    // The same input for ffmpeg, written before anything is timed.
    {
        std::ofstream video(root / "frames.rgba", std::ios::binary), audio(root / "sound.f32", std::ios::binary);
        for (int f = 0; f < kFrames; ++f) {
            fillFrame(rgba, f);
            video.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
            auto s = tone(f);
            audio.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * 4));
        }
    }

    engine::MainThreadQueue::instance().bindMainThread();
    engine::RecorderSettings settings;
    settings.path = (root / "recorder.mp4").string();
    auto recorder = engine::Recorder::createMp4();
    // Frames come from the file, as a camera's would from memory: reading them is not counted.
    std::ifstream frames(root / "frames.rgba", std::ios::binary);
    Clock::duration reading{};
    const auto begin = Clock::now();
    if (auto error = recorder->start(settings)) {
        std::fprintf(stderr, "start: %s\n", error->c_str());
        return 1;
    }
    for (int f = 0; f < kFrames; ++f) {
        const auto r = Clock::now();
        frames.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        reading += Clock::now() - r;
        recorder->addVideoFrame(rgba);
        recorder->addAudio(tone(f));
    }
    auto error = recorder->finish()->wait();
    const double ours = seconds(Clock::now() - begin - reading);
    if (error) {
        std::fprintf(stderr, "finish: %s\n", error->c_str());
        return 1;
    }
    const long ourPeak = peakKb(RUSAGE_SELF);

    const std::string command =
        "ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -s " + std::to_string(kWidth) + "x" +
        std::to_string(kHeight) + " -r 30 -i " + (root / "frames.rgba").string() +
        " -f f32le -ar 48000 -ac 2 -i " + (root / "sound.f32").string() +
        " -vf vflip -c:v libx264 -preset " + settings.preset + " -pix_fmt yuv420p -b:v 5909760 -g 90"
        " -x264-params keyint=90:min-keyint=90:scenecut=0 -c:a aac -b:a 128k " + (root / "ffmpeg.mp4").string();
    const auto ffBegin = Clock::now();
    const int status = std::system(command.c_str());
    const double theirs = seconds(Clock::now() - ffBegin);
    if (status != 0) {
        std::fprintf(stderr, "ffmpeg failed (%d)\n", status);
        return 1;
    }
    const long theirPeak = peakKb(RUSAGE_CHILDREN);

    std::printf("recorder: %.2f s (%.0f frames/s), peak %ld MB\n", ours, kFrames / ours, ourPeak / 1024);
    std::printf("ffmpeg:   %.2f s (%.0f frames/s), peak %ld MB\n", theirs, kFrames / theirs, theirPeak / 1024);
    std::printf("ratio recorder / ffmpeg: %.2f time, %.2f memory\n", ours / theirs, double(ourPeak) / theirPeak);
    fs::remove_all(root);
}
