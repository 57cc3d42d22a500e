#pragma once
// The settings of one module instance, given by the host (the command line or the C interface).
#include <optional>
#include <string>
#include <vector>

namespace avm::app {

// Empty when the folder exists (or can be made) and a file can be written in it; else what is wrong.
std::string dataFolderError(const std::string& folder);
// The built-in resources beside the binary that holds the module: "<its folder>/../share/avatar-module/resources"
// (an installed executable or library, or the build tree), else "resources" in the working folder.
std::string defaultResourceFolder();

struct ModuleSettings {
    std::string dataFolder = "data";             // persistent data, caches, screenshots, exports
    std::string resourceFolder = defaultResourceFolder();  // built-in resources (config texts, scenes, templates)
    std::string webApiAddress = "http://127.0.0.1:8750";  // asked for the resource environment at start-up
    std::string environment = "test";            // the resource environment's name
    double frameRate = 30.0;
    // The object store's long-term keys ("oss.accessKeyId", "oss.accessKeySecret"): empty unless configured;
    // temporary credentials replace them before every upload. Never logged.
    std::string ossAccessKeyId;
    std::string ossAccessKeySecret;
    // The second resource site (profiles and action icons) until a scene's set-up names it; empty: built in.
    std::string cdnSiteName;
    // The editor's icon server; empty: built in.
    std::string iconServerAddress;
    // A WAV file that the microphone captures (hosts without a sound card); empty: the sound card's default
    // capture device, where the machine has one.
    std::string microphone;
};

// The command line: settings, an optional host script, or help. An error names the bad argument.
struct CommandLine {
    ModuleSettings settings;
    std::optional<std::string> script;
    bool simulatedClock = false;
    bool help = false;
    bool version = false;
    std::string error;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
// The module's version, "major.minor.patch".
const char* moduleVersion();

}  // namespace avm::app
