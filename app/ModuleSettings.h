#pragma once
// The settings of one module instance, given by the host (the command line or the C interface).
#include <optional>
#include <string>
#include <vector>

namespace avm::app {

struct ModuleSettings {
    std::string dataFolder = "data";             // persistent data, caches, screenshots, exports
    std::string resourceFolder = "resources";    // built-in resources (config texts, scenes, templates)
    std::string webApiAddress = "http://127.0.0.1:8750";  // asked for the resource environment at start-up
    std::string environment = "test";            // the resource environment's name
    double frameRate = 30.0;
    // The object store's long-term keys ("oss.accessKeyId", "oss.accessKeySecret"): empty unless configured;
    // temporary credentials replace them before every upload. Never logged.
    std::string ossAccessKeyId;
    std::string ossAccessKeySecret;
};

// The command line: settings, an optional host script, or help. An error names the bad argument.
struct CommandLine {
    ModuleSettings settings;
    std::optional<std::string> script;
    bool simulatedClock = false;
    bool help = false;
    std::string error;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

}  // namespace avm::app
