#include "engine/render/gl/GlPictureRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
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

struct GlPictureRenderer::GpuMesh {
    Ref<Mesh> mesh;
    GLuint vao = 0, position = 0, normal = 0, uv = 0, index = 0, colour = 0;
};

struct GlPictureRenderer::GpuTexture {
    Ref<Texture2D> texture;
    GLuint id = 0;
    int revision = -1;
};

// The joints of one skinned renderer, found by name under the nearest ancestor that holds the first one.
struct GlPictureRenderer::Binding {
    Ref<Renderer> renderer;
    Ref<Transform> root;
    std::vector<Ref<Transform>> joints;  // none for a name the character lacks
    const MeshGeometry* geometry = nullptr;
};

struct GlPictureRenderer::Draw {
    const Renderer* renderer;
    const MeshGeometry* geometry;
    GpuMesh* gpu;
    glm::mat4 model;
    std::size_t firstVertex;  // into positions_/normals_
    float depth;
};

namespace {

glm::vec4 colour(const Material& m, const char* name, glm::vec4 fallback) {
    if (!m.colors().count(name)) return fallback;
    Vector4 c = m.GetColor(name);
    return {c.x, c.y, c.z, c.w};
}

float number(const Material& m, const char* name, float fallback) {
    return m.floats().count(name) ? m.GetFloat(name) : fallback;
}

bool transparent(const Material& m) { return m.renderQueue() > 2500; }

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

bool GlPictureRenderer::available() { return EglContext::get() != nullptr; }

GlPictureRenderer::GlPictureRenderer(Engine& engine) : engine_(engine) {
    if (!available()) return;
    toon_ = ToonProgram::build(ProgramKind::Toon);
    layered_ = ToonProgram::build(ProgramKind::Layered);
    outline_ = ToonProgram::build(ProgramKind::Outline);
    unlit_ = ToonProgram::build(ProgramKind::Unlit);
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlPictureRenderer::~GlPictureRenderer() {
    if (!available()) return;
    for (auto& [key, m] : meshes_) {
        GLuint buffers[] = {m->position, m->normal, m->uv, m->index, m->colour};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &m->vao);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t->id);
    glDeleteTextures(1, &whiteTexture_);
    for (const ToonProgram* p : {&toon_, &layered_, &outline_, &unlit_})
        if (p->id) glDeleteProgram(p->id);
    if (framebuffer_) {
        glDeleteFramebuffers(1, &framebuffer_);
        GLuint rbs[] = {colour_, depth_};
        glDeleteRenderbuffers(2, rbs);
    }
}

GlPictureRenderer::GpuMesh& GlPictureRenderer::meshFor(const Mesh& mesh) {
    auto& slot = meshes_[&mesh];
    if (slot && slot->mesh.tryGet() == &mesh) return *slot;
    if (slot) {  // a new mesh at the address of a destroyed one
        GLuint buffers[] = {slot->position, slot->normal, slot->uv, slot->index, slot->colour};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &slot->vao);
    }
    slot = std::make_unique<GpuMesh>();
    slot->mesh = Ref<Mesh>(const_cast<Mesh&>(mesh));
    const MeshGeometry& g = *mesh.geometry();
    glGenVertexArrays(1, &slot->vao);
    glBindVertexArray(slot->vao);
    GLuint buffers[4];
    glGenBuffers(4, buffers);
    slot->position = buffers[0], slot->normal = buffers[1], slot->uv = buffers[2], slot->index = buffers[3];
    const GLuint perVertex[] = {slot->position, slot->normal};
    for (GLuint i = 0; i < 2; ++i) {
        glBindBuffer(GL_ARRAY_BUFFER, perVertex[i]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertexCount() * sizeof(glm::vec3)), nullptr, GL_STREAM_DRAW);
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glBindBuffer(GL_ARRAY_BUFFER, slot->uv);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.uvs.size() * sizeof(glm::vec2)), g.uvs.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &slot->colour);
    glBindBuffer(GL_ARRAY_BUFFER, slot->colour);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.colours.size() * sizeof(glm::vec4)), g.colours.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->index);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)), g.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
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
    if (slot->revision != texture.applyCount() && texture.isReadable() && texture.width() > 0 && texture.height() > 0) {
        slot->revision = texture.applyCount();
        glBindTexture(GL_TEXTURE_2D, slot->id);
        // Rows bottom first, as GL counts them.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     texture.rawData().data());
        const bool point = texture.filterMode == FilterMode::Point;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return slot->revision < 0 ? whiteTexture_ : slot->id;
}

const GlPictureRenderer::Binding& GlPictureRenderer::bindingFor(const Renderer& renderer, const std::vector<std::string>& joints) {
    auto& slot = bindings_[&renderer];
    const MeshGeometry* geometry = nullptr;
    if (auto* s = dynamic_cast<const SkinnedMeshRenderer*>(&renderer))
        if (auto* m = s->sharedMesh().tryGet()) geometry = m->geometry();
    bool valid = slot && slot->renderer.tryGet() == &renderer && slot->geometry == geometry && slot->root &&
                 isUnder(renderer.transform(), slot->root.tryGet());
    if (valid)
        for (const auto& j : slot->joints)
            if (!j || !isUnder(*j, slot->root.tryGet())) valid = false;  // a found joint is gone or moved away
    if (valid) return *slot;
    slot = std::make_unique<Binding>();
    slot->renderer = Ref<Renderer>(const_cast<Renderer&>(renderer));
    slot->geometry = geometry;
    Transform* root = nullptr;
    for (Transform* t = &const_cast<Transform&>(renderer.transform()); t && !joints.empty(); t = t->parent())
        if (findsName(*t, joints[0])) {
            root = t;
            break;
        }
    if (!root) root = &const_cast<Transform&>(renderer.transform());
    slot->root = Ref<Transform>(*root);
    std::unordered_map<std::string, Transform*> byName;
    collectTransforms(*root, byName);
    for (const auto& name : joints) {
        auto it = byName.find(name);
        slot->joints.push_back(it == byName.end() ? Ref<Transform>() : Ref<Transform>(*it->second));
    }
    return *slot;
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
    positions_.clear();
    normals_.clear();
    std::vector<glm::vec3>& p = meshPositions_;
    std::vector<glm::vec3>& n = meshNormals_;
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
        glm::mat4 model = r->transform().localToWorldMatrix().glm();
        palette_.clear();
        if (g->skinned()) {
            const Binding& b = bindingFor(*r, g->jointNames);
            for (std::size_t j = 0; j < g->jointNames.size(); ++j) {
                const Transform* joint = b.joints[j].tryGet();
                // A joint the character lacks keeps its bind pose.
                palette_.push_back(joint ? joint->localToWorldMatrix().glm() * g->inverseBinds[j] : glm::mat4(1.0f));
            }
            model = glm::mat4(1.0f);  // skinned vertices come out in world space
        }
        SkinningJob job{g, weights, palette_, &p, &n};
        if (!job.Run()) continue;
        glm::vec3 lo = p[0], hi = p[0];
        for (const auto& v : p) lo = glm::min(lo, v), hi = glm::max(hi, v);
        glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
        draws_.push_back({r, g, &meshFor(*mesh), model, positions_.size(), glm::length(centre - eye)});
        positions_.insert(positions_.end(), p.begin(), p.end());
        normals_.insert(normals_.end(), n.begin(), n.end());
    }
}

void GlPictureRenderer::drawAll(const glm::mat4& viewProj, const glm::vec3& eye) {
    glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, 0.6f, 0.75f)), lightColour(0.85f), ambient(0.35f);
    for (auto& ref : FindObjectsOfType<Light>()) {
        const Light* l = ref.tryGet();
        if (!l || !l->isLit() || l->type != LightType::Directional) continue;
        Vector3 f = l->transform().rotation() * Vector3::forward();
        lightDir = -glm::normalize(glm::vec3(f.x, f.y, f.z));
        lightColour = glm::vec3(l->color.x, l->color.y, l->color.z) * l->intensity * 0.85f;
        break;
    }
    struct Item {
        const Draw* draw;
        std::size_t submesh;
        const Material* material;
    };
    std::vector<Item> opaque, blended;
    triangles_ = 0;
    for (const Draw& d : draws_) {
        const auto& slots = d.renderer->sharedMaterials();
        for (std::size_t s = 0; s < d.geometry->submeshes.size() && s < slots.size(); ++s) {
            const Material* m = slots[s].tryGet();
            if (!m) continue;
            (transparent(*m) ? blended : opaque).push_back({&d, s, m});
            triangles_ += d.geometry->submeshes[s].indexCount / 3;
        }
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) { return a.material->renderQueue() < b.material->renderQueue(); });
    std::stable_sort(blended.begin(), blended.end(), [](const Item& a, const Item& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) return a.material->renderQueue() < b.material->renderQueue();
        return a.draw->depth > b.draw->depth;
    });

    const Draw* uploaded = nullptr;
    auto bindDraw = [&](const Draw& d) {
        glBindVertexArray(d.gpu->vao);
        if (uploaded == &d) return;
        uploaded = &d;
        const auto bytes = static_cast<GLsizeiptr>(d.geometry->vertexCount() * sizeof(glm::vec3));
        glBindBuffer(GL_ARRAY_BUFFER, d.gpu->position);
        glBufferData(GL_ARRAY_BUFFER, bytes, positions_.data() + d.firstVertex, GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, d.gpu->normal);
        glBufferData(GL_ARRAY_BUFFER, bytes, normals_.data() + d.firstVertex, GL_STREAM_DRAW);
    };
    auto bindTexture = [&](int unit, const Material& m, const char* name, int stLocation) -> bool {
        const Material::TextureSlot* slot = m.textureSlot(name);
        const auto* t = slot ? dynamic_cast<const Texture2D*>(slot->texture.tryGet()) : nullptr;
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, t ? textureFor(*t) : whiteTexture_);
        if (slot) glUniform4f(stLocation, slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y);
        return t != nullptr;
    };
    auto setCommon = [&](const ToonProgram& p, const Draw& d) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(d.model));
    };
    auto drawItem = [&](const Item& it) {
        const Material& m = *it.material;
        std::array<bool, kToonLayers.size()> layerOn{};
        bool anyLayer = false;
        for (std::size_t l = 0; l < kToonLayers.size(); ++l) {
            const ToonLayer& layer = kToonLayers[l];
            const Material::TextureSlot* slot = m.textureSlot(layer.map);
            layerOn[l] = slot && dynamic_cast<const Texture2D*>(slot->texture.tryGet()) &&
                         (!*layer.toggle || number(m, layer.toggle, 1.0f) != 0.0f);
            anyLayer = anyLayer || layerOn[l];
        }
        const ToonProgram& p = kindOf(m) == ProgramKind::Unlit ? unlit_ : anyLayer ? layered_ : toon_;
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
        bool hasBase = bindTexture(0, m, "_BaseMap", p.baseST) || bindTexture(0, m, Material::kMainTex, p.baseST);
        glUniform1i(p.hasBase, hasBase);
        glUniform4fv(p.shadowColour, 1, glm::value_ptr(colour(m, "_ShadowColor", glm::vec4(0.85f, 0.8f, 0.85f, 1))));
        glUniform1f(p.shadowSize, number(m, "_ShadowSize", 0.0f));
        glUniform1f(p.shadowBlend, number(m, "_ShadowBlend", 0.1f));
        glUniform4fv(p.rimColour, 1, glm::value_ptr(colour(m, "_RimColor", glm::vec4(0))));
        glUniform1f(p.rimIntensity, number(m, "_RimLightIntensity", 0.0f));
        glUniform1f(p.rimSize, number(m, "_RimSize", 0.0f));
        glUniform1f(p.rimBlend, number(m, "_RimBlend", 0.0f));
        glUniform4fv(p.specColour, 1, glm::value_ptr(colour(m, "_SpecColor", glm::vec4(1))));
        glUniform1f(p.specIntensity, number(m, "_SpecularLightIntensity", 0.0f));
        glUniform1f(p.specSize, number(m, "_SpecularSize", 0.0f));
        glUniform1f(p.specBlend, number(m, "_SpecularBlend", 0.0f));
        const bool hasEnd = m.colors().count("_EndColor") > 0;
        glUniform1i(p.hasEnd, hasEnd);
        glUniform4fv(p.endColour, 1, glm::value_ptr(colour(m, "_EndColor", main)));
        for (std::size_t l = 0; l < kToonLayers.size() && anyLayer; ++l) {
            const ToonLayer& layer = kToonLayers[l];
            glUniform4f(p.layerST[l], 1, 1, 0, 0);
            bindTexture(static_cast<int>(l + 1), m, layer.map, p.layerST[l]);
            glUniform1i(p.layerOn[l], layerOn[l]);
            glUniform4fv(p.layerColour[l], 1, glm::value_ptr(colour(m, layer.colour, glm::vec4(1))));
        }
        bindDraw(*it.draw);
        const auto& sub = it.draw->geometry->submeshes[it.submesh];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * sizeof(std::uint32_t)));
    };

    // The scene is left-handed and so is GL's device space: a face seen clockwise there faces the camera.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& it : opaque) drawItem(it);
    // Outlines: the back faces of a shell pushed out along the normals, behind the surface they ring.
    if (outline_.id) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        for (const Item& it : opaque) {
            const float size = number(*it.material, "_OutlineSize", 0.0f);
            if (size <= 0.0f) continue;
            setCommon(outline_, *it.draw);
            glUniform1f(outline_.outlineSize, size * 0.0025f);
            glUniform4fv(outline_.outlineColour, 1, glm::value_ptr(colour(*it.material, "_OutlineColor", glm::vec4(0, 0, 0, 1))));
            bindDraw(*it.draw);
            const auto& sub = it.draw->geometry->submeshes[it.submesh];
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(sub.firstIndex) * sizeof(std::uint32_t)));
        }
        glDisable(GL_CULL_FACE);
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& it : blended) drawItem(it);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlPictureRenderer::render(const Camera& camera, int width, int height, std::vector<Color32>& pixels,
                               std::vector<std::string>& objects) {
    pixels.resize(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)));
    objects.clear();
    if (!available() || width <= 0 || height <= 0) return;
    ensureTarget(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    const Vector4 bg = camera.backgroundColor;
    glClearColor(bg.x, bg.y, bg.z, bg.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Transform& t = camera.transform();
    const Vector3 pos = t.position();
    const glm::vec3 eye(pos.x, pos.y, pos.z);
    // Left-handed view space looking down +Z, like GL's normalised device space, so no axis flips.
    glm::mat4 view = Matrix4x4::TRS(pos, t.rotation(), Vector3::one()).inverse().glm();
    const float f = 1.0f / std::tan(camera.fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    const float n = camera.nearClipPlane, fa = camera.farClipPlane;
    glm::mat4 proj(0.0f);
    proj[0][0] = f * static_cast<float>(height) / static_cast<float>(width);
    proj[1][1] = f;
    proj[2][2] = (fa + n) / (fa - n);
    proj[2][3] = 1.0f;
    proj[3][2] = -2.0f * fa * n / (fa - n);

    collect(eye);
    drawAll(proj * view, eye);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    std::vector<const Draw*> order;
    for (const Draw& d : draws_) order.push_back(&d);
    std::stable_sort(order.begin(), order.end(), [](const Draw* a, const Draw* b) { return a->depth > b->depth; });
    for (const Draw* d : order) objects.push_back(d->renderer->gameObject().name());
}

}  // namespace engine
