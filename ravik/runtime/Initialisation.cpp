#include "ravik/runtime/Initialisation.h"

#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Utils.h"

namespace ravik {

void Initialise(const InitSettings& s) {
    Config::SetMainThreadId(Utils::GetCurrentThreadID());
    Global::SetApplicationPlaying();
    Config::SetPersistentPath(s.persistentPath);
    Config::SetTempPath(s.tempPath);
    for (const auto& [kind, domain] : s.domains) Config::SetDomain(kind, domain);
    Config::SetUserDomains(s.userDomains, s.userDomainCount);
    Config::SetLogSwitches(s.logSwitches);
    Config::SetTimings(s.timings);
    ThreadTask::SetAssistThreadEnabled(s.startAssistThread);
    ThreadTask::Current();
}

void RunLibraryFrame() {
    if (auto task = ThreadTask::Current()) task->Update();
}

void Shutdown() {
    Global::SetApplicationQuit();
    ThreadTask::Reset();
    ThreadTask::SetAssistThreadEnabled(true);
    Config::Reset();
}

}  // namespace ravik
