#pragma once
// Attaching a worker thread to the host's Java VM. There is no VM here: the hooks only count calls, so tests can
// check that every thread that attaches also detaches.
#include <cstdint>

namespace engine {

class JavaVm {
public:
    static void attachCurrentThread();
    static void detachCurrentThread();
    static int64_t attachCount();
    static int64_t detachCount();
};

}  // namespace engine
