/*
 * Draws the meshes of the scene with OpenGL ES into an off-screen framebuffer and reads the pixels
 * back. For each picture render drops what belongs to destroyed objects, sizes the target, lets
 * collect turn the live renderers into draws_ and palette_, and has drawAll sort and draw them in
 * three passes: opaque, outline, blended. Programs are cached by kind and feature bits; meshes,
 * textures and per-renderer bindings are cached by address and checked against a stored reference
 * before reuse. The context of EglContext must be current throughout; without one, render returns
 * before it draws.
 */
#include "engine/render/gl/GlPictureRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SkinningJob.h"
#include "engine/render/gl/EglContext.h"

namespace engine {

// A mesh's vertices as its file holds them, uploaded once.
struct GlPictureRenderer::GpuMesh {
    // The map key is only an address, which a new mesh can take over; this reference tells whether
    // the entry still belongs to the same one.
    Ref<Mesh> mesh;
    // 0 stands for an attribute the mesh does not have; glDeleteBuffers skips zeros.
    GLuint position = 0, normal = 0, uv = 0, colour = 0, joints = 0, weights = 0, index = 0;
    glm::vec3 centre{0};  // of the bounds, in the mesh's own (bind) space
    ~GpuMesh() {
        const GLuint buffers[] = {position, normal, uv, colour, joints, weights, index};
        glDeleteBuffers(7, buffers);
    }
};

// Has no destructor of its own: whoever removes or replaces an entry deletes the texture name
// first. The revision is the applyCount last uploaded, and -1 until there is one.
struct GlPictureRenderer::GpuTexture {
    Ref<Texture2D> texture;
    GLuint id = 0;
    int revision = -1;
};

// One drawn renderer: its vertex array over its mesh's buffers, the joints of a skinned one (found by name under
// the nearest ancestor that holds the first one), and, for vertices deformed on the CPU (morph weights, or more
// joints than the vertex shader blends), position and normal buffers of its own.
struct GlPictureRenderer::Binding {
    Ref<Renderer> renderer;
    Ref<Mesh> mesh;
    const MeshGeometry* geometry = nullptr;
    const GpuMesh* gpu = nullptr;
    Ref<Transform> root;
    std::vector<Ref<Transform>> joints;  // none for a name the character lacks
    // The position and normal names stay 0 when the binding draws from the mesh's shared buffers,
    // which is how deform knows it has nothing to do.
    GLuint vao = 0, position = 0, normal = 0;
    std::vector<float> uploadedWeights;  // the morph weights `position` and `normal` hold
    bool uploaded = false;
    ~Binding() {
        const GLuint buffers[] = {position, normal};
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vao);
    }
};

// One renderer's share of the current picture, rebuilt by collect. The joints are given as an
// index because palette_ can move in memory while it grows.
struct GlPictureRenderer::Draw {
    const Renderer* renderer;
    const Binding* binding;
    glm::mat4 model;
    std::size_t firstJoint, jointCount;  // into palette_; none: the model matrix places the vertices
    float depth;
};

namespace {

// The fallback applies only when the material lacks the property, so calls can be nested into a
// chain, as with _MainColor, then _Color, then white.
glm::vec4 colour(const Material& m, const char* name, glm::vec4 fallback) {
    if (!m.colors().count(name)) return fallback;
    Vector4 c = m.GetColor(name);
    return {c.x, c.y, c.z, c.w};
}

float number(const Material& m, const char* name, float fallback) {
    return m.floats().count(name) ? m.GetFloat(name) : fallback;
}

bool shaderNamed(const Material& m, std::string_view name) {
    const Shader* s = m.shader().tryGet();
    return s && s->name() == name;
}

// A queue of 2500 still counts as opaque; 2501 is the first blended one.
bool transparent(const Material& m) { return m.renderQueue() > 2500; }

// The base map: "_BaseMap", else the main texture, when it holds a texture.
const char* baseMapOf(const Material& m) {
    for (const char* name : {"_BaseMap", Material::kMainTex})
        if (const auto* slot = m.textureSlot(name); slot && dynamic_cast<const Texture2D*>(slot->texture.tryGet())) return name;
    return nullptr;
}

// The skin's specular light, or the hair shader's (its intensity and highlight size under their own names).
float specularIntensity(const Material& m) {
    return number(m, "_SpecularLightIntensity", number(m, "_SpecIntensity", 0.0f));
}

float specularSize(const Material& m) {
    return number(m, "_SpecularSize", m.floats().count("_SpecIntensity") ? 0.5f : 0.0f);
}

bool layerOn(const Material& m, std::size_t l) {
    const ToonLayer& layer = kToonLayers[l];
    const Material::TextureSlot* slot = m.textureSlot(layer.map);
    // A layer needs a real texture. An empty toggle name means it can't be switched off, and a
    // toggle the material lacks counts as 1, on.
    return slot && dynamic_cast<const Texture2D*>(slot->texture.tryGet()) && (!*layer.toggle || number(m, layer.toggle, 1.0f) != 0.0f);
}

// What the material's program computes: see ToonProgram.
unsigned featuresOf(const Material& m, const char* baseMap, float innerLine) {
    unsigned f = 0;
    // Layer l takes bit l, so layers 0 and 2 give 5; the kToon flags are added to the same word.
    for (std::size_t l = 0; l < kToonLayers.size(); ++l)
        if (layerOn(m, l)) f |= 1u << l;
    if (baseMap) f |= kToonBaseMap;
    if (m.colors().count("_EndColor")) f |= kToonEndColour;
    if (number(m, "_RimLightIntensity", 0.0f) != 0.0f) f |= kToonRim;
    if (specularIntensity(m) != 0.0f) f |= kToonSpecular;
    // Only the hair shader draws the inner line; the final pictures switch to the one without.
    if (innerLine > 0.0f) f |= kToonInnerLine;
    return f;
}

ProgramKind kindOf(const Material& m) {
    const Shader* s = m.shader().tryGet();
    if (!s) return ProgramKind::Toon;
    const std::string& n = s->name();
    return n.starts_with("Unlit/") || n.starts_with("UI/") || n.starts_with("Particles/") ? ProgramKind::Unlit : ProgramKind::Toon;
}

void collectTransforms(Transform& t, std::unordered_map<std::string, Transform*>& byName) {
    byName.emplace(t.gameObject().name(), &t);  // the first of a name wins, as a depth-first search finds it
    for (int i = 0; i < t.childCount(); ++i) collectTransforms(t.GetChild(i), byName);
}

bool findsName(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return true;
    for (int i = 0; i < t.childCount(); ++i)
        if (findsName(t.GetChild(i), name)) return true;
    return false;
}

bool isUnder(const Transform& t, const Transform* root) {
    for (const Transform* p = &t; p; p = p->parent())
        if (p == root) return true;
    return false;
}

}  // namespace

// The first call is what creates the context.
bool GlPictureRenderer::available() { return EglContext::get() != nullptr; }

GlPictureRenderer::GlPictureRenderer(Engine& engine) : engine_(engine) {
    if (!available()) return;
    outline_ = ToonProgram::build(ProgramKind::Outline);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    // One white pixel, bound wherever a texture is missing or has not been uploaded yet.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlPictureRenderer::~GlPictureRenderer() {
    if (!available()) return;
    bindings_.clear();  // before the meshes their vertex arrays read
    meshes_.clear();
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t->id);
    glDeleteTextures(1, &whiteTexture_);
    if (outline_.id) glDeleteProgram(outline_.id);
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        GLuint rbs[] = {colour_, depth_};
        glDeleteRenderbuffers(2, rbs);
    }
}

namespace {

template <class T>
GLuint staticBuffer(GLenum target, const std::vector<T>& data) {
    if (data.empty()) return 0;
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    return id;
}

// Records a tightly packed array in the vertex array bound at the time; buffer 0 switches the
// attribute off. Joint indices take the integer form of the call, so the shader receives them as
// whole numbers, not floats.
void attribute(GLuint index, GLuint buffer, GLint size, GLenum type = GL_FLOAT) {
    if (!buffer) {
        glDisableVertexAttribArray(index);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(index);
    if (type == GL_FLOAT) glVertexAttribPointer(index, size, type, GL_FALSE, 0, nullptr);
    else glVertexAttribIPointer(index, size, type, 0, nullptr);
}

}  // namespace

// Bindings go first because they point into meshes_. The stored references are tested, not the
// keys: a key is a raw address and may already dangle.
void GlPictureRenderer::dropDestroyed() {
    std::erase_if(bindings_, [](const auto& e) { return !e.second->renderer || !e.second->mesh; });
    std::erase_if(meshes_, [](const auto& e) { return !e.second->mesh; });
    std::erase_if(textures_, [](const auto& e) {
        if (e.second->texture) return false;
        glDeleteTextures(1, &e.second->id);
        return true;
    });
}

const ToonProgram& GlPictureRenderer::programFor(ProgramKind kind, unsigned features) {
    // Masking to these two bits lets unlit materials that differ only in the others share one
    // program.
    if (kind == ProgramKind::Unlit) features &= kToonBaseMap | kToonEndColour;
    // The kind sits from bit 16 up: kind 1 with features 5 gives the key 65541. Feature bits must
    // stay below 1 << 16 or keys could collide.
    auto [it, added] = programs_.try_emplace(static_cast<unsigned>(kind) << 16 | features);
    // The result is stored even when its id is 0, so a failed build is not repeated for each
    // picture; drawItem skips it.
    if (added) it->second = ToonProgram::build(kind, features);
    return it->second;
}

const GlPictureRenderer::GpuMesh& GlPictureRenderer::meshFor(const Mesh& mesh) {
    auto& slot = meshes_[&mesh];
    if (slot && slot->mesh.tryGet() == &mesh) return *slot;
    slot = std::make_unique<GpuMesh>();  // new, or a new mesh at the address of a destroyed one
    slot->mesh = Ref<Mesh>(const_cast<Mesh&>(mesh));
    // The geometry must exist and have at least one vertex, as positions[0] is read below; collect
    // skips meshes without.
    const MeshGeometry& g = *mesh.geometry();
    slot->position = staticBuffer(GL_ARRAY_BUFFER, g.positions);
    slot->normal = staticBuffer(GL_ARRAY_BUFFER, g.normals);
    slot->uv = staticBuffer(GL_ARRAY_BUFFER, g.uvs);
    slot->colour = staticBuffer(GL_ARRAY_BUFFER, g.colours);
    slot->joints = staticBuffer(GL_ARRAY_BUFFER, g.joints);
    slot->weights = staticBuffer(GL_ARRAY_BUFFER, g.weights);
    // An index buffer binding belongs to the bound vertex array, so none may be bound here;
    // bindingFor and drawAll both end by binding 0.
    slot->index = staticBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glm::vec3 lo = g.positions[0], hi = g.positions[0];
    for (const auto& v : g.positions) lo = glm::min(lo, v), hi = glm::max(hi, v);
    slot->centre = (lo + hi) * 0.5f;
    return *slot;
}

unsigned GlPictureRenderer::textureFor(const Texture2D& texture) {
    auto& slot = textures_[&texture];
    if (!slot || slot->texture.tryGet() != &texture) {
        if (slot) glDeleteTextures(1, &slot->id);
        slot = std::make_unique<GpuTexture>();
        slot->texture = Ref<Texture2D>(const_cast<Texture2D&>(texture));
        glGenTextures(1, &slot->id);
    }
    // Uploads only when applyCount has moved since the last time. A texture that can't be read now
    // keeps its earlier upload, or shows as white if it never had one.
    if (slot->revision != texture.applyCount() && texture.isReadable() && texture.width() > 0 && texture.height() > 0) {
        slot->revision = texture.applyCount();
        glBindTexture(GL_TEXTURE_2D, slot->id);
        // Rows bottom first, as GL counts them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.rawData().data());
        // Only level 0 is uploaded, so a filter without mipmaps must be set: GL's default would
        // leave a larger texture incomplete and sampled as black.
        const bool point = texture.filterMode == FilterMode::Point;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return slot->revision < 0 ? whiteTexture_ : slot->id;
}

GlPictureRenderer::Binding& GlPictureRenderer::bindingFor(const Renderer& renderer, const Mesh& mesh) {
    const GpuMesh& gpu = meshFor(mesh);
    const MeshGeometry* geometry = mesh.geometry();
    auto& slot = bindings_[&renderer];
    // A cached binding is reused only if the renderer, mesh, buffers and geometry are the same and
    // the renderer still sits under the root where the joints were found.
    bool valid = slot && slot->renderer.tryGet() == &renderer && slot->mesh.tryGet() == &mesh && slot->gpu == &gpu &&
                 slot->geometry == geometry && slot->root && isUnder(renderer.transform(), slot->root.tryGet());
    if (valid)
        for (const auto& j : slot->joints)
            if (!j || !isUnder(*j, slot->root.tryGet())) valid = false;  // a found joint is gone or moved away
    if (valid) return *slot;
    slot = std::make_unique<Binding>();
    slot->renderer = Ref<Renderer>(const_cast<Renderer&>(renderer));
    slot->mesh = Ref<Mesh>(const_cast<Mesh&>(mesh));
    slot->geometry = geometry;
    slot->gpu = &gpu;
    const auto& names = geometry->jointNames;
    Transform* root = nullptr;
    // Climbs from the renderer and stops at the nearest subtree that holds the first joint's name,
    // rather than at a like-named joint further up. A mesh without joints skips the climb and
    // takes the renderer's own transform.
    for (Transform* t = &const_cast<Transform&>(renderer.transform()); t && !names.empty(); t = t->parent())
        if (findsName(*t, names[0])) {
            root = t;
            break;
        }
    if (!root) root = &const_cast<Transform&>(renderer.transform());
    slot->root = Ref<Transform>(*root);
    std::unordered_map<std::string, Transform*> byName;
    if (!names.empty()) collectTransforms(*root, byName);
    for (const auto& name : names) {
        auto it = byName.find(name);
        // One entry per name, found or not, so that joints[j], jointNames[j] and inverseBinds[j]
        // speak of the same joint.
        slot->joints.push_back(it == byName.end() ? Ref<Transform>() : Ref<Transform>(*it->second));
    }
    // Vertices the CPU deforms get buffers of their own; the others draw the mesh's.
    const bool ownVertices = !geometry->targets.empty() || geometry->jointNames.size() > kMaxGpuJoints;
    if (ownVertices) {
        GLuint buffers[2];
        glGenBuffers(2, buffers);
        slot->position = buffers[0], slot->normal = buffers[1];
        for (GLuint b : buffers) {
            glBindBuffer(GL_ARRAY_BUFFER, b);
            // Only reserves room for one vec3 per vertex; deform fills it with glBufferSubData,
            // which can't enlarge a buffer.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry->vertexCount() * sizeof(glm::vec3)), nullptr, GL_DYNAMIC_DRAW);
        }
    }
    glGenVertexArrays(1, &slot->vao);
    // From here the vertex array records the attribute pointers and the index buffer, so a draw
    // needs to bind only the vao.
    glBindVertexArray(slot->vao);
    attribute(0, ownVertices ? slot->position : gpu.position, 3);
    attribute(1, ownVertices ? slot->normal : gpu.normal, 3);
    attribute(2, gpu.uv, 2);
    attribute(3, gpu.colour, 4);
    attribute(4, gpu.joints, 4, GL_UNSIGNED_SHORT);
    attribute(5, gpu.weights, 4);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index);
    // Unbound so that a later index buffer upload does not replace the one recorded here.
    glBindVertexArray(0);
    return *slot;
}

// Morphs (and, past the vertex shader's joints, skins) a binding's vertices on the CPU into its own buffers; morphs
// only when the weights changed since the last upload.
void GlPictureRenderer::deform(Binding& b, std::span<const float> weights, bool cpuSkin, std::span<const glm::mat4> palette) {
    if (!b.position) return;
    const auto& targets = b.geometry->targets;
    const std::span<const float> used = weights.first(std::min(weights.size(), targets.size()));
    // With CPU skinning the joints may have moved though the weights did not, so that case never
    // stops here.
    if (!cpuSkin && b.uploaded && std::equal(used.begin(), used.end(), b.uploadedWeights.begin(), b.uploadedWeights.end())) return;
    SkinningJob job{b.geometry, used, palette, &meshPositions_, &meshNormals_, cpuSkin};
    // A refused job leaves uploaded and the stored weights as they were, so the next picture tries
    // again.
    if (!job.Run()) return;
    const auto bytes = static_cast<GLsizeiptr>(meshPositions_.size() * sizeof(glm::vec3));
    glBindBuffer(GL_ARRAY_BUFFER, b.position);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, meshPositions_.data());
    glBindBuffer(GL_ARRAY_BUFFER, b.normal);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, meshNormals_.data());
    b.uploadedWeights.assign(used.begin(), used.end());
    b.uploaded = true;
}

void GlPictureRenderer::ensureTarget(int width, int height) {
    if (framebuffer_ && width == width_ && height == height_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width, height_ = height;
}

void GlPictureRenderer::collect(const glm::vec3& eye) {
    draws_.clear();
    palette_.clear();
    for (auto& ref : FindObjectsOfType<Renderer>()) {
        const Renderer* r = ref.tryGet();
        if (!r || !r->enabled() || !r->gameObject().activeInHierarchy()) continue;
        const Mesh* mesh = nullptr;
        std::span<const float> weights;
        if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(r)) {
            mesh = s->sharedMesh().tryGet();
            weights = s->blendShapeWeights();
        } else if (auto* m = dynamic_cast<const MeshRenderer*>(r)) {
            mesh = m->mesh.tryGet();
        }
        const MeshGeometry* g = mesh ? mesh->geometry() : nullptr;
        if (!g || g->vertexCount() == 0) continue;
        Binding& b = bindingFor(*r, *mesh);
        glm::mat4 model = r->transform().localToWorldMatrix().glm();
        // Palettes lie end to end: after a first renderer with 20 joints the next one starts at
        // 20.
        const std::size_t firstJoint = palette_.size();
        for (std::size_t j = 0; j < g->jointNames.size(); ++j) {
            const Transform* joint = b.joints[j].tryGet();
            // A joint the character lacks keeps its bind pose.
            palette_.push_back(joint ? joint->localToWorldMatrix().glm() * g->inverseBinds[j] : glm::mat4(1.0f));
        }
        // This view lasts only until palette_ grows again, so it is used within this turn of the
        // loop and Draw keeps the index.
        const std::span<const glm::mat4> palette(palette_.data() + firstJoint, g->jointNames.size());
        const bool cpuSkin = g->jointNames.size() > kMaxGpuJoints;
        deform(b, weights, cpuSkin, palette);
        // Skinned vertices come out in world space.
        glm::vec3 centre = glm::vec3((g->skinned() ? palette[0] : model) * glm::vec4(b.gpu->centre, 1.0f));
        if (g->skinned()) model = glm::mat4(1.0f);
        // A count of 0 after CPU skinning keeps the vertex shader from applying the joints a
        // second time. Depth is the distance from the eye to the bounds' centre, moved by the
        // first joint if the mesh is skinned.
        draws_.push_back({r, &b, model, firstJoint, cpuSkin ? 0 : palette.size(), glm::length(centre - eye)});
    }
}

void GlPictureRenderer::drawAll(const glm::mat4& viewProj, const glm::vec3& eye) {
    // Used when no lit directional light is found; otherwise the first one found replaces
    // direction and colour, while ambient stays.
    glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, 0.6f, 0.75f)), lightColour(0.85f), ambient(0.35f);
    for (auto& ref : FindObjectsOfType<Light>()) {
        const Light* l = ref.tryGet();
        if (!l || !l->isLit() || l->type != LightType::Directional) continue;
        Vector3 f = l->transform().rotation() * Vector3::forward();
        // The vector points towards the light: one shining along (0, -1, 0) gives (0, 1, 0).
        lightDir = -glm::normalize(glm::vec3(f.x, f.y, f.z));
        lightColour = glm::vec3(l->color.x, l->color.y, l->color.z) * l->intensity * 0.85f;
        break;
    }
    struct Item {
        const Draw* draw;
        std::size_t submesh;
        const Material* material;
        const char* baseMap;
        float innerLine;
        unsigned features;
    };
    std::vector<Item> opaque, blended;
    triangles_ = 0;
    for (const Draw& d : draws_) {
        const auto& slots = d.renderer->sharedMaterials();
        // Submesh s is drawn with material slot s; one without a slot or material is left out and
        // not counted.
        for (std::size_t s = 0; s < d.binding->geometry->submeshes.size() && s < slots.size(); ++s) {
            const Material* m = slots[s].tryGet();
            if (!m) continue;
            const char* baseMap = baseMapOf(*m);
            const float innerLine = shaderNamed(*m, "Tashader/Hair") ? number(*m, "_OutlineSizeInner", 0.0f) : 0.0f;
            (transparent(*m) ? blended : opaque).push_back({&d, s, m, baseMap, innerLine, featuresOf(*m, baseMap, innerLine)});
            // Three indices make a triangle, so 300 add 100. The outline pass draws more without
            // being counted.
            triangles_ += d.binding->geometry->submeshes[s].indexCount / 3;
        }
    }
    // Within a queue, the costliest to shade last (the body under its garments, the face's layers), so that what
    // covers them is drawn first and the depth test spares the pixels they would shade in vain.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
        // The number of set feature bits stands for the cost: 0b0111 counts 3 and comes after
        // 0b1000, which counts 1. Equal items keep the order of collection.
        return std::popcount(a.features) < std::popcount(b.features);
    });
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
        // Farthest first, as blending needs what lies behind to be in the picture already.
        return a.draw->depth > b.draw->depth;
    });

    // The surface passes cull the back faces of single-sided pieces; the outline pass culls front faces of all.
    auto drawSubmesh = [](const Item& it, bool outline = false) {
        glBindVertexArray(it.draw->binding->vao);
        const auto& sub = it.draw->binding->geometry->submeshes[it.submesh];
        if (sub.doubleSided && !outline) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // The last argument is an offset in bytes into the vertex array's index buffer: a first
        // index of 300 gives 1200.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * sizeof(std::uint32_t)));
    };
    auto bindTexture = [&](int unit, const Material& m, const char* name, int stLocation) -> bool {
        const Material::TextureSlot* slot = m.textureSlot(name);
        const auto* t = slot ? dynamic_cast<const Texture2D*>(slot->texture.tryGet()) : nullptr;
        // The unit must be chosen first, since both the bind here and an upload within textureFor
        // act on the active unit.
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, t ? textureFor(*t) : whiteTexture_);
        // Without a slot the scale and offset keep what the caller set, so callers first set 1, 1,
        // 0, 0.
        if (slot) glUniform4f(stLocation, slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y);
        return t != nullptr;
    };
    auto setCommon = [&](const ToonProgram& p, const Draw& d) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
        glUniform1i(p.skinned, d.jointCount > 0);
        if (d.jointCount > 0)
            glUniformMatrix4fv(p.joints, static_cast<GLsizei>(d.jointCount), GL_FALSE, glm::value_ptr(palette_[d.firstJoint]));
    };
    auto drawItem = [&](const Item& it) {
        const Material& m = *it.material;
        const char* baseMap = it.baseMap;
        const float innerLine = it.innerLine;
        const ProgramKind kind = kindOf(m);
        const ToonProgram& p = programFor(kind, it.features);
        if (!p.id) return;
        setCommon(p, *it.draw);
        glUniform3fv(p.eye, 1, glm::value_ptr(eye));
        glUniform3fv(p.lightDir, 1, glm::value_ptr(lightDir));
        glUniform3fv(p.lightColour, 1, glm::value_ptr(lightColour));
        glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
        glUniform1f(p.outlineSize, 0.0f);
        glm::vec4 main = colour(m, "_MainColor", colour(m, "_Color", glm::vec4(1)));
        glUniform4fv(p.mainColour, 1, glm::value_ptr(main));
        glUniform4f(p.baseST, 1, 1, 0, 0);
        if (baseMap) bindTexture(0, m, baseMap, p.baseST);
        glUniform4fv(p.shadowColour, 1, glm::value_ptr(colour(m, "_ShadowColor", glm::vec4(0.85f, 0.8f, 0.85f, 1))));
        glUniform1f(p.shadowSize, number(m, "_ShadowSize", 0.0f));
        glUniform1f(p.shadowBlend, number(m, "_ShadowBlend", 0.1f));
        glUniform4fv(p.rimColour, 1, glm::value_ptr(colour(m, "_RimColor", glm::vec4(0))));
        glUniform1f(p.rimIntensity, number(m, "_RimLightIntensity", 0.0f));
        glUniform1f(p.rimSize, number(m, "_RimSize", 0.0f));
        glUniform1f(p.rimBlend, number(m, "_RimBlend", 0.0f));
        glUniform4fv(p.specColour, 1, glm::value_ptr(colour(m, "_SpecColor", glm::vec4(1))));
        glUniform1f(p.specIntensity, specularIntensity(m));
        glUniform1f(p.specSize, specularSize(m));
        glUniform1f(p.specBlend, number(m, "_SpecularBlend", 0.0f));
        glUniform1f(p.innerLine, innerLine);
        glUniform4fv(p.outlineColour, 1, glm::value_ptr(colour(m, "_OutlineColor", glm::vec4(0, 0, 0, 1))));
        glUniform4fv(p.endColour, 1, glm::value_ptr(colour(m, "_EndColor", main)));
        // Layer l uses texture unit l + 1, as unit 0 belongs to the base map. The layerOn test is
        // the one featuresOf used, so the bound layers match the program's.
        for (std::size_t l = 0; l < kToonLayers.size() && kind == ProgramKind::Toon; ++l) {
            if (!layerOn(m, l)) continue;
            const ToonLayer& layer = kToonLayers[l];
            glUniform4f(p.layerST[l], 1, 1, 0, 0);
            bindTexture(static_cast<int>(l + 1), m, layer.map, p.layerST[l]);
            glUniform4fv(p.layerColour[l], 1, glm::value_ptr(colour(m, layer.colour, glm::vec4(1))));
        }
        drawSubmesh(it);
    };

    // The scene is left-handed and so is GL's device space: a face seen clockwise there faces the camera.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    for (const Item& it : opaque) drawItem(it);
    // Outlines: the back faces of a shell pushed out along the normals, behind the surface they ring.
    if (outline_.id) {
        // Runs after the opaque pass, whose depths hide the shell except where it sticks out past
        // the surface.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        for (const Item& it : opaque) {
            const float size = number(*it.material, "_OutlineSize", 0.0f);
            if (size <= 0.0f) continue;
            setCommon(outline_, *it.draw);
            // Scales the material's number down for the shader: 2 becomes 0.005.
            glUniform1f(outline_.outlineSize, size * 0.0025f);
            glUniform4fv(outline_.outlineColour, 1, glm::value_ptr(colour(*it.material, "_OutlineColor", glm::vec4(0, 0, 0, 1))));
            drawSubmesh(it, true);
        }
        glCullFace(GL_BACK);
    }
    glEnable(GL_BLEND);
    // Colour is weighted by source alpha, but alpha itself is added in full so coverage builds up:
    // 0.5 over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depths but write none, so they don't
    // hide one another.
    glDepthMask(GL_FALSE);
    for (const Item& it : blended) drawItem(it);
    // Must be on again before the next picture, because glClear leaves the depth buffer alone
    // while depth writes are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlPictureRenderer::render(const Camera& camera, int width, int height, std::vector<Color32>& pixels,
                               std::vector<std::string>& objects) {
    // Sized before the early return, so the caller gets width × height pixels even when nothing is
    // drawn; a negative side counts as 0.
    pixels.resize(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)));
    objects.clear();
    if (!available() || width <= 0 || height <= 0) return;
    dropDestroyed();
    ensureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    const Vector4 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, bg.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Transform& t = camera.transform();
    // The view matrix below takes only position and rotation; with scale one, the camera object's
    // own scale does not distort the picture.
    const Vector3 pos = t.position();
    const glm::vec3 eye(pos.x, pos.y, pos.z);
    // Left-handed view space looking down +Z, like GL's normalised device space, so no axis flips.
    glm::mat4 view = Matrix4x4::TRS(pos, t.rotation(), Vector3::one()).inverse().glm();
    // Cotangent of half the field of view, which is in degrees and vertical: 60 gives about 1.732.
    const float f = 1.0f / std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    const float n = camera.nearClipPlane, fa = camera.farClipPlane;
    glm::mat4 proj(0.0f);
    // Height over width keeps shapes undistorted: at 1600 × 900 the 1.732 becomes about 0.974.
    proj[0][0] = f * static_cast<float>(height) / static_cast<float>(width);
    proj[1][1] = f;
    // Together with proj[3][2] this maps depth n to -1 and fa to 1. For n = 1 and fa = 3 the two
    // terms are 2 and -3, so z = 3 gives (6 - 3) / 3 = 1.
    proj[2][2] = (fa + n) / (fa - n);
    proj[2][3] = 1.0f;
    proj[3][2] = -2.0f * fa * n / (fa - n);

    collect(eye);
    drawAll(proj * view, eye);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows arrive bottom first, so pixels[0] is the lower left corner; the vector must already
    // have its full size, as GL writes straight into it.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    std::vector<const Draw*> order;
    for (const Draw& d : draws_) order.push_back(&d);
    // Names go out farthest first, one for each collected renderer, with equal distances in
    // collection order; pointers are sorted, so draws_ keeps its own order.
    std::stable_sort(order.begin(), order.end(), [](const Draw* a, const Draw* b) { return a->depth > b->depth; });
    for (const Draw* d : order) objects.push_back(d->renderer->gameObject().name());
}

}  // namespace engine
