/*
 * Records log lines from construction to destruction so that tests can search them. The log calls
 * write, which shares lines_ with the query methods under mutex_.
 */
#include "engine/testing/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    if (quiet_) Log::setStderrEnabled(false);
    subscription_ = Log::addSink(*this);
}

LogCapture::~LogCapture() {
    // Ends the subscription while mutex_ and lines_ still exist, as write uses both.
    subscription_ = Log::Subscription();
    if (quiet_) Log::setStderrEnabled(true);
}

void LogCapture::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

// Takes no lock here because count locks mutex_ itself.
bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

size_t LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    size_t n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine::testing
