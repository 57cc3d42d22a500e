#pragma once
// Constants shared by the scenes.

namespace avm::COMMON {

inline constexpr const char* MODELPATH = "model/";
inline constexpr const char* AUDIOPATH = "audio/";
inline constexpr const char* EFFECTPATH = "effect/";
inline constexpr const char* SPRITEPATH = "tex/";
// Background colour of a new storyboard frame.
inline constexpr int DEFAULT_BAK_R = 128;
inline constexpr int DEFAULT_BAK_G = 128;
inline constexpr int DEFAULT_BAK_B = 128;
inline constexpr float DEFAULT_HIGHT = 2.0f;

}  // namespace avm::COMMON
