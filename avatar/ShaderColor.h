#pragma once
// Colours of the description go to shaders as four floats of byte / 255.
#include "avatar/AvatarRecords.h"
#include "engine/base/Vector4.h"

namespace avm {

inline engine::Vector4 toShader(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace avm
