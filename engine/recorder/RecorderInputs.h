#pragma once
// What feeds a recorder while it records: the picture of a camera at each recorded frame, and the listener's
// mix of the playing audio for the same span of module time. Both follow the module's frame clock from the
// moment they are made: at 30 fps, 2 simulated seconds give 60 frames and 2 s of samples, however fast or slow
// the frames really ran. A frame that covers several recorded frames repeats its picture; one that covers none
// adds none. Each input stops when it goes (or when the recorder stops recording).
#include <span>
#include <vector>

#include "engine/audio/AudioMix.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class Engine;
class Recorder;
class RenderTexture;

class CameraInput {
public:
    CameraInput(Engine& engine, Recorder& recorder, Ref<Camera> camera);
    // The camera renders into `target` (of the recording's size), which stays its target so that a UI image can
    // show the same picture, and that picture is recorded.
    CameraInput(Engine& engine, Recorder& recorder, Ref<Camera> camera, Ref<RenderTexture> target);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

private:
    void step();

    Engine& engine_;
    Recorder& recorder_;
    Ref<Camera> camera_;
    Ref<RenderTexture> target_;  // the camera draws each recorded picture into it
    bool ownTarget_ = true;      // made here (and handed over frame by frame), not the caller's
    std::int64_t startNs_;
    std::int64_t framesTaken_ = 0;
    FramePhaseHook hook_;
};

class AudioInput {
public:
    AudioInput(Engine& engine, Recorder& recorder, AudioMix& mix);

private:
    void step();

    Engine& engine_;
    Recorder& recorder_;
    AudioMix& mix_;
    std::int64_t startNs_;
    std::int64_t samplesTaken_ = 0;
    std::vector<float> buffer_;
    FramePhaseHook hook_;
};

}  // namespace engine
