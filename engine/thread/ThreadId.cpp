#include "engine/thread/ThreadId.h"

#include <atomic>

namespace engine {

int32_t ThreadId::current() {
    static std::atomic<int32_t> next{1};
    thread_local const int32_t id = next.fetch_add(1);
    return id;
}

}  // namespace engine
