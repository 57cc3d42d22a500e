/*
 * Steps coroutines owned by behaviours. start and startNested run a first step immediately; later
 * steps come from the two resume passes, or from finish when an awaited child ends. Each await
 * leaves what it waits for in the coroutine's promise, where the passes read it. Stopping or
 * finishing only flags an entry; reap destroys the frames, and only while depth_, the number of
 * steps on the stack, is zero. A step can start and stop routines, so the passes walk a snapshot
 * of ids and look each one up again.
 */
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/GuardedCall.h"
#include "engine/core/Behaviour.h"
#include "engine/time/SimClock.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& e : entries_) e->stopped = true;
    if (depth_ == 0) reap();
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
    for (auto& e : entries_)
        if (e->id == id) return e.get();
    return nullptr;
}

RoutineHandle RoutineScheduler::start(Routine routine, const Ref<Behaviour>& owner, std::string name) {
    auto handle = routine.release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, owner.tryGet(), std::move(name), handle});
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // The id is copied out first, because the reap below may free the entry that e refers to.
    RoutineHandle result{e.id};
    resume(e);
    if (depth_ == 0) reap();
    return running(result) ? result : RoutineHandle{};
}

// Runs the child's first step inside the parent's co_await. The child inherits the parent's owner,
// and the result tells the awaiter whether to stay suspended.
bool RoutineScheduler::startNested(Routine child, std::uint64_t parentId) {
    Entry* parent = find(parentId);
    if (!parent) return false;
    auto handle = child.release();
    auto entry = std::make_unique<Entry>(Entry{nextId_++, parent->owner, parent->ownerKey, {}, handle, parentId});
    handle.promise().scheduler = this;
    handle.promise().id = entry->id;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // The parent is suspended from here on; the child's first step runs now.
    parent = find(parentId);
    parent->handle.promise().wait = RoutineWait{RoutineWait::Kind::Nested};
    parent->handle.promise().wait.child = e.id;
    ++depth_;
    std::uint64_t childId = e.id;
    // Resume the child without the parent-wake step: the parent is still inside its own step.
    Entry* c = find(childId);
    c->handle.resume();
    c = find(childId);
    bool done = c->handle.done() || c->stopped;
    if (c->handle.done()) {
        // A child's exception is logged here and not rethrown into the parent, which carries on as
        // after a normal end.
        if (c->handle.promise().error) {
            try {
                std::rethrow_exception(c->handle.promise().error);
            } catch (...) {
                logCurrentException();
            }
        }
        c->finished = true;
        // With the link cleared, reap does not take this child for one that was stopped while its
        // parent waited.
        c->parent = 0;
    } else {
        // This step bypassed resume(), so the child's wait gets its frame and wake-up time here.
        c->handle.promise().wait.frame = clock_.frameCount();
        if (c->handle.promise().wait.kind == RoutineWait::Kind::Seconds)
            c->handle.promise().wait.untilNs = clock_.gameNs() + c->handle.promise().wait.durationNs;
    }
    --depth_;
    parent = find(parentId);
    if (done && !parent->stopped) {
        parent->handle.promise().wait = {};
        return false;  // the parent goes on at once
    }
    return true;
}

// Returning false from await_suspend makes the parent continue at once, without going back through
// the scheduler.
bool Routine::promise_type::NestedAwaiter::await_suspend(Handle) {
    return promise->scheduler->startNested(std::move(child), promise->id);
}

// Runs one step, then either finishes the routine or stamps the wait that the step left behind.
// Nothing is reaped while depth_ is raised, so the handle stays valid even if the routine stops
// itself.
void RoutineScheduler::resume(Entry& entry) {
    std::uint64_t id = entry.id;
    auto handle = entry.handle;
    // Cleared before the step so that a wait already met cannot be mistaken for a new one.
    handle.promise().wait = {};
    ++depth_;
    handle.resume();
    --depth_;
    Entry* e = find(id);
    if (!e) return;
    if (handle.done()) {
        if (handle.promise().error) {
            try {
                std::rethrow_exception(handle.promise().error);
            } catch (...) {
                logCurrentException();
            }
        }
        finish(*e);
        return;
    }
    auto& wait = handle.promise().wait;
    wait.frame = clock_.frameCount();
    // The wait counts from the game time at which the step ended: suspended at 200,000,000 ns for
    // 0.1 s, the routine is due at 300,000,000 ns, two frames later at 50 ms each.
    if (wait.kind == RoutineWait::Kind::Seconds) wait.untilNs = clock_.gameNs() + wait.durationNs;
}

void RoutineScheduler::finish(Entry& entry) {
    entry.finished = true;
    // Taking the parent id out of the entry keeps reap from handling the same ending a second
    // time.
    std::uint64_t parentId = std::exchange(entry.parent, 0);
    if (!parentId) return;
    Entry* parent = find(parentId);
    // The parent is resumed in the same pass, but only if it still waits for this very child. If
    // that step ends the parent too, its own parent follows through the same path.
    if (parent && !parent->stopped && !parent->finished && parent->handle.promise().wait.kind == RoutineWait::Kind::Nested &&
        parent->handle.promise().wait.child == entry.id)
        resume(*parent);
}

bool RoutineScheduler::ready(const Entry& e) const {
    const auto& w = e.handle.promise().wait;
    std::uint64_t frame = clock_.frameCount();
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return frame > w.frame;
        // Both tests are needed: a wait of zero seconds is met at once by time, yet still has to
        // reach a later frame.
        case RoutineWait::Kind::Seconds: return frame > w.frame && clock_.gameNs() >= w.untilNs;
        case RoutineWait::Kind::Until: return frame > w.frame;  // condition checked by the caller
        // No frame test here, so an operation that completes before this frame's pass resumes its
        // routine in the same frame.
        case RoutineWait::Kind::Operation: return w.operation->isDone();
        case RoutineWait::Kind::EndOfFrame:
        // These are woken elsewhere: by resumeEndOfFrame, and by finish or reap once the child is
        // gone.
        case RoutineWait::Kind::Nested: return false;
    }
    return false;
}

RoutineScheduler::Entry* RoutineScheduler::runnable(std::uint64_t id) {
    Entry* e = find(id);
    if (!e || e->stopped || e->finished) return nullptr;
    if (!e->owner) {
        e->stopped = true;
        return nullptr;
    }
    return e;
}

void RoutineScheduler::resumeFrameWaits() {
    // Routines started during this pass wait for the next one.
    std::vector<std::uint64_t> ids;
    for (auto& e : entries_) ids.push_back(e->id);
    for (auto id : ids) {
        Entry* e = runnable(id);
        if (!e || !ready(*e)) continue;
        auto& w = e->handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Until) {
            bool met = false;
            // A condition that throws ends its routine; otherwise it would throw again in each
            // later frame.
            if (!guardedCall([&] { met = w.condition(); })) {
                e->stopped = true;
                continue;
            }
            if (!met) continue;
            // The condition is arbitrary code that may stop routines, so the entry is fetched
            // again before the step.
            e = find(id);
            if (!e || e->stopped) continue;
        }
        resume(*e);
    }
    reap();
}

void RoutineScheduler::resumeEndOfFrame() {
    std::vector<std::uint64_t> ids;
    // Collected up front, so a routine that awaits EndOfFrame again during this pass is not
    // resumed twice in one frame.
    for (auto& e : entries_)
        if (e->handle.promise().wait.kind == RoutineWait::Kind::EndOfFrame) ids.push_back(e->id);
    for (auto id : ids) {
        Entry* e = runnable(id);
        if (!e || e->handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        resume(*e);
    }
    reap();
}

void RoutineScheduler::stop(RoutineHandle handle) {
    if (Entry* e = find(handle.id)) e->stopped = true;
    if (depth_ == 0) reap();
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e->ownerKey == &owner && e->name == name) e->stopped = true;
    if (depth_ == 0) reap();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e->ownerKey == &owner) e->stopped = true;
    if (depth_ == 0) reap();
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && !e->stopped && !e->finished;
}

size_t RoutineScheduler::count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](auto& e) { return !e->stopped && !e->finished; }));
}

size_t RoutineScheduler::waitingOnOperations() const {
    size_t n = 0;
    for (auto& e : entries_) {
        if (e->stopped || e->finished) continue;
        const auto& w = e->handle.promise().wait;
        if (w.kind == RoutineWait::Kind::Operation && !w.operation->isDone()) ++n;
    }
    return n;
}

void RoutineScheduler::reap() {
    // Frames are destroyed only when no routine is on the stack, so a routine that stops itself (or its parent)
    // finishes its current step first.
    if (depth_ != 0) return;
    std::vector<std::unique_ptr<Entry>> dead;
    // The partition is stable because the order of entries_ is the start order in which the passes
    // resume routines.
    auto it = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](auto& e) { return !e->stopped && !e->finished; });
    std::move(it, entries_.end(), std::back_inserter(dead));
    entries_.erase(it, entries_.end());
    // A child that was stopped never reaches finish, so its waiting parent is switched to a
    // NextFrame wait instead of hanging. find sees only the survivors, so a parent removed in this
    // same reap is skipped.
    for (auto& e : dead) {
        if (!e->parent) continue;
        Entry* parent = find(e->parent);
        if (parent && parent->handle.promise().wait.kind == RoutineWait::Kind::Nested &&
            parent->handle.promise().wait.child == e->id)
            parent->handle.promise().wait = RoutineWait{RoutineWait::Kind::NextFrame};
    }
    // The dead entries have already left entries_, so destructors that call back into the
    // scheduler can change that list without disturbing this loop.
    for (auto& e : dead) {
        if (e->handle) e->handle.destroy();  // may run destructors of the routine's locals
    }
}

}  // namespace engine
