/*
 * Runs the lifecycle hooks as the object's activity and the enabled flag change, and passes
 * delayed calls and routines on to the engine's schedulers. enabled_ holds what was asked for,
 * while enabledState_ tells whether OnEnable is in effect; they differ, for example, while the
 * object is inactive. Each state flag changes before its hook runs, so a hook that calls back in
 * here meets the new state and is not run twice.
 */
#include "engine/core/Behaviour.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::copyBaseState(const Component& from) {
    // The flags for Awake and Start are not taken over, so a clone goes through both hooks itself.
    enabled_ = static_cast<const Behaviour&>(from).enabled_;
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& go = gameObject();
    // Until the behaviour is awake and its object active, only the flag is stored. Switched off at
    // this stage, it still gets Awake on activation, but no OnEnable.
    if (!awoken_ || !go.inScene() || !go.activeInHierarchy()) return;
    if (enabled && !enabledState_) {
        enabledState_ = true;
        guardedCall([this] { OnEnable(); });
        if (!started_ && liveness()->alive) go.engine().world().queueStart(*this);
    } else if (!enabled && enabledState_) {
        enabledState_ = false;
        guardedCall([this] { OnDisable(); });
    }
}

void Behaviour::activated() {
    // Held apart from the behaviour because a hook may destroy it; after that no member may be
    // read, and only this record can tell.
    auto life = liveness();
    if (!awoken_) {
        awoken_ = true;
        guardedCall([this] { Awake(); });
        // Awake may destroy this behaviour or switch its object off, and then neither OnEnable nor
        // Start may follow.
        if (!life->alive || !gameObject().activeInHierarchy()) return;
    }
    // Both flags are read after Awake: switching off inside Awake suppresses OnEnable, and
    // switching off and on again there has already run it.
    if (enabled_ && !enabledState_) {
        enabledState_ = true;
        guardedCall([this] { OnEnable(); });
        if (!life->alive) return;
        if (!started_) gameObject().engine().world().queueStart(*this);
    }
}

void Behaviour::deactivated() {
    auto life = liveness();
    Engine& engine = gameObject().engine();
    if (enabledState_) {
        enabledState_ = false;
        guardedCall([this] { OnDisable(); });
        if (!life->alive) return;
    }
    // Disabling alone leaves routines running, so they are stopped here whether or not the
    // behaviour was enabled. Delayed calls stay pending.
    engine.routines().stopAll(*this);
}

void Behaviour::runStart() {
    startQueued_ = false;
    // The behaviour may have been disabled since it was queued. started_ then stays false, so the
    // next OnEnable queues it again.
    if (started_ || !enabledState_) return;
    started_ = true;
    guardedCall([this] { Start(); });
}

void Behaviour::beforeDestroy() {
    if (destroyHooksDone_) return;
    // Set before the hooks, so a nested destroy from inside one of them does not run them a second
    // time.
    destroyHooksDone_ = true;
    auto life = liveness();
    Engine& engine = gameObject().engine();
    if (enabledState_) {
        enabledState_ = false;
        guardedCall([this] { OnDisable(); });
        if (!life->alive) return;
    }
    if (awoken_) guardedCall([this] { OnDestroy(); });
    // Comes after the hooks, so that calls and routines they have just scheduled are dropped as
    // well.
    engine.routines().stopAll(*this);
    engine.invokes().cancelAll(*this);
}

void Behaviour::destroyNow() {
    beforeDestroy();
    // A hook may already have brought the removal about, and it must not happen twice.
    if (!liveness()->alive) return;
    gameObject().removeComponent(*this);
}

void Behaviour::exposeRoutine(std::string name, std::function<Routine()> factory) {
    routineFactories_[std::move(name)] = std::move(factory);
}

bool Behaviour::hasMethod(std::string_view name) const { return methods_.count(std::string(name)) != 0; }

bool Behaviour::callMethod(std::string_view name, const MethodArg& arg) {
    auto it = methods_.find(std::string(name));
    if (it == methods_.end()) return false;
    Method method = it->second;  // the call may re-expose or destroy this behaviour
    // The stored signature picks the branch. A missing argument becomes an empty text or zero, and
    // an int widens to float, but a float is not narrowed: 3 reaches a float method as 3.0, while
    // 2.5 for an int method returns false without a call. True means the method was called, even
    // if it threw.
    return std::visit(
        [&](auto& fn) -> bool {
            using Fn = std::decay_t<decltype(fn)>;
            if constexpr (std::is_same_v<Fn, std::function<void()>>) {
                guardedCall(fn);
                return true;
            } else if constexpr (std::is_same_v<Fn, std::function<void(std::string)>>) {
                if (std::holds_alternative<std::monostate>(arg)) {
                    guardedCall([&] { fn(std::string()); });
                    return true;
                }
                if (!std::holds_alternative<std::string>(arg)) return false;
                guardedCall([&] { fn(std::get<std::string>(arg)); });
                return true;
            } else if constexpr (std::is_same_v<Fn, std::function<void(float)>>) {
                float v = 0;
                if (auto* f = std::get_if<float>(&arg)) v = *f;
                else if (auto* i = std::get_if<int>(&arg)) v = static_cast<float>(*i);
                else if (!std::holds_alternative<std::monostate>(arg)) return false;
                guardedCall([&] { fn(v); });
                return true;
            } else {
                int v = 0;
                if (auto* i = std::get_if<int>(&arg)) v = *i;
                else if (!std::holds_alternative<std::monostate>(arg)) return false;
                guardedCall([&] { fn(v); });
                return true;
            }
        },
        method);
}

void Behaviour::Invoke(std::string name, float delaySeconds) {
    gameObject().engine().invokes().schedule(Ref<Behaviour>(this), std::move(name), SimClock::floatToNs(delaySeconds));
}

void Behaviour::InvokeRepeating(std::string name, float firstSeconds, float periodSeconds) {
    // A negative period is raised to 0; the first delay is passed on as converted.
    gameObject().engine().invokes().schedule(Ref<Behaviour>(this), std::move(name), SimClock::floatToNs(firstSeconds),
                                             std::max<std::int64_t>(SimClock::floatToNs(periodSeconds), 0));
}

void Behaviour::CancelInvoke(std::string_view name) { gameObject().engine().invokes().cancel(*this, name); }
void Behaviour::CancelInvoke() { gameObject().engine().invokes().cancelAll(*this); }
bool Behaviour::IsInvoking(std::string_view name) const { return gameObject().engine().invokes().pending(*this, name); }
bool Behaviour::IsInvoking() const { return gameObject().engine().invokes().pending(*this); }

RoutineHandle Behaviour::StartCoroutine(Routine routine, std::string name) {
    GameObject& go = gameObject();
    if (!go.inScene() || !go.activeInHierarchy()) {
        Log::error("StartCoroutine: " + go.name() + " is inactive, the routine is not started");
        return {};
    }
    return go.engine().routines().start(std::move(routine), Ref<Behaviour>(this), std::move(name));
}

RoutineHandle Behaviour::StartCoroutine(std::string_view exposedName) {
    auto it = routineFactories_.find(std::string(exposedName));
    if (it == routineFactories_.end()) {
        Log::error("StartCoroutine: " + gameObject().name() + " has no routine " + std::string(exposedName));
        return {};
    }
    Routine r;
    // The factory runs before the check for an inactive object, so it is called even if the
    // routine is then refused. If it throws, the caller gets an empty handle.
    if (!guardedCall([&] { r = it->second(); })) return {};
    return StartCoroutine(std::move(r), std::string(exposedName));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { gameObject().engine().routines().stop(handle); }
void Behaviour::StopCoroutine(std::string_view name) { gameObject().engine().routines().stop(*this, name); }
void Behaviour::StopAllCoroutines() { gameObject().engine().routines().stopAll(*this); }

}  // namespace engine
