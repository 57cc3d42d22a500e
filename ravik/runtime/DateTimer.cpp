/*
 * Derives seconds and minutes from one millisecond reading by integer division, so 1999 ms counts
 * as 1 second.
 */
#include "ravik/runtime/DateTimer.h"

#include "ravik/runtime/LibraryClock.h"

namespace ravik {

int64_t DateTimer::TotalMilliseconds() { return LibraryClock::Current().LocalMillisecondsSinceEpoch(); }
int64_t DateTimer::TotalSeconds() { return TotalMilliseconds() / 1000; }
int64_t DateTimer::TotalMinutes() { return TotalMilliseconds() / 60000; }

}  // namespace ravik
