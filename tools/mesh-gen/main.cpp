// mesh-gen SAMPLES_BUNDLES OUT: writes, for every sample bundle folder whose node trees show skinned meshes, a
// glTF binary file per mesh (OUT/<bundle>/<mesh>.mesh.glb) fitted to the sample body: the base bodies (skinned to the
// bone chain of their tree, the head and hair base to the head-size bone, with their blend shapes as morph
// targets), each garment, wear and hair piece by its family (the bundle's "clothes_<type>_" prefix), and the props
// (rigid, at the hand's grip). It also
// writes the make-up, inner-wear and glove textures (OUT/<bundle>/<name>.png) laid out on those meshes.
// Stylised: tubes, ellipsoids and flat pieces, a few thousand triangles in all.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>

#include <nlohmann/json.hpp>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/image/ImageCodec.h"
#include "engine/image/Texture2D.h"
#include "tools/mesh-gen/Shapes.h"

namespace fs = std::filesystem;
using namespace meshgen;
using glm::vec2;
using glm::vec3;

namespace {

// The joints a body part is skinned to, in the glTF skin's order.
const std::vector<std::string> kBodyJoints = {"Root_M",     "Spine1_M", "Chest_M",    "Neck_M",  "Shoulder_R",
                                              "Elbow_R",    "Wrist_R",  "Shoulder_L", "Elbow_L"};
constexpr float kHeadY = 1.80f;
const vec3 kHeadRadii{0.17f, 0.19f, 0.165f};

std::map<std::string, vec3> bonePositions;  // world positions of the tree's bones (first of a name)

void readBones(const nlohmann::json& node, vec3 parent) {
    vec3 p = parent;
    if (node.contains("position")) p += vec3(node["position"][0], node["position"][1], node["position"][2]);
    bonePositions.emplace(node.value("name", ""), p);
    if (node.contains("children"))
        for (const auto& c : node["children"]) readBones(c, p);
}

// The spine's joints by height; arms, hands and sleeves take armSkin, so that nothing of the torso, a garment's
// hem or the wings follows an arm.
void bodySkin(Vertex& v) {
    const float y = v.position.y;
    v.joints = {y >= 1.45f ? 3 : y >= 1.2f ? 2 : y >= 1.02f ? 1 : 0, 0, 0, 0};
    v.weights = {1, 0, 0, 0};
}

void armSkin(Vertex& v) {
    const vec3 p = v.position;
    const bool right = p.x > 0;
    v.joints = {p.y > 1.3f ? (right ? 4 : 7) : p.y > 1.06f || !right ? (right ? 5 : 8) : 6, 0, 0, 0};
    v.weights = {1, 0, 0, 0};
}

void headSkin(Vertex& v) {
    v.joints = {0, 0, 0, 0};
    v.weights = {1, 0, 0, 0};
}

void skinToBody(MeshBuilder& b) {
    b.jointNames = kBodyJoints;
    for (const auto& name : kBodyJoints) b.inverseBinds.push_back(glm::translate(glm::mat4(1), -bonePositions[name]));
}

// The head-size bone sits at the character's origin when the character is assembled.
void skinToHead(MeshBuilder& b) {
    b.jointNames = {"headEndBone"};
    b.inverseBinds = {glm::mat4(1)};
}

// The body's texture layout: the torso and legs over u 0..0.8, arms and hands over 0.85..0.95; v by height.
UvMap bodyUv(bool arm) {
    return [arm](const vec3& p, float u, float) { return vec2(arm ? 0.85f + 0.1f * u : 0.8f * u, (1.6f - p.y) / 1.6f); };
}

// The head's layout: the face projected from the front; the back of the head on a corner no layer paints.
vec2 faceUv(const vec3& p) {
    if (p.z < 0.02f) return {0.02f, 0.02f};
    return {0.5f + p.x / (2 * kHeadRadii.x), 0.5f - (p.y - kHeadY) / (2 * kHeadRadii.y)};
}

float faceZ(float x, float y) {
    const float a = x / kHeadRadii.x, b = (y - kHeadY) / kHeadRadii.y;
    return kHeadRadii.z * std::sqrt(std::max(0.0f, 1 - a * a - b * b));
}

float sideOf(bool male) { return male ? 1.1f : 1.0f; }

void limbs(MeshBuilder& b, std::size_t prim, float grow, float fromY, float toY, bool male) {
    for (float s : {1.0f, -1.0f}) {
        b.tube(prim, {s * 0.075f, fromY, 0}, vec2(0.05f + 0.022f * (fromY / 0.95f)) + grow, {s * 0.08f, toY, 0},
               vec2(0.05f + 0.025f * (toY / 0.95f)) + grow, bodySkin, bodyUv(false));
        (void)male;
    }
}

void arms(MeshBuilder& b, std::size_t prim, float grow, float untilY, bool male) {
    for (float s : {1.0f, -1.0f}) {
        const vec3 shoulder{s * 0.17f * sideOf(male), 1.43f, 0}, wrist{s * 0.33f * sideOf(male), 0.97f, 0};
        const float f = (1.43f - untilY) / (1.43f - 0.97f);
        b.tube(prim, shoulder, vec2(0.045f + grow), shoulder + (wrist - shoulder) * f, vec2(0.045f - 0.01f * f + grow),
               armSkin, bodyUv(true));
    }
}

void torso(MeshBuilder& b, std::size_t prim, float grow, float fromY, float toY, bool male) {
    const float w = sideOf(male);
    auto radii = [&](float y) {
        const float f = (y - 0.92f) / (1.46f - 0.92f);
        return vec2(0.14f * (male ? 0.95f : 1.0f) + (0.15f * w - 0.14f) * f, 0.10f - 0.01f * f) + grow;
    };
    b.tube(prim, {0, fromY, 0}, radii(fromY), {0, toY, 0}, radii(toY), bodySkin, bodyUv(false));
}

void feet(MeshBuilder& b, std::size_t prim, float grow, float heel) {
    for (float s : {1.0f, -1.0f})
        b.ellipsoid(prim, {s * 0.08f, 0.035f + heel, 0.03f}, vec3(0.045f, 0.035f, 0.09f) + grow, bodySkin);
}

// Hair is pale: its colour comes from the description's hair records (the material's main colour).
const glm::vec4 kSkin{1.0f, 0.86f, 0.76f, 1}, kHair{0.95f, 0.93f, 0.9f, 1};

// A garment's own colour, by family and the number at the end of its name.
glm::vec4 garmentColour(int family, const std::string& mesh) {
    const int variant = mesh.empty() || !std::isdigit(static_cast<unsigned char>(mesh.back())) ? 1 : mesh.back() - '0';
    const bool second = variant % 2 == 0;
    switch (family) {
        case 1: case 2: case 3: return kHair;
        case 13: return second ? glm::vec4(0.78f, 0.25f, 0.3f, 1) : glm::vec4(0.2f, 0.36f, 0.78f, 1);
        case 14: return second ? glm::vec4(0.62f, 0.5f, 0.34f, 1) : glm::vec4(0.22f, 0.22f, 0.3f, 1);
        case 15: return second ? glm::vec4(0.3f, 0.62f, 0.45f, 1) : glm::vec4(0.88f, 0.36f, 0.56f, 1);
        case 16: return {0.92f, 0.92f, 0.88f, 1};
        case 17: return mesh.starts_with("heels") ? glm::vec4(0.72f, 0.1f, 0.16f, 1) : glm::vec4(0.16f, 0.13f, 0.11f, 1);
        case 18: return variant == 3 ? glm::vec4(0.3f, 0.3f, 0.35f, 1) : second ? glm::vec4(0.5f, 0.75f, 0.9f, 1) : glm::vec4(0.92f, 0.8f, 0.3f, 1);
        case 21: return {0.2f, 0.2f, 0.26f, 1};
        case 22: return second ? glm::vec4(0.3f, 0.5f, 0.3f, 1) : glm::vec4(0.82f, 0.2f, 0.2f, 1);
        case 23: return {0.96f, 0.96f, 1.0f, 1};
        default: return {0.7f, 0.7f, 0.7f, 1};
    }
}

void bodyMesh(MeshBuilder& b, const std::string& mesh, bool male) {
    b.paint = mesh == "hair_base" ? kHair : mesh == "trunks_local" ? glm::vec4(0.9f, 0.9f, 0.95f, 1) : kSkin;
    if (mesh == "body") {
        skinToBody(b);
        torso(b, 0, 0, 0.92f, 1.46f, male);
        b.tube(0, {0, 1.42f, 0}, vec2(0.045f), {0, 1.64f, 0}, vec2(0.045f), bodySkin, bodyUv(false));
        limbs(b, 0, 0, 0.05f, 0.95f, male);
        arms(b, 0, 0, 0.97f, male);
        for (float s : {1.0f, -1.0f})
            b.ellipsoid(0, {s * 0.35f * sideOf(male), 0.9f, 0}, {0.03f, 0.05f, 0.035f}, armSkin, bodyUv(true));
    } else if (mesh == "body_foot" || mesh == "body_foot_2") {
        skinToBody(b);
        feet(b, 0, 0, mesh == "body_foot_2" ? 0.01f : 0.0f);
    } else if (mesh == "body_nail") {
        skinToBody(b);
        for (float s : {1.0f, -1.0f}) b.ellipsoid(0, {s * 0.355f * sideOf(male), 0.85f, 0.012f}, vec3(0.012f), armSkin);
    } else if (mesh == "trunks_local") {
        skinToBody(b);
        torso(b, 0, 0.004f, 0.86f, 1.0f, male);
    } else if (mesh == "hair_base") {
        skinToHead(b);
        b.ellipsoid(0, {0, kHeadY + 0.02f, -0.01f}, kHeadRadii + vec3(0.01f, 0.015f, 0.012f), headSkin, {}, 0.0f, 0.5f);
    } else if (mesh == "body_head") {
        skinToHead(b);
        for (float s : {1.0f, -1.0f}) b.ellipsoid(0, {s * 0.165f, kHeadY - 0.02f, 0}, {0.025f, 0.045f, 0.03f}, headSkin);
        b.ellipsoid(1, {0, kHeadY, 0}, kHeadRadii, headSkin, [](const vec3& p, float, float) { return faceUv(p); });
        const float eyeY = kHeadY - 0.01f;
        auto disc = [](vec3 c, vec3 r) {
            return [c, r](const vec3& p, float, float) { return vec2(0.5f + (p.x - c.x) / (2 * r.x), 0.5f - (p.y - c.y) / (2 * r.y)); };
        };
        b.paint = glm::vec4(1);
        for (int e = 0; e < 2; ++e) {
            const float x = e == 0 ? 0.06f : -0.06f;
            const vec3 c{x, eyeY, faceZ(x, eyeY) - 0.004f}, r{0.032f, 0.042f, 0.012f};
            b.ellipsoid(2 + e, c, r, headSkin, disc(c, r));
        }
        b.paint = {0.3f, 0.2f, 0.15f, 1};
        for (float x : {0.062f, -0.062f}) b.ellipsoid(4, {x, kHeadY + 0.055f, faceZ(x, kHeadY + 0.055f)}, {0.035f, 0.008f, 0.008f}, headSkin);
        b.paint = glm::vec4(1);
        for (float x : {0.05f, -0.07f}) b.ellipsoid(5, {x, eyeY + 0.012f, faceZ(x, eyeY) + 0.01f}, {0.008f, 0.008f, 0.004f}, headSkin);
    }
}

// Garments by family (the number in the bundle name).
void garmentMesh(MeshBuilder& b, int family, const std::string& mesh, bool male) {
    const bool head = family <= 3 || family == 18 || family == 21;
    if (head) skinToHead(b);
    else skinToBody(b);
    auto hs = headSkin;
    b.paint = garmentColour(family, mesh);
    switch (family) {
        case 1:  // front hair: a fringe band and two locks
            b.ellipsoid(0, {0, kHeadY + 0.01f, 0}, kHeadRadii + vec3(0.02f), hs, {}, 0.12f, 0.42f);
            for (int k = 0; k < 2; ++k) {
                const float s = k ? -1.0f : 1.0f;
                b.tube(1 + k, {s * 0.15f, kHeadY + 0.05f, 0.08f}, vec2(0.03f), {s * 0.17f, kHeadY - 0.18f, 0.07f}, vec2(0.01f), hs,
                       [](const vec3&, float u, float v) { return vec2(u, v); });
            }
            break;
        case 2:  // back hair down to the shoulders
            b.tube(0, {0, kHeadY + 0.1f, -0.06f}, {0.17f, 0.13f}, {0, 1.35f, -0.1f}, {0.19f, 0.06f}, hs,
                   [](const vec3&, float u, float v) { return vec2(u, v); }, false);
            break;
        case 3:  // side tails
            for (float s : {1.0f, -1.0f})
                b.tube(0, {s * 0.16f, kHeadY + 0.05f, -0.05f}, vec2(0.05f), {s * 0.22f, kHeadY - 0.35f, -0.08f}, vec2(0.02f), hs,
                       [](const vec3&, float u, float v) { return vec2(u, v); });
            break;
        case 13:  // jacket: body and sleeves
            torso(b, 0, 0.015f, 1.0f, 1.47f, male);
            arms(b, 1, 0.012f, 1.05f, male);
            break;
        case 14:  // trousers
            torso(b, 0, 0.012f, 0.86f, 1.06f, male);
            limbs(b, 0, 0.01f, 0.08f, 0.95f, male);
            break;
        case 15:  // dress: bodice and skirt
            torso(b, 0, 0.012f, 1.0f, 1.46f, male);
            b.tube(1, {0, 1.04f, 0}, {0.165f, 0.125f}, {0, 0.55f, 0}, {0.3f, 0.26f}, bodySkin, {}, false);
            break;
        case 16:  // stockings
            limbs(b, 0, 0.006f, 0.04f, mesh.ends_with("_2") ? 0.7f : 0.45f, male);
            break;
        case 17:  // shoes
            feet(b, 0, 0.012f, 0);
            break;
        case 18:  // hat: crown and brim
            b.ellipsoid(0, {0, kHeadY + 0.1f, 0}, {0.19f, 0.14f, 0.19f}, hs, {}, 0.0f, 0.5f);
            b.ellipsoid(0, {0, kHeadY + 0.11f, 0.0f}, {0.27f, 0.012f, 0.27f}, hs);
            break;
        case 21:  // glasses: two lenses before the eyes
            for (float x : {0.06f, -0.06f}) b.ellipsoid(0, {x, kHeadY - 0.01f, 0.19f}, {0.045f, 0.04f, 0.006f}, hs);
            break;
        case 22:  // scarf round the neck
            b.tube(0, {0, 1.43f, 0}, {0.1f, 0.095f}, {0, 1.55f, 0}, {0.085f, 0.08f}, bodySkin);
            break;
        case 23:  // wings behind the back
            for (float s : {1.0f, -1.0f})
                b.quad(0, {s * 0.03f, 1.0f, -0.13f}, {s * 0.45f, 0.25f, -0.08f}, {0, 0.5f, 0}, bodySkin);
            break;
        default:
            torso(b, 0, 0.01f, 1.0f, 1.4f, male);
    }
}

// Props, held at the grip (the hand's mount point): a microphone, a balloon on its string, a flag on its stick.
void propMesh(MeshBuilder& b, const std::string& id) {
    auto rigid = [](Vertex&) {};
    if (id == "2001") {
        b.paint = {0.15f, 0.15f, 0.18f, 1};
        b.tube(0, {0, -0.06f, 0}, vec2(0.016f), {0, 0.1f, 0}, vec2(0.022f), rigid);
        b.paint = {0.75f, 0.75f, 0.8f, 1};
        b.ellipsoid(0, {0, 0.13f, 0}, vec3(0.036f), rigid);
    } else if (id == "2002") {
        b.paint = {0.9f, 0.9f, 0.9f, 1};
        b.tube(0, {0, 0, 0}, vec2(0.003f), {0, 0.55f, 0}, vec2(0.003f), rigid, {}, true, 6);
        b.paint = {0.95f, 0.3f, 0.35f, 1};
        b.ellipsoid(0, {0, 0.7f, 0}, {0.12f, 0.15f, 0.12f}, rigid);
    } else if (id == "2003") {
        b.paint = {0.55f, 0.4f, 0.25f, 1};
        b.tube(0, {0, -0.1f, 0}, vec2(0.008f), {0, 0.55f, 0}, vec2(0.008f), rigid, {}, true, 8);
        b.paint = {0.25f, 0.55f, 0.95f, 1};
        b.quad(0, {0.008f, 0.33f, 0}, {0.3f, 0, 0}, {0, 0.2f, 0}, rigid);
    }
}

// As many primitives as the tree has material slots: extra ones join the last slot, a missing one repeats it.
void fit(MeshBuilder& b, std::size_t slots) {
    if (slots == 0 || b.primitives.empty()) return;
    while (b.primitives.size() > slots) {
        Primitive extra = std::move(b.primitives.back());
        b.primitives.pop_back();
        Primitive& last = b.primitives.back();
        last.doubleSided = last.doubleSided || extra.doubleSided;
        const auto base = static_cast<std::uint32_t>(last.vertices.size());
        last.vertices.insert(last.vertices.end(), extra.vertices.begin(), extra.vertices.end());
        for (auto i : extra.indices) last.indices.push_back(base + i);
    }
    while (b.primitives.size() < slots) b.primitives.push_back(b.primitives.back());
}

float falloff(const vec3& p, const vec3& c, float radius) {
    const float d = glm::length(p - c) / radius;
    return d >= 1 ? 0.0f : (1 - d * d);
}

// The head's shapes by index: eyes, brows, mouth, cheeks, then the head's size.
glm::vec3 headShape(int index, std::size_t prim, const Vertex& v) {
    const vec3 p = v.position;
    const float eyeY = kHeadY - 0.01f;
    if (index == 101 || index == 102) return (p - vec3(0, kHeadY, 0)) * (index == 101 ? 0.08f : -0.07f);
    if (index < 30) {  // eyes close (both, left, right)
        if (prim != 2 && prim != 3 && prim != 5) return vec3(0);
        const bool left = p.x > 0;
        if ((index % 3 == 1 && !left) || (index % 3 == 2 && left)) return vec3(0);
        return {0, (eyeY - p.y) * 0.9f, 0};
    }
    if (index < 50) return prim == 4 ? vec3(0, index % 2 ? 0.02f : -0.012f, 0) : vec3(0);
    if (index < 90) {  // the mouth: open, smile, pucker, widen
        if (prim != 1) return vec3(0);
        const vec3 mouth{0, kHeadY - 0.1f, faceZ(0, kHeadY - 0.1f)};
        const float w = falloff(p, mouth, 0.07f);
        switch (index % 4) {
            case 0: return {0, p.y < mouth.y ? -0.04f * w : 0.0f, 0};
            case 1: return {0, 0.03f * w * std::abs(p.x) / 0.05f, 0};
            case 2: return {0, 0, 0.03f * w};
            default: return {0.4f * p.x * w, 0, 0};
        }
    }
    if (prim != 1) return vec3(0);  // cheeks and jaw
    const vec3 cheek{index % 2 ? 0.1f : -0.1f, kHeadY - 0.05f, 0.12f};
    return glm::normalize(v.normal) * 0.02f * falloff(p, cheek, 0.08f);
}

void writeTexture(const fs::path& file, int size, const std::function<engine::Color32(float u, float v)>& paint) {
    engine::Texture2D t(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)  // storage is bottom row first; glTF's v counts from the top
            t.setPixel(x, size - 1 - y, paint((x + 0.5f) / size, (y + 0.5f) / size));
    auto png = engine::encodePng(t);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

engine::Color32 inside(bool in, engine::Color32 c) { return in ? c : engine::Color32{255, 255, 255, 0}; }

bool ellipse(float u, float v, float cu, float cv, float ru, float rv) {
    const float a = (u - cu) / ru, b = (v - cv) / rv;
    return a * a + b * b <= 1;
}

// Textures drawn on the meshes' layouts, by the family of their bundle; none for other families.
bool texture(int family, const fs::path& file) {
    const float eyeV = 0.5f + 0.01f / (2 * kHeadRadii.y);
    const float du = 0.06f / (2 * kHeadRadii.x);
    const engine::Color32 white{255, 255, 255, 255};
    std::function<engine::Color32(float, float)> paint;
    switch (family) {
        case 25: paint = [&](float u, float v) { return inside(u < 0.8f && v > 0.1f && v < 0.23f, white); }; break;
        case 26: paint = [&](float u, float v) { return inside(u < 0.8f && v > 0.37f && v < 0.47f, white); }; break;
        case 24: paint = [&](float u, float v) { return inside(u > 0.84f && v > 0.35f && v < 0.52f, white); }; break;
        case 12: paint = [&](float u, float v) { return inside(ellipse(u, v, 0.5f, 0.5f + 0.1f / (2 * kHeadRadii.y), 0.09f, 0.03f), {220, 60, 80, 255}); }; break;
        case 11: paint = [&](float u, float v) { return inside(ellipse(std::abs(u - 0.5f), v, 0.22f, 0.64f, 0.07f, 0.05f), {255, 140, 150, 160}); }; break;
        case 19: paint = [&](float u, float v) { return inside(ellipse(u, v, 0.72f, 0.32f, 0.04f, 0.04f), {60, 40, 120, 255}); }; break;
        case 7: paint = [&](float u, float v) { return inside(ellipse(std::abs(u - 0.5f), v, du * 1.0f + 0.0f, eyeV - 0.1f, 0.1f, 0.04f), {150, 90, 160, 200}); }; break;
        case 8: paint = [&](float u, float v) { return inside(ellipse(std::abs(u - 0.5f), v, du, eyeV + 0.1f, 0.09f, 0.025f), {150, 100, 140, 160}); }; break;
        case 5: paint = [&](float u, float v) { return inside(ellipse(std::abs(u - 0.5f), v, du, eyeV - 0.11f, 0.1f, 0.012f), {30, 20, 20, 255}); }; break;
        case 6: paint = [&](float u, float v) { return inside(ellipse(std::abs(u - 0.5f), v, du, eyeV + 0.11f, 0.08f, 0.008f), {30, 20, 20, 255}); }; break;
        case 9:  // pupil: a white eye with a dark iris
            paint = [](float u, float v) {
                const float d = std::hypot(u - 0.5f, v - 0.55f);
                return d < 0.18f ? engine::Color32{20, 15, 30, 255} : d < 0.34f ? engine::Color32{110, 70, 40, 255} : engine::Color32{250, 250, 250, 255};
            };
            break;
        default: return false;
    }
    writeTexture(file, 64, paint);
    return true;
}

void collectMeshes(const nlohmann::json& node, std::vector<std::pair<std::string, nlohmann::json>>& out) {
    if (node.contains("components"))
        for (const auto& c : node["components"])
            if ((c.value("type", "") == "SkinnedMeshRenderer" || c.value("type", "") == "MeshRenderer") && c.contains("fields") && c["fields"].contains("mesh") &&
                c["fields"]["mesh"].is_object())
                out.emplace_back(c["fields"]["mesh"].value("name", ""), c["fields"]);
    if (node.contains("children"))
        for (const auto& c : node["children"]) collectMeshes(c, out);
}

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mesh-gen SAMPLES_BUNDLES OUT\n";
        return 2;
    }
    const fs::path source = argv[1], out = argv[2];
    readBones(readJson(source / "model_girl.r" / "girl.tree.json"), vec3(0));
    const std::regex clothes(R"(clothes_(\d+)_.*\.r)");
    std::size_t meshes = 0, triangles = 0;
    for (const auto& dir : fs::directory_iterator(source)) {
        if (!dir.is_directory()) continue;
        const std::string bundle = dir.path().filename().string();
        std::smatch match;
        const int family = std::regex_match(bundle, match, clothes) ? std::stoi(match[1]) : 0;
        // The base bodies, their start-up garments, the storyboard's person models ("model_m<id>") and the props.
        const bool bodyBundle = bundle == "model_girl.r" || bundle == "model_boy.r" ||
                                bundle.starts_with("clothes_initial_") || bundle.starts_with("model_m");
        const bool propBundle = bundle.starts_with("prop_");
        if (!bodyBundle && !propBundle && family == 0) continue;
        fs::create_directories(out / bundle);
        for (const auto& file : fs::directory_iterator(dir.path())) {
            const std::string name = file.path().filename().string();
            if (name.ends_with(".png") && texture(family, out / bundle / name)) continue;
            if (!name.ends_with(".tree.json")) continue;
            std::vector<std::pair<std::string, nlohmann::json>> found;
            collectMeshes(readJson(file.path()), found);
            const bool male = bundle.find("boy") != std::string::npos;
            for (const auto& [meshName, fields] : found) {
                MeshBuilder b;
                if (bodyBundle) bodyMesh(b, meshName, male);
                else if (propBundle) propMesh(b, meshName.substr(meshName.find('_') + 1));
                else garmentMesh(b, family, meshName, male);
                if (b.primitives.empty()) continue;
                fit(b, fields.contains("materials") ? fields["materials"].size() : 1);
                const auto& mesh = fields["mesh"];
                std::vector<std::string> shapes;
                if (mesh.contains("blendShapes")) shapes = mesh["blendShapes"].get<std::vector<std::string>>();
                else for (int i = 0; i < mesh.value("blendShapeCount", 0); ++i) shapes.push_back("shape" + std::to_string(i));
                for (std::size_t i = 0; i < shapes.size(); ++i) {
                    const int index = static_cast<int>(i);
                    if (meshName == "body_head") b.target(shapes[i], [index](std::size_t prim, const Vertex& v) { return headShape(index, prim, v); });
                    else b.target(shapes[i], [index](std::size_t, const Vertex& v) { return v.normal * (index % 2 ? -0.01f : 0.012f); });
                }
                // "<mesh>.mesh": asset names of a bundle must not repeat its trees' names.
                const fs::path glb = out / bundle / (meshName + ".mesh.glb");
                if (!b.write(glb.string(), meshName)) {
                    std::cerr << "mesh-gen: cannot write " << glb << "\n";
                    return 1;
                }
                ++meshes;
                for (const auto& p : b.primitives) triangles += p.indices.size() / 3;
            }
        }
    }
    std::cout << "mesh-gen: " << meshes << " meshes, " << triangles << " triangles\n";
    return 0;
}
