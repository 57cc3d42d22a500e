#pragma once
// The base library's initialisation step, run once on the engine's main thread before any other use, and its
// shutdown. The calling thread becomes the library's main thread and the application-playing flag is set; the
// dispatcher is made (its assist thread starts) and the settings below are stored.
#include <map>
#include <optional>
#include <string>

#include "ravik/runtime/Config.h"
#include "ravik/runtime/DomainGroup.h"
#include "ravik/runtime/Global.h"

namespace ravik {

struct InitSettings {
    std::optional<std::string> persistentPath;
    std::optional<std::string> tempPath;
    // Domains of DATA, RESOURCE, ORIGIN, STORY, TEMP, IMG and VIDEO_IMG.
    std::map<Global::RemoteStorage, DomainGroup> domains;
    // User domains under "User_1" .. "User_<userDomainCount>".
    std::map<std::string, DomainGroup> userDomains;
    int32_t userDomainCount = 0;
    Config::LogSwitches logSwitches;
    Config::Timings timings;
    bool startAssistThread = true;
};

void Initialise(const InitSettings& settings);
// The per-frame steps of the library's main-thread services, for a host loop that drives them itself.
void RunLibraryFrame();
// Quits the library: the playing flag clears, the assist thread ends, the dispatcher and settings are dropped.
void Shutdown();

}  // namespace ravik
