/*
 * Turns an exception thrown by a callback into a log line and a false result.
 */
#include "engine/base/GuardedCall.h"

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"

namespace engine {

void logCurrentException() { Log::exception(currentExceptionText()); }

bool guardedCall(const std::function<void()>& fn) {
    try {
        // An empty function throws std::bad_function_call, which is logged like any other
        // exception.
        fn();
        return true;
    } catch (...) {
        logCurrentException();
        return false;
    }
}

}  // namespace engine
