// The sound card's capture device: a reader thread takes 16-bit mono frames from the default ALSA device while
// a capture runs.
#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/audio/Microphone.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

class AlsaCapture final : public CaptureDevice {
public:
    ~AlsaCapture() override { stop(); }
    std::string name() const override { return "default"; }

    bool begin(int frequency) override {
        stop();
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_CAPTURE, 0) < 0) return false;
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                               static_cast<unsigned>(frequency), 1, 100000) < 0) {
            snd_pcm_close(pcm);
            return false;
        }
        pcm_ = pcm;
        samples_.clear();
        running_ = true;
        reader_ = std::thread([this] { read(); });
        return true;
    }

    std::vector<float> end(size_t wanted) override {
        stop();
        std::lock_guard lock(mutex_);
        if (samples_.size() > wanted) samples_.resize(wanted);
        return std::move(samples_);
    }

private:
    void read() {
        short buffer[1024];
        while (running_) {
            snd_pcm_sframes_t n = snd_pcm_readi(pcm_, buffer, 1024);
            if (n < 0) n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
            if (n < 0) break;
            std::lock_guard lock(mutex_);
            for (snd_pcm_sframes_t i = 0; i < n; ++i) samples_.push_back(buffer[i] / 32768.0f);
        }
    }
    void stop() {
        running_ = false;
        if (reader_.joinable()) reader_.join();
        if (pcm_) snd_pcm_close(pcm_);
        pcm_ = nullptr;
    }

    snd_pcm_t* pcm_ = nullptr;
    std::atomic<bool> running_{false};
    std::thread reader_;
    std::mutex mutex_;
    std::vector<float> samples_;
};

// The library's own complaints (no card on this machine) are not the module's log.
void quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<CaptureDevice> makeAlsaCapture() {
    snd_lib_error_set_handler(quiet);
    // Only a machine with a capture device has a microphone.
    snd_pcm_t* probe = nullptr;
    if (snd_pcm_open(&probe, "default", SND_PCM_STREAM_CAPTURE, SND_PCM_NONBLOCK) < 0) return nullptr;
    snd_pcm_close(probe);
    return std::make_unique<AlsaCapture>();
}

}  // namespace engine
