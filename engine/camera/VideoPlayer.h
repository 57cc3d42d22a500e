#pragma once
// A video player: the address it plays. Whether it starts by itself and loops are the scene's settings; no
// picture is decoded headlessly.
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class VideoPlayer : public Behaviour {
public:
    std::string url;
    bool playOnAwake = true;
    bool isLooping = true;
};

}  // namespace engine
