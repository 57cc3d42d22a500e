#pragma once
// The base library's initialisation step, run once on the engine's main thread (with the engine running) before any
// other use, and its shutdown. The calling thread becomes the library's main thread and the application-playing
// flag is set; the settings are stored; the dispatcher "ThreadTask" is made (its assist thread starts) and the quit
// hook DllEvent is put on a kept object; with a host dialog receiver, the "MessageBox" object and the network check
// are made too. The resource system's own set-up (the download consumer, storage categories, quit saves) follows.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/host/HostDialogs.h"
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
    // The host's platform class for dialogs and the activity passed to it; none: no dialogs, no network check.
    std::shared_ptr<engine::HostDialogs> hostDialogs;
    std::string hostActivity;
};

void Initialise(const InitSettings& settings);
// Quits the library: the playing flag clears, the assist thread ends, the library's objects, pools and settings are
// dropped. Main thread; afterwards Initialise may run again.
void Shutdown();

}  // namespace ravik
