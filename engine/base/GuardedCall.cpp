#include "engine/base/GuardedCall.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

void logCurrentException() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::exception(e.what());
    } catch (...) {
        Log::exception("unknown exception");
    }
}

bool guardedCall(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        logCurrentException();
        return false;
    }
}

}  // namespace engine
