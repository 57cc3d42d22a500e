#pragma once
// Small integer ids for threads, stable for a thread's life: the first thread that asks gets 1, the next 2, ...
// (-1 is never a valid id). The base library compares these with its stored main-thread id.
#include <cstdint>

namespace engine {

class ThreadId {
public:
    static int32_t current();
};

}  // namespace engine
