#pragma once
// The picture a camera renders. Shaded (the default): the scene drawn with OpenGL ES by GlPictureRenderer.
// Flat (chosen per engine, and wherever this machine has no EGL display): its background colour, then, far to near,
// a flat rectangle for each visible renderer (enabled, on an active object, with non-zero bounds wholly in front
// of the camera) covering the screen projection of its bounds box, in a colour derived from the object's name.
// The same scene and pose always give the same pixels.
#include <string>
#include <vector>

#include "engine/image/Texture2D.h"

namespace engine {

class Camera;
class Engine;

enum class PictureMode { Shaded, Flat };

// Per engine: how its cameras make pictures.
struct PictureSettings {
    explicit PictureSettings(Engine&) {}
    PictureMode mode = PictureMode::Shaded;
};

struct CameraPicture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;       // bottom row first
    std::vector<std::string> objects;  // drawn, far to near

    static CameraPicture render(const Camera& camera, int width, int height);
    // Draws into `pixels` (resized to width × height, bottom row first), shaded or flat as the engine's settings
    // and the machine allow, and lists the drawn objects far to near. A buffer of the right size is reused.
    static void renderInto(const Camera& camera, int width, int height, std::vector<Color32>& pixels,
                           std::vector<std::string>& objects);
    // The flat colour of an object of that name.
    static Color32 colourOf(const std::string& name);
};

}  // namespace engine
