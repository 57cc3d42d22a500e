#pragma once
// Error types of the engine layer. Using a handle whose object is gone throws DestroyedObjectError, which callers
// (the command registry, the frame driver) catch like any other EngineError.
#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& text) : std::runtime_error(text) {}
};

class DestroyedObjectError : public EngineError {
public:
    DestroyedObjectError() : EngineError("the object has been destroyed but it is still being accessed") {}
    explicit DestroyedObjectError(const std::string& what) : EngineError(what) {}
};

}  // namespace engine
