#pragma once
// One running module: its engine, the host bridge's receiving side, and the host port that hands every
// message to a callback. Used by the executable and by the C interface.
//
//   AvatarModule module(settings);
//   module.setMessageCallback([](const std::string& msg) { puts(msg.c_str()); });
//   module.send("SwitchSceneB:{}");
//   module.runFrame(1.0 / 30);
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/ModuleSettings.h"
#include "engine/host/HostPort.h"

namespace engine {
class Engine;
}

namespace avm::app {

class AvatarModule : private engine::HostPort {
public:
    using MessageCallback = std::function<void(const std::string& message)>;

    explicit AvatarModule(const ModuleSettings& settings, bool realClock = true);
    ~AvatarModule() override;
    AvatarModule(const AvatarModule&) = delete;
    AvatarModule& operator=(const AvatarModule&) = delete;

    // Messages to the host; a call other than "OnReceivedMsg" (a dialog) arrives as a JSON line
    // {"hostCall":"Class.Method","args":[...]}.
    void setMessageCallback(MessageCallback callback) { callback_ = std::move(callback); }
    // A host command text, delivered in the next frame. Any thread.
    void send(const std::string& text);
    void runFrame(double dtSeconds);
    engine::Engine& engine() { return *engine_; }

    // On the simulated clock, after a frame: while nothing is queued for the main thread and web requests are out,
    // real time passes (taken from `budget`) and simulated time does not, so a loaded machine never runs the
    // module's own time limits out before a server has answered.
    void holdClockForWeb(std::chrono::steady_clock::duration& budget);
    // Work is under way: start-up has not reached "scenes may be switched", web requests are out, or results
    // wait for the main thread.
    bool busy();

private:
    void callStatic(std::string_view className, std::string_view method,
                    const std::vector<engine::HostArg>& args) override;

    std::unique_ptr<engine::Engine> engine_;
    MessageCallback callback_;
    bool started_ = false;  // "0000" has been sent
};

}  // namespace avm::app
