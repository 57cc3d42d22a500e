#pragma once
// Marks a camera as one that applies post-processing volumes; only its enabled flag matters here.
#include "engine/core/Behaviour.h"

namespace engine {

class PostProcessLayer : public Behaviour {};

}  // namespace engine
