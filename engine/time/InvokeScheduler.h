#pragma once
// Delayed and repeating calls of behaviours' named methods (frame phase 8). A call is due in the first frame after
// it was scheduled whose game time has reached its due time; due calls run by due time, then scheduling order.
// A repeating call's next due time is the previous one plus the period, so it does not drift.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class SimClock;

class InvokeScheduler {
public:
    explicit InvokeScheduler(const SimClock& clock) : clock_(clock) {}

    // periodNs < 0: a single call.
    void schedule(const Ref<Behaviour>& owner, std::string method, std::int64_t delayNs, std::int64_t periodNs = -1);
    void cancel(const Behaviour& owner, std::string_view method);
    void cancelAll(const Behaviour& owner);
    bool pending(const Behaviour& owner, std::string_view method) const;
    bool pending(const Behaviour& owner) const;
    size_t count() const { return calls_.size(); }
    // Pending calls that are not repeating.
    size_t pendingSingleShots() const;
    // Earliest due time of a pending call, or -1.
    std::int64_t nextDueNs() const;

    void runDue();  // phase 8

private:
    struct Call {
        std::uint64_t seq;
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        std::int64_t dueNs;
        std::int64_t periodNs;
        std::uint64_t scheduledFrame;
        bool cancelled = false;
    };
    void prune();

    const SimClock& clock_;
    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace engine
