/*
 * Keeps delayed calls in a flat list and fires those that are due by game time. Cancelling only
 * marks an entry; prune removes marked entries and those whose owner has died, at the start and
 * end of runDue. A called method may schedule or cancel further calls, so runDue holds sequence
 * numbers instead of references into the list.
 */
#include "engine/time/InvokeScheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/SimClock.h"

namespace engine {

void InvokeScheduler::schedule(const Ref<Behaviour>& owner, std::string method, std::int64_t delayNs,
                               std::int64_t periodNs) {
    // The owner is kept twice: the Ref tells whether it is still alive, the raw pointer serves
    // only as an identity to compare. A negative delay counts as 0, and the frame stamp holds even
    // that back until a later frame.
    calls_.push_back(Call{nextSeq_++, owner, owner.tryGet(), std::move(method), clock_.gameNs() + std::max<std::int64_t>(delayNs, 0),
                          periodNs, clock_.frameCount()});
}

void InvokeScheduler::cancel(const Behaviour& owner, std::string_view method) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner && c.method == method) c.cancelled = true;
}

void InvokeScheduler::cancelAll(const Behaviour& owner) {
    for (auto& c : calls_)
        if (c.ownerKey == &owner) c.cancelled = true;
}

bool InvokeScheduler::pending(const Behaviour& owner, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == &owner && c.method == method && c.owner.alive();
    });
}

bool InvokeScheduler::pending(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerKey == &owner && c.owner.alive(); });
}

size_t InvokeScheduler::pendingSingleShots() const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) {
        return !c.cancelled && c.periodNs < 0 && c.owner.alive();
    }));
}

std::int64_t InvokeScheduler::nextDueNs() const {
    std::int64_t best = -1;
    for (auto& c : calls_)
        if (!c.cancelled && c.owner.alive() && (best < 0 || c.dueNs < best)) best = c.dueNs;
    return best;
}

void InvokeScheduler::prune() {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner.alive(); });
}

void InvokeScheduler::runDue() {
    prune();
    const std::int64_t now = clock_.gameNs();
    const std::uint64_t frame = clock_.frameCount();
    // Fires every due call once per pass, earliest first; repeats that are due again go round once more.
    for (;;) {
        std::vector<std::pair<std::int64_t, std::uint64_t>> due;  // (due time, seq)
        for (auto& c : calls_)
            if (!c.cancelled && c.scheduledFrame < frame && c.dueNs <= now) due.emplace_back(c.dueNs, c.seq);
        if (due.empty()) break;
        std::sort(due.begin(), due.end());
        for (auto [dueNs, seq] : due) {
            // An earlier call of this batch may have cancelled this one or grown the list, so it
            // is looked up afresh.
            auto it = std::find_if(calls_.begin(), calls_.end(), [&, wanted = seq](const Call& c) { return c.seq == wanted; });
            if (it == calls_.end() || it->cancelled) continue;
            // Copied because the called method can schedule, which may reallocate calls_ and leave
            // `it` dangling.
            Ref<Behaviour> owner = it->owner;
            std::string method = it->method;
            // With period 40, due time 100 and now 190, the call fires for 100, 140 and 180, then
            // waits at 220. For a zero period, now + 1 lies past this frame's limit, so the loop
            // can end.
            if (it->periodNs >= 0) {
                // A period of 0 repeats once a frame.
                it->dueNs = it->periodNs > 0 ? it->dueNs + it->periodNs : now + 1;
            } else {
                // Marked before the call, so the method no longer finds itself pending and can
                // schedule itself again.
                it->cancelled = true;
            }
            Behaviour* b = owner.tryGet();
            if (!b) continue;
            if (!b->callMethod(method))
                Log::error("Invoke: " + b->gameObject().name() + " has no method " + method);
        }
    }
    prune();
}

}  // namespace engine
