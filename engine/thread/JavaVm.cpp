#include "engine/thread/JavaVm.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int64_t> attaches{0};
std::atomic<int64_t> detaches{0};
}  // namespace

void JavaVm::attachCurrentThread() { attaches.fetch_add(1); }
void JavaVm::detachCurrentThread() { detaches.fetch_add(1); }
int64_t JavaVm::attachCount() { return attaches.load(); }
int64_t JavaVm::detachCount() { return detaches.load(); }

}  // namespace engine
