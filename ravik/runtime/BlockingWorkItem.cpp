/*
 * Measures an item's age in whole monotonic seconds, so a difference of 60 is not yet a time-out
 * but 61 is.
 */
#include "ravik/runtime/BlockingWorkItem.h"

#include "ravik/runtime/LibraryClock.h"

namespace ravik {

namespace {
int64_t nowSeconds() { return LibraryClock::Current().MonotonicMilliseconds() / 1000; }
}  // namespace

void BlockingWorkItem::Reset() { startTime_.store(nowSeconds()); }

bool BlockingWorkItem::TimeOut() const { return nowSeconds() - startTime_.load() > kTimeOutSeconds; }

}  // namespace ravik
