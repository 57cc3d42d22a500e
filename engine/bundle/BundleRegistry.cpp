/*
 * Counts logged bundle events of one type by scanning the log.
 */
#include "engine/bundle/BundleRegistry.h"

namespace engine {

size_t BundleRegistry::count(BundleEvent::Type type) const {
    size_t n = 0;
    for (const auto& e : state_->events) n += e.type == type;
    return n;
}

}  // namespace engine
