#pragma once
// Settings of start-up, one set per engine: the web API address asked for the resource environment (the
// host's own access point arrives only later, with the scenes' set-up commands) and the environment's name.
//
//   engine.service<StartupSettings>().serverAddress = "http://127.0.0.1:8750";
#include <string>

namespace engine {
class Engine;
}

namespace avm {

struct StartupSettings {
    explicit StartupSettings(engine::Engine&) {}
    std::string serverAddress = "http://127.0.0.1:8750";
    std::string environment = "test";
};

}  // namespace avm
