#pragma once
// One playing clip as a stream at the listener's output rate and channel count, resampled by libswresample
// (mono goes to both sides at full level, stereo is averaged for a mono output). The stream keeps its filter
// state from one span to the next, so consecutive spans join without a seam; a span that does not follow the
// last one (the source started again, or its time jumped) starts the stream afresh from there.
#include <cstdint>
#include <span>
#include <vector>

struct SwrContext;

namespace engine {

class AudioClip;

class ClipResampler {
public:
    ClipResampler(const AudioClip& clip, bool loop, int outputRate, int outputChannels);
    ~ClipResampler();
    ClipResampler(const ClipResampler&) = delete;
    ClipResampler& operator=(const ClipResampler&) = delete;

    bool matches(const AudioClip& clip, bool loop, int outputRate, int outputChannels) const;
    // Adds the clip's sound for the span of out.size() / channels frames that starts `startSeconds` into the
    // clip (negative: the clip starts within the span) into `out`. Silence past the end of a clip that does
    // not loop.
    void addInto(std::span<float> out, double startSeconds);

private:
    void restart(double startFrame);
    // Resampled frames into scratch_, as many as asked while the clip has any.
    std::size_t produce(std::size_t frames, std::size_t at);

    const AudioClip& clip_;
    bool loop_;
    int outputRate_;
    int outputChannels_;
    SwrContext* swr_ = nullptr;
    std::int64_t fed_ = 0;      // the next clip frame to give the resampler
    bool drained_ = false;      // the clip's end has been given (no loop)
    double nextFrame_ = -1e18;  // where the last span ended, in output frames into the clip
    std::vector<float> scratch_;
};

}  // namespace engine
