/*
 * Turns a clip into a continuous stream at the output format and adds it to a mix span by span.
 * addInto() compares the requested start with where the last span ended; if they differ too much,
 * restart() rebuilds the libswresample context at the new place. produce() then feeds clip frames
 * until the span is filled or the clip runs out. Positions are in output frames, except fed_,
 * which counts clip frames.
 */
#include "engine/audio/ClipResampler.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr std::int64_t kChunkFrames = 256;  // clip frames given to the resampler at a time
// Start times are derived from a float, so an exact match cannot be expected. At 48,000 Hz two
// frames are about 0.04 ms.
constexpr double kJoinFrames = 2.0;         // a span this close to where the last ended continues it

}  // namespace

// Keeps a reference to the clip, which must outlive this object while it is used.
ClipResampler::ClipResampler(const AudioClip& clip, bool loop, int outputRate, int outputChannels)
    : clip_(clip), loop_(loop), outputRate_(outputRate), outputChannels_(outputChannels) {}

ClipResampler::~ClipResampler() { swr_free(&swr_); }

bool ClipResampler::matches(const AudioClip& clip, bool loop, int outputRate, int outputChannels) const {
    return &clip == &clip_ && loop == loop_ && outputRate == outputRate_ && outputChannels == outputChannels_;
}

void ClipResampler::restart(double startFrame) {
    swr_free(&swr_);
    AVChannelLayout in{}, out{};
    av_channel_layout_default(&in, clip_.channels());
    av_channel_layout_default(&out, outputChannels_);
    swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_FLT, outputRate_, &in, AV_SAMPLE_FMT_FLT, clip_.frequency(), 0, nullptr);
    if (swr_) {
        // The library's own down-mix would lower a mono clip by 3 dB on each side.
        if (clip_.channels() == 1 && outputChannels_ == 2) {
            const double both[] = {1.0, 1.0};
            swr_set_matrix(swr_, both, 1);
        } else if (clip_.channels() == 2 && outputChannels_ == 1) {
            const double half[] = {0.5, 0.5};
            swr_set_matrix(swr_, half, 2);
        }
        // Comes last because the matrices have to be set before initialisation. On failure swr_
        // becomes null again, and produce() then makes nothing, leaving the span silent.
        if (swr_init(swr_) < 0) swr_free(&swr_);
    }
    // From output frames to clip frames: 960 at 48,000 Hz is frame 480 of a 24,000 Hz clip. A
    // negative start begins at frame 0.
    const double clipFrame = std::max(0.0, startFrame) * clip_.frequency() / outputRate_;
    fed_ = std::min<std::int64_t>(std::llround(clipFrame), clip_.samples());
    drained_ = false;
}

std::size_t ClipResampler::produce(std::size_t frames, std::size_t at) {
    const auto clipFrames = static_cast<std::int64_t>(clip_.samples());
    const int channels = clip_.channels();
    std::size_t made = 0;
    while (swr_ && made < frames) {
        auto* out = reinterpret_cast<std::uint8_t*>(scratch_.data() + (at + made) * outputChannels_);
        const std::uint8_t* in = nullptr;
        int count = 0;
        if (fed_ < clipFrames) {
            // A 600-frame clip is fed as 256, 256 and 88 frames.
            count = static_cast<int>(std::min(kChunkFrames, clipFrames - fed_));
            in = reinterpret_cast<const std::uint8_t*>(clip_.data().data() + fed_ * channels);
            fed_ += count;
        } else if (loop_ && clipFrames > 0) {
            // Only the read position goes back; the filter state stays, so the loop point is
            // smoothed like any other place in the stream.
            fed_ = 0;  // the stream goes on from the clip's start
            continue;
        } else if (drained_) {
            break;
        } else {
            drained_ = true;  // no input: the resampler gives what it holds back
        }
        // May return 0 while the filter is filling, so the loop goes on feeding.
        const int got = swr_convert(swr_, &out, static_cast<int>(frames - made), in ? &in : nullptr, count);
        if (got < 0) break;
        made += static_cast<std::size_t>(got);
    }
    return made;
}

void ClipResampler::addInto(std::span<float> out, double startSeconds) {
    if (clip_.samples() <= 0 || clip_.frequency() <= 0 || outputRate_ <= 0 || outputChannels_ <= 0) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(outputChannels_);
    double start = startSeconds * outputRate_;
    double gap = start - nextFrame_;
    const double length = static_cast<double>(clip_.samples()) * outputRate_ / clip_.frequency();
    // Takes the nearest wrap: with length 96,000, a last end of 95,200 and a start of -800, the
    // gap of -96,000 becomes 0 and the stream continues.
    if (loop_) gap = std::remainder(gap, length);  // the source's time wraps at the clip's end
    // A span with the clip's start inside it: silence before that.
    std::size_t lead = 0;
    if (std::abs(gap) > kJoinFrames) {
        restart(start);
        // With start -300 and 800 frames, 300 stay silent and 500 are produced.
        if (start < 0) lead = std::min(frames, static_cast<std::size_t>(std::llround(-start)));
        // Only a restart adopts the caller's start. Joined spans count their own frames, so small
        // timing errors do not disturb the stream.
        nextFrame_ = start;
    }
    // Zeroed first, so frames that produce() does not reach add silence.
    scratch_.assign(frames * static_cast<std::size_t>(outputChannels_), 0.0f);
    produce(frames - lead, lead);
    for (std::size_t i = 0; i < scratch_.size(); ++i) out[i] += scratch_[i];
    nextFrame_ += static_cast<double>(frames);
    if (loop_ && nextFrame_ >= length) nextFrame_ = std::fmod(nextFrame_, length);
}

}  // namespace engine
