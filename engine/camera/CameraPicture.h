#pragma once
// The software picture a camera renders: its background colour, then, far to near, a flat rectangle for each
// visible renderer (enabled, on an active object, with non-zero bounds wholly in front of the camera) covering
// the screen projection of its bounds box, in a colour derived from the object's name. The same scene and
// pose always give the same pixels.
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"

namespace engine {

class Camera;

struct CameraPicture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;       // bottom row first
    std::vector<std::string> objects;  // drawn, far to near

    static CameraPicture render(const Camera& camera, int width, int height);
    // The flat colour of an object of that name.
    static Color32 colourOf(const std::string& name);
};

}  // namespace engine
