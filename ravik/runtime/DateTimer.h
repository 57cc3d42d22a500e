#pragma once
// The library clock: whole seconds, milliseconds or minutes from 1970-01-01 00:00 taken as a local date and time
// to the local date and time now (so it moves by 3600 s when the time zone moves an hour). Used for stored times;
// waits and time-outs use LibraryClock::MonotonicMilliseconds instead.
#include <cstdint>

namespace ravik {

class DateTimer {
public:
    static int64_t TotalSeconds();
    static int64_t TotalMilliseconds();
    static int64_t TotalMinutes();
};

}  // namespace ravik
