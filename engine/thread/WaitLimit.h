#pragma once
// Worker threads that wait for something only the main thread can make (a timer object, a scene object) give up
// after this limit, so a mistake fails instead of hanging. Unlimited by default; tests set about a second.
#include <chrono>
#include <optional>

namespace engine {

class WaitLimit {
public:
    static std::optional<std::chrono::milliseconds> current();
    static void set(std::optional<std::chrono::milliseconds> limit);
};

}  // namespace engine
