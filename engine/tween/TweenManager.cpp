/*
 * Keeps the list of running tweens and steps it once per update. Each kind of tween is reduced to
 * one apply callback, which update() feeds with the eased fraction. Killing only sets flags, and
 * ended entries are erased in one place, at the end of update(), so callbacks can start or kill
 * tweens while the list is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Three steps of 0.1f add up to about 7e-9 less than a duration of 0.3f; without this slack the
// tween would need a fourth step.
constexpr double kReachTolerance = 1e-6;

// Logs a std::exception and carries on, so one failing callback doesn't stop the tweens after it.
template <typename Fn>
void guarded(Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::exception(e.what());
    }
}

}  // namespace

float roundHalfEven(float value) {
    float lower = std::floor(value);
    float diff = value - lower;
    if (diff > 0.5f) return lower + 1.0f;
    if (diff < 0.5f) return lower;
    // Negative halves work too: -2.5 has lower -3, fmod gives -1, so the result is -2.
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

TweenManager::TweenManager(std::function<std::uint64_t()> frameCounter) : frameCounter_(std::move(frameCounter)) {}

// The hook is the last member, so it is destroyed before the list and counter its callback uses.
// The engine is captured by reference and must outlive the manager.
TweenManager::TweenManager(Engine& engine)
    : frameCounter_([&engine] { return engine.clock().frameCount(); }),
      hook_(engine, FramePhase::Tweens, [this, &engine] { update(static_cast<float>(engine.clock().deltaNs() * 1e-9)); }) {}

std::uint64_t TweenManager::currentFrame() const { return frameCounter_ ? frameCounter_() : updates_; }

TweenHandle TweenManager::start(TweenApply apply, float duration) {
    auto tween = std::make_shared<Tween>();
    tween->apply = std::move(apply);
    tween->duration = duration;
    tween->bornFrame = currentFrame();
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

TweenHandle TweenManager::To(std::function<void(float)> setter, float from, float to, float duration, bool snapping) {
    return start(
        [setter = std::move(setter), from, to, snapping](float eased, bool done) {
            if (done) return setter(to);
            float value = from + (to - from) * eased;
            setter(snapping ? roundHalfEven(value) : value);
        },
        duration);
}

// Steps pass through float, so very large ints are approximate until the last write hands over
// `to` itself. From 0 to 5, an eased 0.5 gives 2.5 and writes 2.
TweenHandle TweenManager::ToInt(std::function<void(int)> setter, int from, int to, float duration) {
    return start(
        [setter = std::move(setter), from, to](float eased, bool done) {
            if (done) return setter(to);
            float value = static_cast<float>(from) + static_cast<float>(to - from) * eased;
            setter(static_cast<int>(roundHalfEven(value)));
        },
        duration);
}

void TweenManager::update(float dt) {
    std::uint64_t frame = currentFrame();
    ++updates_;
    // Tweens made by the completion callbacks below wait for the next frame.
    const size_t count = tweens_.size();
    std::vector<std::shared_ptr<Tween>> finished;
    for (size_t i = 0; i < count; ++i) {
        // A copy of the pointer, since apply may start a tween and the push_back could move the
        // vector's storage.
        auto tween = tweens_[i];
        if (tween->killed || tween->completed) continue;
        // Checked before the pause test, so a paused tween whose owner is gone is dropped as well.
        if (tween->alive && !tween->alive()) {
            tween->killed = true;
            continue;
        }
        // With the engine clock, a tween made in frame 7 is skipped for the rest of frame 7 and
        // first moves in frame 8.
        if (tween->paused || tween->bornFrame >= frame) continue;
        tween->elapsed += dt;
        // A zero, negative or non-finite duration ends at the first update. Frame times and durations are
        // float32 seconds, so elapsed time within a microsecond of the duration counts as reached.
        bool done = !(tween->duration > 0.0f) || !std::isfinite(tween->duration) ||
                    tween->elapsed + kReachTolerance >= static_cast<double>(tween->duration);
        float t = done ? 1.0f : static_cast<float>(tween->elapsed / tween->duration);
        guarded([&] { tween->apply(evaluate(tween->ease, t), done); });
        if (done) {
            tween->completed = true;
            finished.push_back(tween);
        }
    }
    // Runs after all writes, so callbacks see the values of the whole step. The alive check is
    // repeated because an earlier callback may have destroyed the owner.
    for (auto& tween : finished) {
        if (tween->alive && !tween->alive()) continue;
        if (tween->onComplete) guarded([&] { tween->onComplete(); });
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed || t->completed; });
}

// A null target matches the tweens that never got one.
void TweenManager::KillTarget(const void* target) {
    for (auto& tween : tweens_)
        if (tween->target == target) tween->killed = true;
}

void TweenManager::KillAll() {
    for (auto& tween : tweens_) tween->killed = true;
}

void TweenManager::PauseAll() {
    for (auto& tween : tweens_) tween->paused = true;
}

// Shares the flag with TweenHandle::Pause(), so it also resumes tweens that were paused one by
// one.
void TweenManager::PlayAll() {
    for (auto& tween : tweens_) tween->paused = false;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (auto& tween : tweens_)
        if (!tween->killed && !tween->completed) ++n;
    return n;
}

}  // namespace engine
