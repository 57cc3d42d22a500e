#pragma once
// The bridge between the module and its host application.
//
// Module -> host: HostBridge::instance().callStatic("com.example.Activity", "OnReceivedMsg", {text}) goes to the
// installed HostPort (dropped, without a log line, when none is installed).
// Host -> module: sendMessage("MsgMgr", "OnReceivedMsg", text) may be called from any thread; the message is
// queued on the main-thread queue and delivered when the next frame drains it, to the named method (see
// Behaviour::expose) of the components of the active object of that name. An unknown object or method is
// logged as a warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/HostPort.h"

namespace engine {

class Engine;

// One per engine (Engine::service), so every engine, and every test, starts without a port.
class HostBridge {
public:
    explicit HostBridge(Engine&) {}
    // The running engine's bridge.
    static HostBridge& instance();

    // The host's side of the bridge; the caller keeps it alive while installed. nullptr uninstalls.
    void setPort(HostPort* port) { port_ = port; }
    HostPort* port() const { return port_; }

    void callStatic(std::string_view className, std::string_view method, const std::vector<HostArg>& args) const;
    void sendMessage(std::string objectName, std::string method, std::string text);

    // Delivers at once (the queued task of sendMessage runs this on the main thread).
    static void deliver(std::string_view objectName, std::string_view method, const std::string& text);

private:
    HostPort* port_ = nullptr;
};

}  // namespace engine
