/*
 * Brings the base library up and takes it down again. Initialise records the main thread and
 * stores the settings before it makes the dispatcher and the scene objects, so these start with
 * their configuration in place. Shutdown clears the playing flag first and resets Config last, so
 * the steps between them still find the settings.
 */
#include "ravik/runtime/Initialisation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ravik/runtime/AndroidPlatform.h"
#include "ravik/runtime/CoroutineHelper.h"
#include "ravik/runtime/DllEvent.h"
#include "ravik/runtime/LibraryClock.h"
#include "ravik/runtime/MessageBox.h"
#include "ravik/runtime/NetCheck.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include "ravik/runtime/Utils.h"

namespace ravik {

namespace {
engine::Ref<engine::GameObject> keptObjects;  // the quit hook and the network check
}  // namespace

void Initialise(const InitSettings& s) {
    Config::SetMainThreadId(Utils::GetCurrentThreadID());
    Global::SetApplicationPlaying();
    Config::SetPersistentPath(s.persistentPath);
    Config::SetTempPath(s.tempPath);
    for (const auto& [kind, domain] : s.domains) Config::SetDomain(kind, domain);
    Config::SetUserDomains(s.userDomains, s.userDomainCount);
    Config::SetLogSwitches(s.logSwitches);
    Config::SetTimings(s.timings);
    // Must precede Current(), which makes the dispatcher and would otherwise start without this
    // choice.
    ThreadTask::SetAssistThreadEnabled(s.startAssistThread);
    ThreadTask::Current();
    // With no engine running there is no scene to hold objects, so the quit hook, the message box
    // and the network check are left out, even if a dialog receiver was given.
    if (engine::Engine::hasCurrent()) {
        keptObjects = engine::GameObject::Create("DllEvent");
        engine::DontDestroyOnLoad(keptObjects);
        keptObjects->AddComponent<DllEvent>();
        if (s.hostDialogs) {
            AndroidPlatform::SetHost(s.hostDialogs, s.hostActivity);
            MessageBox::Init();
            keptObjects->AddComponent<NetCheck>();
        }
    }
}

void Shutdown() {
    Global::SetApplicationQuit();
    ThreadTask::Reset();
    ThreadTask::SetAssistThreadEnabled(true);
    MessageBox::Reset();
    NetCheck::Reset();
    AndroidPlatform::SetHost(nullptr, "");
    Timer::ResetPool();
    CoroutineHelper::ResetPool();
    DllEvent::ClearQuitSaves();
    // Without a running engine the object is not destroyed here; only the reference is dropped
    // below.
    if (keptObjects && engine::Engine::hasCurrent()) engine::DestroyImmediate(keptObjects);
    keptObjects.reset();
    EngineLibraryClock::Forget();
    Config::Reset();
}

}  // namespace ravik
