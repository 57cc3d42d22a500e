#pragma once
// The library's quit hook, on a kept scene object: when the application quits it runs the registered quit saves in
// registration order (the resource system registers the version manifests' save, then the storage indexes' save),
// then clears the application-playing flag, which ends the assist thread.
#include <functional>

#include "engine/core/Behaviour.h"

namespace ravik {

class DllEvent : public engine::Behaviour {
public:
    void OnApplicationQuit() override;

    static void AddQuitSave(std::function<void()> save);
    static void ClearQuitSaves();
};

}  // namespace ravik
