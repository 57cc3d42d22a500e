#pragma once
// Downloads into audio clips go through a decoder that the audio module registers, so the web layer needs no
// knowledge of clips:
//
//   engine::setWebAudioDecoder([](std::span<const std::uint8_t> bytes, engine::AudioType type, const std::string& name)
//                                  -> std::unique_ptr<engine::Asset> { return AudioClip::decode(bytes, type, name); });
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/resources/Asset.h"
#include "engine/web/WebResult.h"

namespace engine {

// Returns the clip, or null when the bytes are not a sound of that type.
using WebAudioDecoder =
    std::function<std::unique_ptr<Asset>(std::span<const std::uint8_t> bytes, AudioType type, const std::string& name)>;

// Replaces the decoder (an empty one removes it); returns the previous one.
WebAudioDecoder setWebAudioDecoder(WebAudioDecoder decoder);
WebAudioDecoder webAudioDecoder();

}  // namespace engine
