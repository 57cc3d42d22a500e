/*
 * Walks the chunks of a RIFF WAVE image in memory, takes the channel count, rate and sample width
 * from the format chunk, and turns the first data chunk after it into floats for a new AudioClip.
 * Input it rejects gives a null pointer.
 */
#include "engine/audio/WavReader.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

std::uint32_t u32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::unique_ptr<AudioClip> readWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = u32(chunk + 4);
        // The loop condition keeps pos + 8 within the buffer, so this subtraction cannot wrap,
        // whatever size the chunk claims.
        if (size > bytes.size() - pos - 8) return nullptr;  // truncated
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || u16(body) != 1) return nullptr;  // PCM only
            channels = u16(body + 2);
            rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
            if (channels < 1 || rate < 1 || (bits != 8 && bits != 16)) return nullptr;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return nullptr;
            size_t width = static_cast<size_t>(bits / 8);
            size_t count = size / width;
            // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo are 5
            // samples, hence 2 frames and 4 floats.
            int frames = static_cast<int>(count / static_cast<size_t>(channels));
            std::vector<float> samples(static_cast<size_t>(frames) * channels);
            // 8-bit WAVE samples are unsigned with silence at 128, 16-bit ones are signed; both
            // land in [-1, 1), so byte 0 gives -1.0 and byte 255 gives 0.9921875.
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = bits == 8 ? (static_cast<int>(body[i]) - 128) / 128.0f
                                       : static_cast<std::int16_t>(u16(body + 2 * i)) / 32768.0f;
            auto clip = AudioClip::Create(name, frames, channels, rate, false);
            clip->SetData(samples, 0);
            return clip;
        }
        // A chunk of 5 bytes advances pos by 14: 8 of header, 5 of body and 1 of padding.
        pos += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return nullptr;
}

}  // namespace engine
