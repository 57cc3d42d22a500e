#pragma once
// Behaviour: a component with an enabled flag, lifecycle hooks, named methods, delayed calls and routines.
//
// Hooks (override what you need; an exception inside one is logged and ends only that call):
//   Awake        once, when the object is first active in a scene (at once inside AddComponent/Instantiate)
//   OnEnable     each time it becomes enabled and active
//   Start        once, before its first Update, in the frame's start phase
//   Update / LateUpdate  every frame while enabled and active
//   OnDisable    each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy    when destroyed (only if it was awoken)
//   OnApplicationQuit    before the engine shuts down
//
// Named methods (reached by delayed calls, host messages and animation events):
//   expose("Blink", [this] { Blink(); });
//   expose("OnReceivedMsg", [this](const std::string& text) { onMsg(text); });
//   Invoke("Blink", 5.0f);  InvokeRepeating("Load", 1.0f, 5.0f);  CancelInvoke("Load");  IsInvoking("Blink");
//
// Routines (end when the object is deactivated or destroyed):
//   StartCoroutine(loadRoutine(url), "load");   StopCoroutine("load");   StopAllCoroutines();
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "engine/base/GuardedCall.h"
#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {

// The argument a named method receives.
using MethodArg = std::variant<std::monostate, std::string, float, int>;

namespace detail {
template <class F>
struct LambdaArg : LambdaArg<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct LambdaArg<R (C::*)(A...) const> {
    using type = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct LambdaArg<R (C::*)(A...)> {
    using type = std::tuple<std::decay_t<A>...>;
};
}  // namespace detail

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, awoken, and its object active in a scene.
    bool isActiveAndEnabled() const { return enabledState_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Named methods: fn takes nothing, a text, a float or an int.
    template <class F>
    void expose(std::string name, F fn) {
        using Args = typename detail::LambdaArg<F>::type;
        if constexpr (std::tuple_size_v<Args> == 0) {
            methods_[std::move(name)] = Method{std::function<void()>(std::move(fn))};
        } else {
            using A = std::tuple_element_t<0, Args>;
            static_assert(std::is_same_v<A, std::string> || std::is_same_v<A, float> || std::is_same_v<A, int>,
                          "a named method takes nothing, a text, a float or an int");
            methods_[std::move(name)] = Method{std::function<void(A)>(std::move(fn))};
        }
    }
    // A routine that StartCoroutine(name) can start.
    void exposeRoutine(std::string name, std::function<Routine()> factory);
    bool hasMethod(std::string_view name) const;
    // Calls a named method; false when there is none of that name (or it takes another kind of argument).
    // A method without parameters ignores the argument. An exception inside it is logged.
    bool callMethod(std::string_view name, const MethodArg& arg = {});

    // Delayed and repeating calls of named methods on the game clock. They keep running while the behaviour is
    // disabled or inactive and end when it is destroyed.
    void Invoke(std::string name, float delaySeconds);
    void InvokeRepeating(std::string name, float firstSeconds, float periodSeconds);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Runs the routine's first step at once; logs an error and starts nothing when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    RoutineHandle StartCoroutine(std::string_view exposedName);
    void StopCoroutine(RoutineHandle handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class World;
    using Method = std::variant<std::function<void()>, std::function<void(std::string)>, std::function<void(float)>,
                                std::function<void(int)>>;
    void copyBaseState(const Component& from) override;
    void destroyNow() override;

    // Lifecycle steps driven by the object and the world.
    void activated();       // object became active in a scene
    void deactivated();     // object stopped being active
    void runStart();
    void beforeDestroy();   // disable + destroy hooks, drop calls and routines

    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;   // OnEnable called and not yet undone by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyHooksDone_ = false;
    std::unordered_map<std::string, Method> methods_;
    std::unordered_map<std::string, std::function<Routine()>> routineFactories_;
};

}  // namespace engine
