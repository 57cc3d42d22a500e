#pragma once
// Singleton<T>::Instance(): the one component of class T in the running scenes.
//
//   Singleton<GlobalIP>::Instance()->SetDynamicService(url);
//
// Under a lock, the first use (and the first use after the stored one was destroyed, e.g. with its scene)
// looks for components of class T on active objects, taking the first when there are several (and logging
// that there should be one), and otherwise makes an object "Singleton_" + class name carrying a new T in the
// current scene. Once the application has begun quitting it logs and yields an empty handle.
// The stored instances belong to the running engine, so every engine (every test) starts without any.
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace avm {

// Per-engine store of the single instances.
class SingletonStore {
public:
    explicit SingletonStore(engine::Engine&) {}
    // Recursive: making one instance runs its creation hook, which may reach another single instance.
    std::recursive_mutex mutex;
    std::unordered_map<std::type_index, engine::Ref<engine::Component>> instances;
};

// The class name without namespaces ("avm::GlobalIP" -> "GlobalIP").
std::string singletonClassName(const std::type_info& type);

template <class T>
class Singleton {
public:
    static engine::Ref<T> Instance() {
        engine::Engine& eng = engine::Engine::current();
        if (!eng.isPlaying()) {
            engine::Log::error("[Singleton] Instance (" + singletonClassName(typeid(T)) +
                               ") already destroyed on application quit");
            return {};
        }
        auto& store = eng.service<SingletonStore>();
        std::lock_guard lock(store.mutex);
        const std::type_index key(typeid(T));
        if (auto it = store.instances.find(key); it != store.instances.end()) {
            if (auto alive = it->second.template as<T>()) return alive;
        }
        auto found = engine::FindObjectsOfType<T>();
        engine::Ref<T> instance;
        if (!found.empty()) {
            if (found.size() > 1) engine::Log::info("[Singletion] There should never be more then 1 singleton!");
            instance = found.front();
        } else {
            auto holder = engine::GameObject::Create("Singleton_" + singletonClassName(typeid(T)));
            instance = holder->template AddComponent<T>();
        }
        store.instances[key] = instance;
        return instance;
    }
};

}  // namespace avm
