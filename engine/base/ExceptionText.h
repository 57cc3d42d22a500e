#pragma once
// The message of the exception currently being handled, for a log line (call inside a catch block).
#include <exception>
#include <string>

namespace engine {

inline std::string currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
