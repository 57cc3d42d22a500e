/*
 * Plays the host's part for a module: it sends command texts, runs frames and writes each message
 * to the output. Input is either a parsed script, whose steps decide how many frames run, or
 * standard input, which is polled between frames. Both ways share frame(), which advances real or
 * simulated time, and now(), which measures limits on the same clock. The message callback records
 * ids, and the script's waits look for them there.
 */
#include "app/HostSession.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"

namespace avm::app {
namespace {

constexpr double kWaitLimitSeconds = 60;
constexpr double kFinishLimitSeconds = 60;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Parsing does not throw: text that is not a JSON object, or has no "id", gives an empty id. An id
// that is not a string is kept as its JSON text, so {"id":7} satisfies "#wait 7".
std::string messageId(const std::string& message) {
    auto j = nlohmann::json::parse(message, nullptr, false);
    if (!j.is_object() || !j.contains("id")) return {};
    return j["id"].is_string() ? j["id"].get<std::string>() : j["id"].dump();
}

}  // namespace

// On failure the result is empty and `error` is set. An empty script also gives no steps, so
// callers must look at `error` to tell the two apart.
std::vector<ScriptStep> parseHostScript(std::string_view script, std::string& error) {
    std::vector<ScriptStep> steps;
    int number = 0;
    for (std::string_view raw : engine::text::split(script, '\n')) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view line = engine::text::trim(raw);
        if (line.empty()) continue;
        if (line.front() != '#') {
            // The untrimmed line is sent, less a trailing carriage return, so spaces around a
            // command survive.
            steps.push_back({ScriptStep::Kind::Command, std::string(raw), 0, 0});
            continue;
        }
        // Matches only when a space follows the word: "#frames 5" gives "5", while "#frames" alone
        // and "#framesets 5" give nothing and end up as bad pacing lines.
        auto arg = [&](std::string_view word) -> std::optional<std::string_view> {
            if (!engine::text::startsWith(line, word) || line.size() == word.size() || line[word.size()] != ' ')
                return std::nullopt;
            return engine::text::trim(line.substr(word.size()));
        };
        bool bad = false;
        if (auto id = arg("#wait")) {
            bad = id->empty();
            steps.push_back({ScriptStep::Kind::Wait, std::string(*id), 0, 0});
        } else if (auto n = arg("#frames")) {
            auto frames = engine::text::tryParseInt32(*n);
            bad = !frames || *frames < 0;
            // The fallback 0 never runs as a step, because a bad line discards the whole list
            // below.
            steps.push_back({ScriptStep::Kind::Frames, {}, 0, frames.value_or(0)});
        } else if (auto s = arg("#sleep")) {
            auto seconds = engine::text::tryParseDouble(*s);
            bad = !seconds || *seconds < 0;
            steps.push_back({ScriptStep::Kind::Sleep, {}, seconds.value_or(0), 0});
        } else {
            // A comment is '#' alone or followed by a space; any other word is a pacing line misspelt.
            bad = line.size() > 1 && line[1] != ' ' && line[1] != '\t';
        }
        if (bad) {
            error = "line " + std::to_string(number) + ": bad pacing line: " + std::string(line);
            return {};
        }
    }
    return steps;
}

HostSession::HostSession(AvatarModule& module, double frameRate, bool realTime, std::ostream& out)
    : module_(module), frameSeconds_(1.0 / frameRate), realTime_(realTime), out_(out) {
    // The callback captures this session, so it must not be called once the session has ended.
    // Each message is flushed so that a reader on a pipe sees it at once.
    module_.setMessageCallback([this](const std::string& message) {
        out_ << message << '\n' << std::flush;
        ids_.push_back(messageId(message));
    });
    nextFrame_ = steadySeconds();
}

double HostSession::now() const { return realTime_ ? steadySeconds() : simulated_; }

void HostSession::frame() {
    if (!realTime_) {
        // The clock moves before the frame runs; any wait for web results afterwards uses real
        // time only.
        simulated_ += frameSeconds_;
        module_.runFrame(frameSeconds_);
        module_.holdClockForWeb(holdBudget_);
        return;
    }
    double now = steadySeconds();
    if (now < nextFrame_) {
        std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
    }
    // A frame that comes late advances the clock by the time that really passed.
    double start = std::max(now, nextFrame_);
    double dt = frameSeconds_;
    // With 0.04 s frames due at 10.00, a start at 10.03 keeps dt at 0.04, while a start at 10.10
    // gives 0.14, the time since the previous slot at 9.96.
    if (start - nextFrame_ > frameSeconds_) dt += start - nextFrame_;
    // Counted from this start, so missed frames are not made up in a burst.
    nextFrame_ = start + frameSeconds_;
    module_.runFrame(dt);
}

bool HostSession::seen(const std::string& id) const {
    for (const auto& i : ids_) {
        if (i == id) return true;
    }
    return false;
}

int HostSession::runScript(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
            case ScriptStep::Kind::Command:
                // This only queues the text; commands in a row, with no frames between them, are
                // delivered together in the next frame that runs.
                module_.send(step.text);
                break;
            case ScriptStep::Kind::Frames:
                for (int i = 0; i < step.frames; ++i) frame();
                break;
            case ScriptStep::Kind::Sleep: {
                double end = now() + step.seconds;
                while (now() < end) frame();
                break;
            }
            case ScriptStep::Kind::Wait: {
                double end = now() + kWaitLimitSeconds;
                // A message that came before this step also counts, provided it arrived after the
                // last completed wait.
                while (!seen(step.text)) {
                    if (now() > end) {
                        engine::Log::error("host script: no message " + step.text + " within 60 seconds");
                        return 1;
                    }
                    frame();
                }
                // Ids other than the awaited one go too: if B arrives before A, "#wait A" followed
                // by "#wait B" needs another B.
                ids_.clear();  // a later wait for the same id waits for a new message
                break;
            }
        }
    }
    frame();  // delivers the last commands
    return 0;
}

// Input may be cut anywhere, so an unfinished line stays in pending_ until a later call. With a
// bound of 5 and "abc" pending, feeding "def\ngh" drops the first line, as 3 + 3 exceeds 5, and
// leaves "gh" pending.
void HostSession::StdinLines::feed(const char* data, size_t size, const std::function<void(std::string)>& line) {
    for (const char* end = data + size; data < end;) {
        const char* nl = static_cast<const char*>(std::memchr(data, '\n', static_cast<size_t>(end - data)));
        const size_t take = static_cast<size_t>((nl ? nl : end) - data);
        if (!dropping_) {
            if (pending_.size() + take > maxLine_) {
                engine::Log::error("host command dropped: longer than " + std::to_string(maxLine_) + " bytes");
                pending_.clear();
                dropping_ = true;
            } else {
                pending_.append(data, take);
            }
        }
        // Skipped bytes are passed over too, so a dropped line costs no memory and its line end is
        // still found.
        data += take;
        if (!nl) break;
        ++data;
        if (!dropping_) {
            if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
            line(std::move(pending_));
        }
        // Moving from a string leaves its content unspecified, so it is cleared before the next
        // line starts.
        pending_.clear();
        dropping_ = false;
    }
}

void HostSession::StdinLines::finish(const std::function<void(std::string)>& line) {
    if (!dropping_ && !pending_.empty()) line(std::move(pending_));
    pending_.clear();
    dropping_ = false;
}

int HostSession::runStdin(size_t maxLineBytes) {
    StdinLines lines(maxLineBytes);
    auto send = [this](std::string text) { module_.send(text); };
    bool open = true;
    while (open) {
        // On the simulated clock time stands still while the host is silent: one frame per batch of input.
        int waitMs = realTime_ ? static_cast<int>(std::max(0.0, nextFrame_ - steadySeconds()) * 1000) : -1;
        pollfd fd{0, POLLIN, 0};
        // On the real clock the wait lasts until the next frame is due, in whole milliseconds and
        // never below zero; on the simulated clock -1 waits without limit.
        int ready = ::poll(&fd, 1, waitMs);
        if (ready > 0) {
            char buf[65536];
            ssize_t n = ::read(0, buf, sizeof buf);
            // Zero is the end of input and a negative count a read error; both close the loop
            // after passing on an unfinished last line.
            if (n <= 0) {
                open = false;
                lines.finish(send);
            } else {
                lines.feed(buf, static_cast<size_t>(n), send);
            }
        }
        // The frame after the end of input runs even if it is not yet due, so the last command is
        // delivered.
        if (!realTime_ || steadySeconds() >= nextFrame_ || !open) frame();
    }
    // The host has gone: what is under way (start-up, downloads, an export) finishes first, within a limit.
    const double end = now() + kFinishLimitSeconds;
    // Frames must go on here, since they deliver the queued results that let busy() turn false.
    while (module_.busy()) {
        if (now() > end) {
            engine::Log::error("end of input: work still under way after " +
                               std::to_string(static_cast<int>(kFinishLimitSeconds)) + " seconds, quitting");
            return 1;
        }
        frame();
    }
    return 0;
}

}  // namespace avm::app
