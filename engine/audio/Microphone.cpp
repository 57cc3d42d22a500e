/*
 * Records from a replaceable capture device into a clip. Start() begins the device and hands out a
 * silent clip of full length; End() works out from the game time passed how many samples are due,
 * takes them from the device and writes them at the clip's start. recording_ is true only while
 * device_ is set, which End() relies on. The generator and WAV devices do nothing in real time:
 * they deliver their samples when the capture ends.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/WavReader.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

class GeneratorCapture final : public CaptureDevice {
public:
    std::string name() const override { return "generator"; }
    bool begin(int) override { return true; }
    std::vector<float> end(size_t wanted) override {
        std::vector<float> out(wanted);
        // A ramp from -1.0 to 0.99 that repeats every 200 samples; i = 50 gives -0.5. The cast to
        // int comes before the subtraction because size_t cannot go negative.
        for (size_t i = 0; i < wanted; ++i) out[i] = static_cast<float>(static_cast<int>(i % 200) - 100) / 100.0f;
        return out;
    }
};

class WavFileCapture final : public CaptureDevice {
public:
    explicit WavFileCapture(std::string path) : path_(std::move(path)) {}
    std::string name() const override { return path_; }
    bool begin(int) override {
        samples_.clear();
        std::ifstream in(path_, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto clip = readWav(bytes, "microphone");
        if (!clip) {
            Log::warning("microphone: \"" + path_ + "\" is not a readable WAV file; capturing silence");
            // Still a successful start: samples_ is empty, so end() returns only zeros.
            return true;
        }
        const auto& data = clip->data();
        const size_t channels = static_cast<size_t>(std::max(1, clip->channels()));
        // Samples are interleaved, so stepping by the channel count keeps the first channel:
        // indexes 0, 2, 4 for stereo.
        for (size_t i = 0; i < data.size(); i += channels) samples_.push_back(data[i]);
        return true;
    }
    std::vector<float> end(size_t wanted) override {
        std::vector<float> out(wanted, 0.0f);
        // Copies no more than the file holds; the rest of out keeps its zeros.
        std::copy_n(samples_.begin(), std::min(wanted, samples_.size()), out.begin());
        return out;
    }

private:
    std::string path_;
    std::vector<float> samples_;
};

}  // namespace

std::unique_ptr<CaptureDevice> makeGeneratorCapture() { return std::make_unique<GeneratorCapture>(); }
std::unique_ptr<CaptureDevice> makeWavFileCapture(std::string path) {
    return std::make_unique<WavFileCapture>(std::move(path));
}

Microphone::~Microphone() {
    // Ends the device directly, without reading the clock or writing to the clip as End() would.
    if (recording_ && device_) device_->end(0);
}

Microphone& Microphone::current() { return Engine::current().service<Microphone>(); }

void Microphone::setDevice(std::unique_ptr<CaptureDevice> device) {
    // Must come before the swap, since the samples have to be taken from the device that captured
    // them.
    if (recording_) End("");
    device_ = std::move(device);
}

std::vector<std::string> Microphone::devices() const {
    if (!device_) return {};
    return {device_->name()};
}

Ref<AudioClip> Microphone::Start(const std::string& deviceName, bool, int lengthSeconds, int frequency) {
    if (recording_) End(deviceName);
    if (!device_ || lengthSeconds <= 0 || frequency <= 0) return {};
    if (!device_->begin(frequency)) {
        Log::warning("microphone: the capture device did not start");
        return {};
    }
    // Made only after the device has started, so a failed start adds no asset.
    clip_ = Engine::current().assets().add(AudioClip::Create("Microphone", lengthSeconds * frequency, 1, frequency, false));
    recording_ = true;
    startTime_ = Time::timeAsDouble();
    return clip_;
}

bool Microphone::IsRecording(const std::string&) const { return recording_; }

void Microphone::End(const std::string&) {
    if (!recording_) return;
    recording_ = false;
    const double elapsed = std::max(0.0, Time::timeAsDouble() - startTime_);
    // If the clip was destroyed meanwhile, zero samples are wanted, but the device is still ended
    // below.
    const size_t capacity = clip_ ? static_cast<size_t>(clip_->samples()) : 0;
    // 2.5 s at 11,000 Hz asks for 27,500 samples; a 15 s clip caps the request at 165,000.
    const size_t wanted = clip_ ? std::min(capacity, static_cast<size_t>(std::llround(elapsed * clip_->frequency())))
                                : 0;
    auto samples = device_->end(wanted);
    // A device may deliver fewer samples than wanted; the rest of the clip then stays silent.
    if (clip_ && !samples.empty()) clip_->SetData(samples, 0);
}

}  // namespace engine
