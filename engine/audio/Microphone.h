#pragma once
// The device's microphone, one per engine. The host's settings choose the capture device (the sound card, a WAV
// file for hosts without one, or the generator of the tests); without a device the microphone reports none.
//
//   auto& mic = Microphone::current();
//   if (mic.devices().empty()) { ...no microphone... }
//   Ref<AudioClip> clip = mic.Start("", false, 15, 11000);   // a 15-second clip, silent until the end
//   ...frames pass...
//   mic.End("");                                             // the clip now holds what was captured
//
// A capture covers the game time between Start and End (at most the clip's length): the file and the generator
// deliver exactly that many samples, the sound card what it recorded meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class CaptureDevice {
public:
    virtual ~CaptureDevice() = default;
    virtual std::string name() const = 0;
    // Begins capturing single-channel samples at the rate; false when the device cannot.
    virtual bool begin(int frequency) = 0;
    // Ends the capture: the samples captured since begin, at most `wanted`.
    virtual std::vector<float> end(size_t wanted) = 0;
};

// Deterministic samples for tests: s[i] = ((i % 200) - 100) / 100.
std::unique_ptr<CaptureDevice> makeGeneratorCapture();
// The first channel of a WAV file, from its start at every capture, silence after its end; the file's rate is
// taken as the capture's (no resampling). A file that cannot be read captures silence and logs why.
std::unique_ptr<CaptureDevice> makeWavFileCapture(std::string path);
// The sound card's default capture device; none when the machine has none.
std::unique_ptr<CaptureDevice> makeAlsaCapture();

class Microphone {
public:
    explicit Microphone(Engine&) {}
    ~Microphone();
    static Microphone& current();

    // None: the device reports no microphone.
    void setDevice(std::unique_ptr<CaptureDevice> device);
    // The names of the microphones; empty when there is none.
    std::vector<std::string> devices() const;
    // Starts the default device (any name is the default) for a clip of `lengthSeconds`; none without a device
    // or when it cannot start. A capture under way is ended first.
    Ref<AudioClip> Start(const std::string& deviceName, bool loop, int lengthSeconds, int frequency);
    bool IsRecording(const std::string& deviceName) const;
    void End(const std::string& deviceName);

private:
    std::unique_ptr<CaptureDevice> device_;
    Ref<AudioClip> clip_;
    bool recording_ = false;
    double startTime_ = 0;
};

}  // namespace engine
