#pragma once
// Per engine: draws a camera's picture with OpenGL ES into an off-screen framebuffer of the requested size and
// reads it back, bottom row first. Every enabled renderer on an active object whose mesh has geometry is drawn:
// skinned meshes blend their joints (found by name under the character) in the vertex shader, over vertices
// uploaded once; morph targets are added on the CPU and uploaded only when the weights change. Each
// sub-mesh with its material slot (back faces culled unless its glTF material is double-sided), opaque queues
// first (within a queue the costliest to shade last), then the outline pass of every opaque material with an
// outline size above 0, then transparent ones (render queue above 2500) far to near with blending. Lights are the
// active directional lights of the scene, else a default key light.
//
// GPU objects (meshes, textures, the framebuffer) are made on first use and kept across pictures: a picture of
// the same size allocates nothing. Those of destroyed meshes, renderers and textures are freed at the next
// picture, the rest with the engine. Only the main thread calls it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "engine/render/gl/ToonProgram.h"

namespace engine {

class Camera;
class Engine;
class Mesh;
class Renderer;
class Transform;

class GlPictureRenderer {
public:
    explicit GlPictureRenderer(Engine& engine);
    ~GlPictureRenderer();
    GlPictureRenderer(const GlPictureRenderer&) = delete;
    GlPictureRenderer& operator=(const GlPictureRenderer&) = delete;

    // False (and nothing drawn) when this machine has no EGL context.
    static bool available();

    // Renders into `pixels` (resized to width × height) and lists the drawn objects far to near.
    void render(const Camera& camera, int width, int height, std::vector<Color32>& pixels, std::vector<std::string>& objects);

    // Triangles drawn in the last picture (the outline pass not counted).
    std::size_t lastTriangleCount() const { return triangles_; }

private:
    struct GpuMesh;
    struct GpuTexture;
    struct Binding;
    struct Draw;

    const GpuMesh& meshFor(const Mesh& mesh);
    unsigned textureFor(const Texture2D& texture);
    Binding& bindingFor(const Renderer& renderer, const Mesh& mesh);
    void deform(Binding& binding, std::span<const float> weights, bool cpuSkin, std::span<const glm::mat4> palette);
    void dropDestroyed();
    void ensureTarget(int width, int height);
    void collect(const glm::vec3& eye);
    void drawAll(const glm::mat4& viewProj, const glm::vec3& eye);

    Engine& engine_;
    const ToonProgram& programFor(ProgramKind kind, unsigned features);

    ToonProgram outline_;                                 // also the depth pass's
    std::unordered_map<unsigned, ToonProgram> programs_;  // by kind and features, made on first use
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0, whiteTexture_ = 0;
    int width_ = 0, height_ = 0;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const Texture2D*, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<const Renderer*, std::unique_ptr<Binding>> bindings_;
    std::vector<Draw> draws_;
    std::vector<glm::vec3> meshPositions_, meshNormals_;  // one mesh's vertices deformed on the CPU, reused
    std::vector<glm::mat4> palette_;                      // every skinned mesh's joint matrices of this picture
    std::size_t triangles_ = 0;
};

}  // namespace engine
