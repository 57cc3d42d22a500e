// The recorder's figure: 10 s of a rendered scene (textured panels turning in front of the camera, drawn by the
// renderer, with a looping stereo 44.1 kHz tune and a mono 22.05 kHz voice heard by the listener at 48 kHz
// stereo), 300 frames of 1080 x 1920 at 30 fps on the simulated clock, through the recorder's camera and audio
// inputs, from the first frame to the finished MP4. Against it, in the same run, the ffmpeg command line
// encodes the same pictures and the same sound, written out as raw files by a first pass over the same scene,
// with the same settings; and the recorder is given those same files too, taking turns with ffmpeg for five
// rounds (AVM_BENCH_ROUNDS), of which the medians count. Prints the wall times, their ratios,
// frames per second, processor times and the peak resident memories: ffmpeg's as /usr/bin/time reports it,
// ours as the process's peak during each recording (reset before it) and as its growth over the memory before
// it (the engine, the renderer and the scene are there before a recording starts). Not a timed test.
// AVM_BENCH_PRESET and AVM_BENCH_THREADS override the encoder's preset and threads.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/recorder/Recorder.h"
#include "engine/recorder/RecorderInputs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/MainThreadQueue.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = 300;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Writes what it is given as raw files, for ffmpeg: RGBA frames (bottom row first) and interleaved floats.
class RawRecorder : public engine::Recorder {
public:
    RawRecorder(const fs::path& video, const fs::path& audio) : video_(video, std::ios::binary), audio_(audio, std::ios::binary) {}
    std::optional<std::string> start(const engine::RecorderSettings& settings) override {
        settings_ = settings;
        recording_ = true;
        return std::nullopt;
    }
    bool isRecording() const override { return recording_; }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override {
        const auto begin = Clock::now();
        video_.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        writing += Clock::now() - begin;
    }
    void addAudio(std::span<const float> samples) override {
        audio_.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size_bytes()));
    }
    Clock::duration writing{};
    std::shared_ptr<engine::RecorderFinish> finish() override {
        recording_ = false;
        video_.close();
        audio_.close();
        auto done = std::make_shared<engine::RecorderFinish>(settings_.path);
        done->settle(video_ && audio_ ? std::nullopt : std::optional<std::string>("write failed"));
        return done;
    }

private:
    std::ofstream video_, audio_;
    bool recording_ = false;
};

// Passes everything on to the recorder and adds up how long the main thread spends in its calls (the copy of
// each picture, and waiting for a free buffer when the encoder is behind).
class TimedRecorder : public engine::Recorder {
public:
    explicit TimedRecorder(engine::Recorder& inner) : inner_(inner) {}
    std::optional<std::string> start(const engine::RecorderSettings& settings) override {
        settings_ = settings;
        return inner_.start(settings);
    }
    bool isRecording() const override { return inner_.isRecording(); }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override {
        const auto begin = Clock::now();
        inner_.addVideoFrame(rgba);
        inCalls += Clock::now() - begin;
    }
    void addAudio(std::span<const float> samples) override { inner_.addAudio(samples); }
    std::shared_ptr<engine::RecorderFinish> finish() override {
        finishing = Clock::now();
        return inner_.finish();
    }
    Clock::duration inCalls{};
    Clock::time_point finishing;

private:
    engine::Recorder& inner_;
};

// A picture with detail at every scale: smooth colour waves with a fine checker over them.
engine::Ref<engine::Texture2D> patternTexture(engine::Engine& engine, int seed) {
    constexpr int kSize = 512;
    auto texture = std::make_unique<engine::Texture2D>(kSize, kSize);
    std::vector<engine::Color32> pixels(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const double u = x / double(kSize), v = y / double(kSize);
            const int fine = ((x / 4 + y / 4) % 2) * 40;
            pixels[static_cast<std::size_t>(y * kSize + x)] = {
                static_cast<std::uint8_t>(100 + 80 * std::sin(u * 9 + seed) + fine / 2),
                static_cast<std::uint8_t>(110 + 70 * std::sin(v * 7 + u * 3 + seed * 2) + fine / 3),
                static_cast<std::uint8_t>(120 + 60 * std::cos((u - v) * 11 + seed) + fine / 4), 255};
        }
    texture->setPixels32(pixels);
    texture->apply();
    return engine.assets().add(std::move(texture));
}

engine::Ref<engine::Mesh> panelMesh(engine::Engine& engine) {
    auto g = std::make_shared<engine::MeshGeometry>();
    g->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    g->normals.assign(4, {0, 0, -1});
    g->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    g->colours.assign(4, {1, 1, 1, 1});
    g->indices = {0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3};  // both faces
    g->submeshes = {{0, 12}};
    auto mesh = std::make_unique<engine::Mesh>("panel");
    mesh->setGeometry(std::move(g), {});
    return engine.assets().add(std::move(mesh));
}

engine::Ref<engine::AudioClip> toneClip(engine::Engine& engine, const char* name, int rate, int channels, double seconds,
                                        std::vector<double> hertz) {
    const int frames = static_cast<int>(rate * seconds);
    auto clip = engine::AudioClip::Create(name, frames, channels, rate, false);
    std::vector<float> samples;
    samples.reserve(static_cast<std::size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            double v = 0;
            for (double f : hertz) v += std::sin(2 * std::numbers::pi * f * (c + 1) * i / rate);
            samples.push_back(static_cast<float>(0.3 * v / hertz.size()));
        }
    clip->SetData(samples, 0);
    return engine.assets().add(std::move(clip));
}

// The scene, its camera and its sound; step(frame) moves it.
struct Scene {
    engine::testing::EngineHarness harness;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::AudioListener> ears;
    std::vector<engine::Ref<engine::GameObject>> panels;

    Scene() {
        auto& engine = harness.engine();
        auto eye = engine::GameObject::Create("Main Camera");
        eye->transform().setPosition({0, 0, -8});
        camera = eye->AddComponent<engine::Camera>();
        ears = eye->AddComponent<engine::AudioListener>();
        engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
        auto mesh = panelMesh(engine);
        for (int i = 0; i < 6; ++i) {
            auto material = engine.assets().add(std::make_unique<engine::Material>());
            material->setMainTexture(patternTexture(engine, i));
            auto panel = engine::GameObject::Create("Panel" + std::to_string(i));
            auto renderer = panel->AddComponent<engine::MeshRenderer>();
            renderer->mesh = mesh;
            renderer->setSharedMaterial(material);
            panel->transform().setLocalScale({1.6f, 1.6f, 1.6f});
            panels.push_back(panel);
        }
        auto music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        music->setClip(toneClip(engine, "music", 44'100, 2, 2.5, {220, 277.2, 329.6}));
        music->loop = true;
        music->Play();
        auto voice = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
        voice->setClip(toneClip(engine, "voice", 22'050, 1, 12.0, {180, 540}));
        voice->Play();
    }

    void step(int frame) {
        for (std::size_t i = 0; i < panels.size(); ++i) {
            const float t = frame / 30.0f + static_cast<float>(i);
            panels[i]->transform().setPosition({2.2f * std::sin(t * 0.7f), 3.5f * std::cos(t * 0.5f + i), float(i) * 0.8f});
            panels[i]->transform().setEulerAngles({20 * std::sin(t), frame * 2.0f + i * 30, 10 * std::cos(t * 1.3f)});
        }
        harness.runFrames(1);
    }

    // Records the scene's next 300 frames; the time from the start to the finished file.
    double record(engine::Recorder& recorder, const engine::RecorderSettings& settings, int firstFrame) {
        const auto begin = Clock::now();
        if (auto error = recorder.start(settings)) throw std::runtime_error("start: " + *error);
        {
            engine::CameraInput pictures(harness.engine(), recorder, camera);
            engine::AudioInput sound(harness.engine(), recorder, *ears);
            for (int f = 0; f < kFrames; ++f) step(firstFrame + f);
        }
        if (auto error = recorder.finish()->wait()) throw std::runtime_error("finish: " + *error);
        return seconds(Clock::now() - begin);
    }
};

// The process's resident memory: its peak since the last reset, or now.
long residentKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The processor time this process has used, all threads together.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return s(usage.ru_utime) + s(usage.ru_stime);
}

// A recording's wall time, its processor time and how far it raised the process's resident memory above where
// it was.
struct Take {
    double seconds = 0, cpu = 0;
    long peakKb = 0, growthKb = 0;
};

template <class Record> Take measure(Record record) {
    resetPeak();
    const long before = residentKb("VmRSS:");
    const double cpuBefore = cpuSeconds();
    Take take;
    take.seconds = record();
    take.cpu = cpuSeconds() - cpuBefore;
    take.peakKb = residentKb("VmHWM:");
    take.growthKb = take.peakKb - before;
    return take;
}

// The raw files straight into the recorder, frame by frame, as ffmpeg reads them: each picture is read into a
// buffer that is then exchanged for one of the recorder's.
double recordFiles(engine::Recorder& recorder, const engine::RecorderSettings& settings, const fs::path& root) {
    std::ifstream frames(root / "frames.rgba", std::ios::binary), sound(root / "sound.f32", std::ios::binary);
    std::vector<engine::Color32> rgba(static_cast<std::size_t>(settings.width) * settings.height);
    std::vector<float> samples(static_cast<std::size_t>(settings.audioSampleRate / settings.frameRate * settings.audioChannels));
    const auto begin = Clock::now();
    if (auto error = recorder.start(settings)) throw std::runtime_error("start: " + *error);
    for (int f = 0; f < kFrames; ++f) {
        frames.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(rgba.size() * sizeof(engine::Color32)));
        sound.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float)));
        recorder.swapVideoFrame(rgba);
        recorder.addAudio(samples);
    }
    if (auto error = recorder.finish()->wait()) throw std::runtime_error("finish: " + *error);
    return seconds(Clock::now() - begin);
}

// ffmpeg on the raw files with the same settings. Its peak memory and processor time come from /usr/bin/time: a
// child forked from this process would report this process's peak as its own, which the kernel carries over to
// the program it starts.
Take runFfmpeg(const engine::RecorderSettings& settings, const fs::path& root) {
    const fs::path usage = root / "ffmpeg.usage";
    const std::string command =
        "/usr/bin/time -f '%M %U %S' -o " + usage.string() + " ffmpeg -loglevel error -y -f rawvideo -pix_fmt rgba -s " +
        std::to_string(settings.width) + "x" + std::to_string(settings.height) + " -r " +
        std::to_string(settings.frameRate) + " -i " + (root / "frames.rgba").string() + " -f f32le -ar " +
        std::to_string(settings.audioSampleRate) + " -ac " + std::to_string(settings.audioChannels) + " -i " +
        (root / "sound.f32").string() + " -vf vflip -c:v libx264 -preset " + settings.preset + " -threads " +
        std::to_string(settings.encoderThreads) + " -pix_fmt yuv420p -b:v " + std::to_string(settings.videoBitRate) +
        " -g 90 -x264-params keyint=90:min-keyint=90:scenecut=0 -c:a aac -b:a 128k " + (root / "ffmpeg.mp4").string();
    const auto begin = Clock::now();
    if (const int status = std::system(command.c_str()); status != 0)
        throw std::runtime_error("ffmpeg failed (" + std::to_string(status) + ")");
    Take take;
    take.seconds = seconds(Clock::now() - begin);
    double user = 0, system = 0;
    std::ifstream(usage) >> take.peakKb >> user >> system;
    take.cpu = user + system;
    take.growthKb = take.peakKb;
    return take;
}

// The median wall and processor times, and the highest memory of any round (a later round may find memory that
// an earlier one left to the allocator).
Take median(std::vector<Take> takes) {
    Take m;
    for (const Take& t : takes) m.peakKb = std::max(m.peakKb, t.peakKb), m.growthKb = std::max(m.growthKb, t.growthKb);
    std::sort(takes.begin(), takes.end(), [](const Take& a, const Take& b) { return a.seconds < b.seconds; });
    m.seconds = takes[takes.size() / 2].seconds;
    std::sort(takes.begin(), takes.end(), [](const Take& a, const Take& b) { return a.cpu < b.cpu; });
    m.cpu = takes[takes.size() / 2].cpu;
    return m;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("avm-bench-recorder-" + std::to_string(getpid()));
    fs::create_directories(root);
    engine::MainThreadQueue::instance().bindMainThread();
    engine::RecorderSettings settings;
    if (const char* preset = std::getenv("AVM_BENCH_PRESET")) settings.preset = preset;
    if (const char* threads = std::getenv("AVM_BENCH_THREADS")) settings.encoderThreads = std::atoi(threads);
    const int rounds = std::max(1, std::getenv("AVM_BENCH_ROUNDS") ? std::atoi(std::getenv("AVM_BENCH_ROUNDS")) : 5);
    settings.path = (root / "recorder.mp4").string();

    // The scene writes its pictures and sound out for ffmpeg, which also tells what the scene alone costs. Each
    // pass over it starts from the scene as it stands at frame 0, so all record the same pictures and sound.
    double sceneAlone = 0;
    {
        Scene scene;
        scene.step(0);
        RawRecorder raw(root / "frames.rgba", root / "sound.f32");
        sceneAlone = scene.record(raw, settings, 1) - seconds(raw.writing);
    }
    // The recorder on ffmpeg's terms (the same files in, the same settings), taking turns with ffmpeg so that
    // both meet the same load of a shared machine.
    std::vector<Take> files, ffmpeg;
    for (int r = 0; r < rounds; ++r) {
        files.push_back(measure([&] {
            auto recorder = engine::Recorder::createMp4();
            return recordFiles(*recorder, settings, root);
        }));
        ffmpeg.push_back(runFfmpeg(settings, root));
        std::printf("round %d: recorder %5.2f s, ffmpeg %5.2f s (%.2fx)\n", r + 1, files.back().seconds,
                    ffmpeg.back().seconds, files.back().seconds / ffmpeg.back().seconds);
    }
    // The whole path: the renderer draws each picture for the camera input while the listener mixes the sound.
    double inCalls = 0, tail = 0;
    const Take scene = measure([&] {
        Scene s;
        s.step(0);
        auto recorder = engine::Recorder::createMp4();
        TimedRecorder timed(*recorder);
        const double total = s.record(timed, settings, 1);
        inCalls = seconds(timed.inCalls);
        tail = seconds(Clock::now() - timed.finishing);
        return total;
    });

    const Take theirs = median(ffmpeg);
    auto line = [&](const char* what, const Take& t) {
        std::printf("%-34s %5.2f s (%3.0f frames/s, %.2fx ffmpeg), processor %5.1f s, peak %4ld MB, +%4ld MB "
                    "(%.2fx ffmpeg's peak)\n", what, t.seconds, kFrames / t.seconds, t.seconds / theirs.seconds, t.cpu,
                    t.peakKb / 1024, t.growthKb / 1024, double(t.growthKb) / theirs.peakKb);
    };
    std::printf("preset %s, encoder threads %d, 300 frames of %d x %d; times: medians of %d rounds, memory: their highest\n", settings.preset.c_str(),
                settings.encoderThreads, settings.width, settings.height, rounds);
    std::printf("%-34s %5.2f s (%3.0f frames/s), processor %5.1f s, peak %4ld MB\n", "ffmpeg, raw files",
                theirs.seconds, kFrames / theirs.seconds, theirs.cpu, theirs.peakKb / 1024);
    line("recorder, raw files", median(files));
    line("recorder, camera and audio inputs", scene);
    std::printf("%-34s %5.2f s in the recorder's calls on the main thread, %.2f s from finish() to the file\n",
                "  of which", inCalls, tail);
    std::printf("%-34s %5.2f s\n", "the scene alone (render and mix)", sceneAlone);
    fs::remove_all(root);
}
