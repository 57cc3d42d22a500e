#pragma once
// Comparing shaded pictures of the character by region: boxes in pixels around points of the character as a
// camera sees them, and the mean difference of two pictures inside (or outside) a box.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"

namespace avm::editor_testing {

struct Box {
    int x0, y0, x1, y1;  // pixels, bottom row 0, exclusive ends
};

// Mean absolute difference per channel (0..255) inside a box, and outside it.
inline double difference(const engine::Texture2D& a, const engine::Texture2D& b, Box box, bool inside = true) {
    double sum = 0;
    long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
            if (in != inside) continue;
            auto p = a.getPixel(x, y), q = b.getPixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            n += 3;
        }
    return n ? sum / n : 0;
}

// Where a world point lands in a width × height picture of the camera.
inline engine::Vector2 pixelOf(const engine::Camera& camera, engine::Vector3 world, int width, int height) {
    engine::Vector3 c = engine::Quaternion::Inverse(camera.transform().rotation()) * (world - camera.transform().position());
    const float t = std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {(c.x / (c.z * t * width / height) + 1) * 0.5f * width, (c.y / (c.z * t) + 1) * 0.5f * height};
}

// The box a world rectangle facing the camera covers.
inline Box around(const engine::Camera& camera, engine::Vector3 centre, float halfWidth, float halfHeight, int width,
                  int height) {
    auto a = pixelOf(camera, {centre.x - halfWidth, centre.y - halfHeight, centre.z}, width, height);
    auto b = pixelOf(camera, {centre.x + halfWidth, centre.y + halfHeight, centre.z}, width, height);
    return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)), static_cast<int>(std::max(a.x, b.x)) + 1,
            static_cast<int>(std::max(a.y, b.y)) + 1};
}

}  // namespace avm::editor_testing
