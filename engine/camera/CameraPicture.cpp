/*
 * Draws a simple software picture in which each visible renderer becomes a filled rectangle
 * coloured by its object's name. renderInto chooses between this and the GL renderer. The flat
 * path projects the corners of each bounding box, sorts the boxes by depth and paints them from
 * far to near over the background.
 */
#include "engine/camera/CameraPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlPictureRenderer.h"

namespace engine {

namespace {

// Clamps before scaling, so values outside 0 to 1 cannot wrap in the byte; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Box {
    float minX, minY, maxX, maxY, depth;
    std::string name;
};

}  // namespace

// The same name always gets the same colour, taken from the low three bytes of the hash. "a"
// hashes to 0xE40C292C, giving red 44, green 41, blue 12.
Color32 CameraPicture::colourOf(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h >> 16), 255};
}

void CameraPicture::renderInto(const Camera& camera, int width, int height, std::vector<Color32>& pixels,
                               std::vector<std::string>& objects) {
    Engine& engine = camera.gameObject().engine();
    // Shaded mode without an available GL renderer falls through to the flat picture.
    if (engine.service<PictureSettings>().mode == PictureMode::Shaded && GlPictureRenderer::available()) {
        engine.service<GlPictureRenderer>().render(camera, width, height, pixels, objects);
        return;
    }
    CameraPicture flat = render(camera, width, height);
    pixels = std::move(flat.pixels);
    objects = std::move(flat.objects);
}

CameraPicture CameraPicture::render(const Camera& camera, int width, int height) {
    CameraPicture picture;
    picture.width = std::max(width, 0);
    picture.height = std::max(height, 0);
    Vector4 bg = camera.backgroundColor;
    Color32 background{toByte(bg.x), toByte(bg.y), toByte(bg.z), toByte(bg.w)};
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), background);
    if (picture.width == 0 || picture.height == 0) return picture;

    const Transform& eye = camera.transform();
    Vector3 eyePos = eye.position();
    Quaternion toCamera = Quaternion::Inverse(eye.rotation());
    // Half the vertical angle: 60 degrees gives tan 30°, about 0.577.
    float tanHalf = std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    float aspect = static_cast<float>(picture.width) / static_cast<float>(picture.height);

    std::vector<Box> boxes;
    for (auto& ref : FindObjectsOfType<Renderer>()) {
        const Renderer* r = ref.tryGet();
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy()) continue;
        Vector3 size = r->boundsSize();
        // Only bounds that are zero on all axes are skipped; a flat quad is still drawn.
        if (size.x == 0 && size.y == 0 && size.z == 0) continue;
        Vector3 centre = r->transform().position();
        // The inverted extremes make the first corner set all four edges.
        Box box{1e30f, 1e30f, -1e30f, -1e30f, 0, r->gameObject().name()};
        bool inFront = true;
        // Each bit of corner picks a side on one axis: 5 is binary 101, so +x, -y, +z. The offsets
        // follow the world axes.
        for (int corner = 0; corner < 8 && inFront; ++corner) {
            Vector3 p{centre.x + ((corner & 1) ? 0.5f : -0.5f) * size.x, centre.y + ((corner & 2) ? 0.5f : -0.5f) * size.y,
                      centre.z + ((corner & 4) ? 0.5f : -0.5f) * size.z};
            Vector3 c = toCamera * Vector3{p.x - eyePos.x, p.y - eyePos.y, p.z - eyePos.z};
            // One corner outside the near or far plane drops the whole object; nothing is clipped.
            if (c.z < camera.nearClipPlane || c.z > camera.farClipPlane) {
                inFront = false;
                break;
            }
            // Maps -1..1 to pixels: at width 800, c.x = 0 lands on 400. Larger c.y gives a larger
            // row, so row 0 is the bottom.
            float sx = (c.x / (c.z * tanHalf * aspect) + 1) * 0.5f * static_cast<float>(picture.width);
            float sy = (c.y / (c.z * tanHalf) + 1) * 0.5f * static_cast<float>(picture.height);
            box.minX = std::min(box.minX, sx);
            box.maxX = std::max(box.maxX, sx);
            box.minY = std::min(box.minY, sy);
            box.maxY = std::max(box.maxY, sy);
        }
        if (!inFront) continue;
        Vector3 c = toCamera * Vector3{centre.x - eyePos.x, centre.y - eyePos.y, centre.z - eyePos.z};
        box.depth = c.z;
        // Boxes wholly outside the picture are also kept out of the objects list.
        if (box.maxX <= 0 || box.maxY <= 0 || box.minX >= picture.width || box.minY >= picture.height) continue;
        boxes.push_back(std::move(box));
    }
    // Far boxes come first so nearer ones paint over them; equal depths keep their found order.
    std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.depth > b.depth; });

    for (const Box& box : boxes) {
        Color32 colour = colourOf(box.name);
        // Rounds outwards, then clips to the picture: 10.2 to 12.1 fills columns 10, 11 and 12.
        int x0 = std::max(0, static_cast<int>(std::floor(box.minX))), x1 = std::min(picture.width, static_cast<int>(std::ceil(box.maxX)));
        int y0 = std::max(0, static_cast<int>(std::floor(box.minY))), y1 = std::min(picture.height, static_cast<int>(std::ceil(box.maxY)));
        for (int y = y0; y < y1; ++y)
            std::fill_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + x0, x1 - x0, colour);
        // Listed from far to near, including objects that nearer boxes cover completely.
        picture.objects.push_back(box.name);
    }
    return picture;
}

}  // namespace engine
