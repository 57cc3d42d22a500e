#pragma once
// Drives a module from the host's side on a real clock: command texts from standard input, one per line, or
// from a host script whose lines may also pace the session:
//   #wait ID        run frames until a message with that id has arrived (60 s at most)
//   #frames N       run N frames
//   #sleep SECONDS  run frames for that long
// Comments ('#' alone or followed by a space) and blank lines are ignored; any other '#' line is an error. Every message goes to `out` as one line.
// On the simulated clock (--sim-clock) frames follow each other without real waiting: '#sleep' and the wait limit
// count simulated time, so a session runs as fast as the machine allows and always the same way; while web requests
// are out and nothing else is to do, the simulated clock stands still (two minutes of real time at most).
// At the end of standard input the session runs on until start-up has finished and no work is under way.
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/AvatarModule.h"

namespace avm::app {

struct ScriptStep {
    enum class Kind { Command, Wait, Frames, Sleep } kind = Kind::Command;
    std::string text;     // the command text, or the id waited for
    double seconds = 0;
    int frames = 0;
};

// The steps of a host script; a bad pacing line is an error naming its line number.
std::vector<ScriptStep> parseHostScript(std::string_view script, std::string& error);

class HostSession {
public:
    HostSession(AvatarModule& module, double frameRate, bool realTime, std::ostream& out);

    // Returns the process's exit code: 0, or 1 when a wait timed out (or, for standard input, when work was still
    // under way a minute after its end).
    int runScript(const std::vector<ScriptStep>& steps);
    // Reads standard input (file descriptor 0) until its end, running frames meanwhile. A line longer than
    // `maxLineBytes` is dropped with a log line.
    static constexpr size_t kMaxLineBytes = 64u << 20;
    int runStdin(size_t maxLineBytes = kMaxLineBytes);

    // Splits input into lines as it arrives, looking at each byte once; a line past the bound is dropped.
    class StdinLines {
    public:
        explicit StdinLines(size_t maxLine) : maxLine_(maxLine) {}
        void feed(const char* data, size_t size, const std::function<void(std::string)>& line);
        // The end of input: a last line without its line end still counts.
        void finish(const std::function<void(std::string)>& line);

    private:
        size_t maxLine_;
        std::string pending_;
        bool dropping_ = false;
    };

private:
    void frame();
    bool seen(const std::string& id) const;
    // Seconds on the session's clock: steady real time, or the simulated frames run so far.
    double now() const;

    AvatarModule& module_;
    double frameSeconds_;
    bool realTime_;
    double simulated_ = 0;
    // Real time the simulated clock may stand still for web requests over the whole session.
    std::chrono::steady_clock::duration holdBudget_ = std::chrono::seconds(120);
    std::ostream& out_;
    std::vector<std::string> ids_;
    double nextFrame_ = 0;  // steady-clock seconds of the next frame
};

}  // namespace avm::app
