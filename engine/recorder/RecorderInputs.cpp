#include "engine/recorder/RecorderInputs.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/resources/AssetStore.h"
#include "engine/recorder/Recorder.h"

namespace engine {

namespace {

// Recorded frames (or samples) are periods of 1/rate s; those that have ended by `elapsedNs` are due. Frame
// steps of 1/30 s are whole nanoseconds, so 30 of them end a few nanoseconds short of 1 s: a microsecond of
// slack counts that second whole.
std::int64_t dueCount(std::int64_t elapsedNs, std::int64_t rate) {
    constexpr std::int64_t kSlackNs = 1'000;
    return (elapsedNs + kSlackNs) * rate / 1'000'000'000;
}

}  // namespace

CameraInput::CameraInput(Engine& engine, Recorder& recorder, Ref<Camera> camera)
    : engine_(engine),
      recorder_(recorder),
      camera_(std::move(camera)),
      startNs_(engine.clock().gameNs()),
      hook_(engine, FramePhase::Render, [this] { step(); }) {}

CameraInput::CameraInput(Engine& engine, Recorder& recorder, Ref<Camera> camera, Ref<RenderTexture> target)
    : CameraInput(engine, recorder, std::move(camera)) {
    target_ = std::move(target);
    ownTarget_ = false;
}

CameraInput::~CameraInput() {
    if (!ownTarget_) return;
    if (auto* target = target_.tryGet()) DestroyImmediate(*target);
}

void CameraInput::step() {
    auto* camera = camera_.tryGet();
    if (!recorder_.isRecording() || !camera) return;
    const auto& settings = recorder_.settings();
    const std::int64_t due = dueCount(engine_.clock().gameNs() - startNs_, settings.frameRate);
    if (due <= framesTaken_) return;
    auto* target = target_.tryGet();
    if (!ownTarget_) {
        if (!target) return;
        camera->setTargetTexture(target_);
        camera->Render();
    } else {
        // One render target for the whole recording, drawn into in place; the camera's own target is put back.
        if (!target || target->width() != settings.width || target->height() != settings.height) {
            if (target) DestroyImmediate(*target);
            target_ = engine_.assets().add(std::make_unique<RenderTexture>(settings.width, settings.height, 16));
            target = target_.tryGet();
        }
        Ref<RenderTexture> own = camera->targetTexture();
        camera->setTargetTexture(target_);
        camera->Render();
        camera->setTargetTexture(std::move(own));
    }
    // Repeats are copied; the last (usually the only) one hands our own target's picture over, and the target gets
    // another buffer to draw the next into. A caller's target keeps its picture for whoever shows it.
    auto& pixels = target->pixelBuffer();
    const std::span<const std::uint8_t> rgba(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                             pixels.size() * sizeof(Color32));
    for (; framesTaken_ + 1 < due; ++framesTaken_) recorder_.addVideoFrame(rgba);
    if (ownTarget_)
        recorder_.swapVideoFrame(pixels);
    else
        recorder_.addVideoFrame(rgba);
    framesTaken_ = due;
}

AudioInput::AudioInput(Engine& engine, Recorder& recorder, AudioMix& mix)
    : engine_(engine),
      recorder_(recorder),
      mix_(mix),
      startNs_(engine.clock().gameNs()),
      hook_(engine, FramePhase::Render, [this] { step(); }) {}

void AudioInput::step() {
    if (!recorder_.isRecording()) return;
    const auto& settings = recorder_.settings();
    if (settings.audioSampleRate <= 0) return;
    const std::int64_t due = dueCount(engine_.clock().gameNs() - startNs_, settings.audioSampleRate);
    if (due <= samplesTaken_) return;
    const auto frames = static_cast<std::size_t>(due - samplesTaken_);
    buffer_.assign(frames * static_cast<std::size_t>(settings.audioChannels), 0.0f);
    mix_.mix(buffer_, settings.audioSampleRate, settings.audioChannels);
    recorder_.addAudio(buffer_);
    samplesTaken_ = due;
}

}  // namespace engine
