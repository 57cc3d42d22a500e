#pragma once
// Reads a RIFF WAVE file of 8- or 16-bit PCM, any channel count and rate, into a clip of float samples.
// Chunks other than "fmt " and "data" are skipped; anything damaged or of another encoding gives none.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

std::unique_ptr<AudioClip> readWav(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace engine
