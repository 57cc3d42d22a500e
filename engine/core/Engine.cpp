/*
 * Owns the clocks, schedulers, world and scenes, and steps them through a fixed order of phases in
 * each frame. One engine can exist at a time: the constructor claims the global slot and the
 * destructor gives it up. Where a phase has work of its own, that runs first and the hooks
 * registered for the phase follow; Input, Tweens, Animators, UI and Render consist of hooks alone.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Errors.h"
#include "engine/base/GuardedCall.h"
#include "engine/core/World.h"
#include "engine/render/PresentationTypes.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/InvokeScheduler.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/Random.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {
// The one engine that exists now (the app's, or the running test's).
Engine* currentEngine = nullptr;
}  // namespace

Engine& Engine::current() {
    if (!currentEngine) throw EngineError("no engine exists");
    return *currentEngine;
}

bool Engine::hasCurrent() { return currentEngine != nullptr; }

Engine::Engine(EngineSettings settings)
    : settings_(std::move(settings)),
      paths_(settings_.dataRoot, settings_.platform),
      wallClock_(std::make_unique<SimWallClock>(clock_)),
      random_(std::make_unique<Random>(settings_.randomSeed)),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight) {
    // Thrown before the slot is claimed; the destructor does not run for a failed constructor, so
    // the existing engine stays current.
    if (currentEngine) throw EngineError("an engine exists already");
    // Claimed before the parts below are built, so code run by their constructors can already call
    // current().
    currentEngine = this;
    MainThreadQueue::instance().bindMainThread();
    registerPresentationTypes();
    registerAudioTypes();
    routines_ = std::make_unique<RoutineScheduler>(clock_);
    invokes_ = std::make_unique<InvokeScheduler>(clock_);
    assets_ = std::make_unique<AssetStore>();
    world_ = std::make_unique<World>();
    resources_ = std::make_unique<Resources>(*this, settings_.resourceRoot);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scene objects go first (their destroy hooks may still use services, assets and the schedulers).
    world_->destroyAll();
    scenes_.reset();
    // Done while services, world and assets still exist, since the locals of an unfinished routine
    // may refer to them.
    routines_->clear();
    while (!services_.empty()) services_.pop_back();
    world_.reset();
    resources_.reset();
    assets_.reset();
    routines_.reset();
    invokes_.reset();
    // Cleared last, so that hooks and destructors run by the steps above can still reach the
    // engine.
    currentEngine = nullptr;
}

void Engine::setWallClock(std::unique_ptr<WallClock> clock) {
    // Null is ignored, so there is always a wall clock to read.
    if (clock) wallClock_ = std::move(clock);
}

std::int64_t Engine::monotonicNs() const { return monotonic_ ? monotonic_() : clock_.realNs(); }

std::uint64_t Engine::addBusyProbe(std::function<bool()> busy) {
    // Probes and phase hooks draw their ids from the same counter, so no id is given out for both.
    busyProbes_.emplace_back(nextHookId_, std::move(busy));
    return nextHookId_++;
}

void Engine::removeBusyProbe(std::uint64_t id) {
    std::erase_if(busyProbes_, [&](auto& p) { return p.first == id; });
}

bool Engine::busy() const {
    // Repeating calls are left out on purpose of the count: one InvokeRepeating would otherwise
    // keep the engine busy until cancelled.
    if (!MainThreadQueue::instance().empty() || scenes_->loading() || invokes_->pendingSingleShots() > 0 ||
        routines_->waitingOnOperations() > 0 || world_->hasDeferredDestroys())
        return true;
    for (auto& [id, probe] : busyProbes_)
        if (probe && probe()) return true;
    return false;
}

std::uint64_t Engine::addPhaseHook(FramePhase phase, std::function<void()> step) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(step)});
    return nextHookId_++;
}

void Engine::removePhaseHook(std::uint64_t id) {
    for (auto& h : hooks_)
        if (h.id == id) h.step = nullptr;  // removed after the current pass
}

void Engine::runHooks(FramePhase phase) {
    enter(phase);
    // The count is fixed before the pass. If the second of three steps adds a fourth for this
    // phase, that one first runs the next time the phase comes round; one added for a later phase
    // still runs in this frame.
    size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || !hooks_[i].step) continue;
        auto step = hooks_[i].step;  // the step may add hooks (reallocating the list)
        guardedCall(step);
    }
}

void Engine::start() {
    if (scenes_->sceneCount() > 0) scenes_->load(0);
}

void Engine::runFrame(double dtSeconds) { runFrameNs(SimClock::toNs(dtSeconds)); }

void Engine::runFrameNs(std::int64_t dtNs) {
    // Removed hooks are swept out here, between passes. Erasing one during a pass would shift the
    // entries behind it, and the index loop would skip a step.
    std::erase_if(hooks_, [](const Hook& h) { return !h.step; });
    // runHooks enters the phase too; entering it here lets the built-in work before the hooks run
    // under the right phase.
    enter(FramePhase::AdvanceClocks);
    // A negative step counts as 0, so a frame does not turn the clock back.
    clock_.advanceFrame(std::max<std::int64_t>(dtNs, 0));
    runHooks(FramePhase::AdvanceClocks);

    enter(FramePhase::MainThreadQueue);
    MainThreadQueue::instance().drain();
    runHooks(FramePhase::MainThreadQueue);

    enter(FramePhase::SceneLoad);
    scenes_->update();
    runHooks(FramePhase::SceneLoad);

    enter(FramePhase::Start);
    // Comes before the updates, so a behaviour queued earlier in the frame, for example by a scene
    // load, gets Start ahead of its first Update.
    world_->runStarts();
    runHooks(FramePhase::Start);

    runHooks(FramePhase::Input);

    enter(FramePhase::Update);
    world_->runUpdates();
    runHooks(FramePhase::Update);

    enter(FramePhase::Routines);
    routines_->resumeFrameWaits();
    runHooks(FramePhase::Routines);

    enter(FramePhase::DelayedCalls);
    invokes_->runDue();
    runHooks(FramePhase::DelayedCalls);

    runHooks(FramePhase::Tweens);
    runHooks(FramePhase::Animators);

    enter(FramePhase::LateUpdate);
    world_->runLateUpdates();
    runHooks(FramePhase::LateUpdate);

    runHooks(FramePhase::UI);
    runHooks(FramePhase::Render);

    enter(FramePhase::EndOfFrame);
    routines_->resumeEndOfFrame();
    runHooks(FramePhase::EndOfFrame);

    enter(FramePhase::Destroy);
    // Deferred destroys wait until here, so an object marked during Update is still there for the
    // LateUpdate and Render phases of this frame.
    world_->runDeferredDestroys();
    runHooks(FramePhase::Destroy);
    phase_ = 0;
}

void Engine::quit() {
    if (quitSent_) return;
    // Set before the hooks, so a quit() called from OnApplicationQuit returns at once. playing_
    // stays true until they have all run.
    quitSent_ = true;
    world_->sendApplicationQuit();
    playing_ = false;
}

FramePhaseHook::FramePhaseHook(Engine& engine, FramePhase phase, std::function<void()> step)
    : engine_(&engine), id_(engine.addPhaseHook(phase, std::move(step))) {}

// The source is left without an engine, so its destructor removes nothing and the step stays
// registered under its new owner.
FramePhaseHook::FramePhaseHook(FramePhaseHook&& other) noexcept
    : engine_(std::exchange(other.engine_, nullptr)), id_(std::exchange(other.id_, 0)) {}

FramePhaseHook& FramePhaseHook::operator=(FramePhaseHook&& other) noexcept {
    if (this != &other) {
        if (engine_) engine_->removePhaseHook(id_);
        engine_ = std::exchange(other.engine_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

FramePhaseHook::~FramePhaseHook() {
    // A hook object may outlive its engine, so the pointer is first compared with the current
    // engine and followed only if they match.
    if (engine_ && Engine::hasCurrent() && &Engine::current() == engine_) engine_->removePhaseHook(id_);
}

}  // namespace engine
