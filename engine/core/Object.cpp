/*
 * Hands out instance ids from one process-wide counter and ends an object's life by clearing the
 * flag its handles share.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(nextId.fetch_add(1, std::memory_order_relaxed)), life_(std::make_shared<Liveness>()) {}

Object::~Object() { life_->alive = false; }

void DestroyImmediate(Object& object) {
    if (!object.liveness()->alive) return;
    object.destroyNow();
}

}  // namespace engine
