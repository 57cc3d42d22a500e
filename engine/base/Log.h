#pragma once
// The engine's log: every line keeps its level and its exact text. Sinks receive lines in order;
// the default sink writes to standard error. Tests capture lines with engine::testing::LogCapture.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

const char* toString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view text) = 0;
};

// Process-wide log, thread-safe (worker threads of the base library log too).
class Log {
public:
    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void exception(std::string_view text) { write(LogLevel::Exception, text); }
    static void write(LogLevel level, std::string_view text);

    // Adds a sink; the returned token removes it when destroyed.
    class Subscription {
    public:
        Subscription() = default;
        explicit Subscription(LogSink* sink) : sink_(sink) {}
        Subscription(Subscription&& other) noexcept : sink_(std::exchange(other.sink_, nullptr)) {}
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();
    private:
        LogSink* sink_ = nullptr;
    };
    [[nodiscard]] static Subscription addSink(LogSink& sink);

    // The default standard-error sink can be switched off (the app's quiet mode, tests).
    static void setStderrEnabled(bool enabled);
};

}  // namespace engine
