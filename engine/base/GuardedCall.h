#pragma once
// Runs a callback of outside code (a component hook, a routine step, a delayed call, a listener) so that an
// exception ends only that call: it is logged at exception level and swallowed.
#include <functional>

namespace engine {

// False when fn threw.
bool guardedCall(const std::function<void()>& fn);
// Logs the exception currently being handled (call inside a catch block).
void logCurrentException();

}  // namespace engine
