#pragma once
// Captures log lines for the lifetime of the object (a test's scope) and silences standard error meanwhile.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine::testing {

class LogCapture : public LogSink {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> lines() const;
    // True when a line of that level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    // True when a line of any level contains the text.
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    Log::Subscription subscription_;
    bool quiet_;
};

}  // namespace engine::testing
