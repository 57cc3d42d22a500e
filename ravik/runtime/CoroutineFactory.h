#pragma once
// Turns a list of steps into one routine. For each step in order: a text that reads as a number waits that many
// seconds; a number waits that many seconds; an action is called and a frame passes; then the step itself is the
// routine's next wait (a nested routine runs to its end, a wait instruction waits, anything else lets one frame
// pass). An empty list lets one frame pass.
//
//   CoroutineFactory::GenerateCoroutine({std::string("0.5"), Step(action), 2.0f});
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/time/Routine.h"

namespace ravik {

class CoroutineFactory {
public:
    using Step = std::variant<std::string, float, std::function<void()>, engine::Routine, engine::WaitSeconds>;
    static engine::Routine GenerateCoroutine(std::vector<Step> list);
};

}  // namespace ravik
