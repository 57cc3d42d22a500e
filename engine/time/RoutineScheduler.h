#pragma once
// Runs the engine's routines: resumes each in start order when what it waits for has happened (frame phase 7, and
// phase 14 for end-of-frame waits). Behaviours reach it through StartCoroutine/StopCoroutine.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class Behaviour;
class SimClock;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const SimClock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once. Returns an empty handle when the routine ended within it.
    RoutineHandle start(Routine routine, const Ref<Behaviour>& owner, std::string name);
    void stop(RoutineHandle handle);
    void stop(const Behaviour& owner, std::string_view name);
    void stopAll(const Behaviour& owner);
    bool running(RoutineHandle handle) const;
    size_t count() const;
    // Routines waiting on an operation that is not done yet (the test harness's idle check).
    size_t waitingOnOperations() const;

    void resumeFrameWaits();   // phase 7
    void resumeEndOfFrame();   // phase 14
    void clear();

    // Starts `child` for a routine that awaits it; true when the parent must wait for it.
    bool startNested(Routine child, std::uint64_t parentId);

private:
    struct Entry {
        std::uint64_t id;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string name;
        Routine::Handle handle;
        std::uint64_t parent = 0;  // a routine that waits for this one
        bool stopped = false;
        bool finished = false;
    };
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    // The entry when it may still run; one whose owner is gone is stopped on the way.
    Entry* runnable(std::uint64_t id);
    void resume(Entry& entry);
    bool ready(const Entry& entry) const;
    void finish(Entry& entry);
    void reap();

    const SimClock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
