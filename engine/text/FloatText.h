#pragma once
// Numbers as text, culture-invariant.
//  - formatFloat / formatDouble: the default display form of a number ("up to seven significant digits" for
//    float32, fifteen for double): rounded, trailing zeros dropped, the exponent form "1E-05" below 1e-4 and
//    from 10^precision on. Used where a number is shown or built into a name ("RecVoice83.41532.wav").
//  - jsonFloat / jsonDouble: the shortest text that reads back as the same value, always with a decimal point
//    or an exponent ("0.93", "1.0", "1E+20"); NaN and infinities as the strings "NaN", "Infinity", "-Infinity".
//    Used by the JSON writer; a float32 is never widened first.
#include <string>

namespace engine::text {

std::string formatFloat(float value);
std::string formatDouble(double value);

void appendJsonFloat(std::string& out, float value);
void appendJsonDouble(std::string& out, double value);
inline std::string jsonFloat(float value) { std::string s; appendJsonFloat(s, value); return s; }
inline std::string jsonDouble(double value) { std::string s; appendJsonDouble(s, value); return s; }

}  // namespace engine::text
