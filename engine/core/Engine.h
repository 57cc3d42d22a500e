#pragma once
// Engine: one headless engine instance and its frame driver. Tests own one through engine::testing::EngineTest;
// the app owns one in main. While it exists it is Engine::current(), which the static facades (Time, Screen,
// Application, GameObject::Create, Resources, SceneManager) use.
//
// runFrame(dt) runs these phases, in this order:
//   1. advance the clocks by dt
//   2. drain the main-thread queue in arrival order (host texts, web/file/bundle completions)
//   3. scene-load progress and activation
//   4. pending start steps, creation order
//   5. queued input (hooks)
//   6. Update of enabled behaviours on active objects, creation order
//   7. routine resumptions (next frame, seconds elapsed, condition true, operation done), start order
//   8. due delayed and repeating calls, by due time then scheduling order
//   9. tweens (hooks)
//  10. animators, particle and audio timers (hooks)
//  11. LateUpdate, creation order
//  12. UI: layouts and scroll events (hooks)
//  13. render: camera captures, recorder frames, audio mix (hooks)
//  14. end-of-frame routine resumptions
//  15. deferred destroys
//
//   engine::Engine engine({.dataRoot = dir, .resourceRoot = "resources"});
//   engine.runFrame(1.0 / 30);
//   auto& tweens = engine.service<TweenRunner>();   // one per engine, made on first use as T(Engine&)
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/fs/Paths.h"
#include "engine/time/SimClock.h"

namespace engine {

class AssetStore;
class InvokeScheduler;
class Random;
class Resources;
class RoutineScheduler;
class SceneManager;
class WallClock;
class World;

struct EngineSettings {
    // Persistent data, streaming assets and the temporary cache live below this folder.
    std::filesystem::path dataRoot = "data";
    // Built-in resources (config texts, node trees) are loaded from here.
    std::filesystem::path resourceRoot = "resources";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Frames an asynchronous scene load takes to reach 0.9.
    int sceneLoadFrames = 3;
    std::uint64_t randomSeed = 1;
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now; throws EngineError when there is none.
    static Engine& current();
    static bool hasCurrent();

    // Start-up: activates scene 0 of the build list when there is one.
    void start();

    void runFrame(double dtSeconds);
    void runFrameNs(std::int64_t dtNs);
    // Application-quit hooks on every behaviour, once; afterwards isPlaying() is false.
    void quit();
    bool isPlaying() const { return playing_; }
    // The phase being run (0 outside a frame).
    int currentPhase() const { return phase_; }

    const EngineSettings& settings() const { return settings_; }
    SimClock& clock() { return clock_; }
    World& world() { return *world_; }
    RoutineScheduler& routines() { return *routines_; }
    InvokeScheduler& invokes() { return *invokes_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    AssetStore& assets() { return *assets_; }
    Paths& paths() { return paths_; }
    Random& random() { return *random_; }

    WallClock& wallClock() { return *wallClock_; }
    void setWallClock(std::unique_ptr<WallClock> clock);
    // Real monotonic time for budgets: by default the simulated real time; the app sets the steady clock.
    std::int64_t monotonicNs() const;
    void setMonotonicSource(std::function<std::int64_t()> source) { monotonic_ = std::move(source); }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }

    // Modules with work in flight (requests, transfers) report it here, for the test harness's idle check.
    std::uint64_t addBusyProbe(std::function<bool()> busy);
    void removeBusyProbe(std::uint64_t id);
    // Anything left to do: queued tasks, scene loads, single delayed calls, routines awaiting operations,
    // deferred destroys or a busy module.
    bool busy() const;

    // Phase hooks (see FramePhase.h for the RAII form).
    std::uint64_t addPhaseHook(FramePhase phase, std::function<void()> step);
    void removePhaseHook(std::uint64_t id);

    // One instance of T per engine, made on first use as T(Engine&); destroyed with the engine, after the scene
    // objects, in reverse order of creation.
    template <class T>
    T& service() {
        for (auto& [type, ptr] : services_)
            if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
        auto owned = std::unique_ptr<void, void (*)(void*)>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        T* p = static_cast<T*>(owned.get());
        services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return *p;
    }

private:
    struct Hook {
        std::uint64_t id;
        FramePhase phase;
        std::function<void()> step;
    };
    void runHooks(FramePhase phase);
    void enter(FramePhase phase) { phase_ = static_cast<int>(phase); }

    EngineSettings settings_;
    SimClock clock_;
    Paths paths_;
    std::unique_ptr<WallClock> wallClock_;
    std::unique_ptr<Random> random_;
    std::function<std::int64_t()> monotonic_;
    int screenWidth_;
    int screenHeight_;
    bool playing_ = true;
    bool quitSent_ = false;
    int phase_ = 0;
    std::vector<Hook> hooks_;
    std::vector<std::pair<std::uint64_t, std::function<bool()>>> busyProbes_;
    std::uint64_t nextHookId_ = 1;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<AssetStore> assets_;
    std::vector<std::pair<std::type_index, std::unique_ptr<void, void (*)(void*)>>> services_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine
