#pragma once
// The library's logging front. Each level writes only when its switch in Config is on. Texts are composite
// formats with numbered placeholders ("{0}", "{1,5}", "{{" for a brace); when a format cannot be filled, the
// line is the format itself, "------>error:" and the formatting error.
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"

namespace ravik {

class Debugger {
public:
    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Info, format, {ToText(args)...});
    }
    template <class... Args>
    static void LogWarning(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Warning, format, {ToText(args)...});
    }
    template <class... Args>
    static void LogError(std::string_view format, const Args&... args) {
        Write(engine::LogLevel::Error, format, {ToText(args)...});
    }

    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Fills the placeholders; throws FormatError for a missing argument or a malformed placeholder.
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    // Text of a value as the library writes it (booleans as "True"/"False").
    static std::string ToText(std::string_view s) { return std::string(s); }
    static std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(bool b) { return b ? "True" : "False"; }
    static std::string ToText(char c) { return std::string(1, c); }
    template <std::integral T>
    static std::string ToText(T v) { return std::to_string(v); }
    template <std::floating_point T>
    static std::string ToText(T v) { return FloatText(static_cast<double>(v)); }
    template <class E>
        requires std::is_enum_v<E>
    static std::string ToText(E e) { return std::to_string(static_cast<std::underlying_type_t<E>>(e)); }

private:
    static void Write(engine::LogLevel level, std::string_view format, const std::vector<std::string>& args);
    static std::string FloatText(double v);
};

}  // namespace ravik
