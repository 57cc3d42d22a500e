#pragma once
// Colours of the description go to shaders as four floats of byte / 255; a float colour comes back as bytes by
// clamping each channel to 0..1, scaling by 255 and rounding to the nearest integer, halves to the even one.
#include <cmath>
#include <cstdint>

#include "avatar/AvatarRecords.h"
#include "engine/base/Vector4.h"

namespace avm {

inline engine::Vector4 toShader(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

inline std::uint8_t toByte(float channel) {
    if (!(channel > 0)) return 0;  // also NaN
    if (channel >= 1) return 255;
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<std::uint8_t>(std::nearbyint(channel * 255.0f));
}

inline Color32 toBytes(engine::Vector4 c) { return {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)}; }

}  // namespace avm
