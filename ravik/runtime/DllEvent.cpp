/*
 * Keeps the quit saves in one mutex-guarded list for the whole process, apart from any component
 * instance, and works through it at quit.
 */
#include "ravik/runtime/DllEvent.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"
#include "ravik/runtime/Global.h"

namespace ravik {

namespace {
std::mutex savesMutex;
std::vector<std::function<void()>> quitSaves;
}  // namespace

void DllEvent::AddQuitSave(std::function<void()> save) {
    std::lock_guard lock(savesMutex);
    quitSaves.push_back(std::move(save));
}

void DllEvent::ClearQuitSaves() {
    std::lock_guard lock(savesMutex);
    quitSaves.clear();
}

void DllEvent::OnApplicationQuit() {
    std::vector<std::function<void()>> saves;
    {
        std::lock_guard lock(savesMutex);
        // The saves run from a copy with the lock released, so a save may call AddQuitSave or
        // ClearQuitSaves without deadlock; such a change does not affect this run.
        saves = quitSaves;
    }
    for (auto& save : saves) {
        try {
            if (save) save();
        } catch (const std::exception& e) {
            engine::Log::error(std::string("dll event quit save exception->") + e.what());
        }
    }
    // Cleared after the loop, so the saves run before the flag drops.
    Global::SetApplicationQuit();
}

}  // namespace ravik
