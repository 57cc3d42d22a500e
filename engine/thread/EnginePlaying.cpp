#include "engine/thread/EnginePlaying.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> playing{true};
}  // namespace

bool EnginePlaying::get() { return playing.load(); }
void EnginePlaying::set(bool value) { playing.store(value); }

}  // namespace engine
