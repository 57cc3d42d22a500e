#pragma once
// A video recorder: frames of a camera and the listener's mix of the playing audio go into one MP4 file.
//
//   auto recorder = engine::Recorder::createMp4();           // or a FakeRecorder in tests
//   if (auto error = recorder->start(settings)) { ... }        // the file is open, the header written
//   recorder->addVideoFrame(rgba);                              // per recorded frame, bottom row first
//   recorder->addAudio(samples, frames);                        // interleaved floats at the settings' rate
//   recorder->finish()->onCompleted(...);                       // path or error, on the main thread
//
// Frames and samples are copied (or, by swapVideoFrame, exchanged) before the calls return; converting and
// encoding run off the main thread, so a call blocks only while every frame buffer is waiting for the encoder.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

struct RecorderSettings {
    std::string path;  // the MP4 written
    int width = 1080;
    int height = 1920;
    int frameRate = 30;
    std::int64_t videoBitRate = 5'909'760;
    int keyFrameSeconds = 3;
    int audioSampleRate = 48'000;  // 0: no audio stream
    int audioChannels = 2;
    // The H.264 encoder's speed against quality, and its threads (0: as many as it sees fit, about 1.5 per
    // core). "ultrafast" on 8 threads keeps 10 s of video near 3 s of encoding on a busy 15-core machine, where
    // "superfast" takes about 1.5 times as long; more threads cost memory more than they gain.
    std::string preset = "ultrafast";
    int encoderThreads = 8;
};

// The outcome of finishing: the file's path, or what went wrong ("step: cause").
class RecorderFinish : public AsyncOperation {
public:
    explicit RecorderFinish(std::string path = {}) : path_(std::move(path)) {}

    // The file written, once succeeded.
    const std::string& path() const { return path_; }
    const std::optional<std::string>& error() const { return error_; }
    bool succeeded() const { return isDone() && !error_; }

    // Blocks until the file is written or has failed, from any thread, and returns the error if any. The
    // completion callbacks still run on the main thread, at its next drain.
    std::optional<std::string> wait();

    // The writer's outcome, from any thread; completion follows on the main thread.
    void settle(std::optional<std::string> error);
    // Settles and completes at once (on the main thread).
    void fail(std::string error);

private:
    std::string path_;
    std::optional<std::string> error_;
    std::mutex mutex_;
    std::condition_variable settledChanged_;
    bool settled_ = false;
    std::optional<std::string> settledError_;
};

class Recorder {
public:
    virtual ~Recorder() = default;

    // Opens the output. Returns the error when it cannot ("already recording" when started twice).
    virtual std::optional<std::string> start(const RecorderSettings& settings) = 0;
    virtual bool isRecording() const = 0;
    const RecorderSettings& settings() const { return settings_; }

    // One frame of settings.width × settings.height RGBA pixels, bottom row first. Ignored when not recording.
    virtual void addVideoFrame(std::span<const std::uint8_t> rgba) = 0;
    // The same, handing the picture over by exchanging buffers instead of copying it: `pixels` comes back
    // holding a buffer of the same size, its contents undefined. This one copies; a recorder that keeps
    // buffers of pixels exchanges.
    virtual void swapVideoFrame(std::vector<Color32>& pixels);
    // `frames` frames of interleaved float samples in -1..1 (more is clipped). Ignored when not recording.
    virtual void addAudio(std::span<const float> samples) = 0;
    // Ends the recording: flushes the encoders and writes the file's trailer off the main thread. Finishing
    // without a start fails ("finish without start").
    virtual std::shared_ptr<RecorderFinish> finish() = 0;

    // The H.264 + AAC writer.
    static std::unique_ptr<Recorder> createMp4();

protected:
    RecorderSettings settings_;
};

}  // namespace engine
