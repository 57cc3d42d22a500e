/*
 * Turns .glb bytes into one merged MeshGeometry and wraps it in a Mesh. readGlb lets tinygltf
 * parse the container, then build walks the primitives, fetching each attribute through
 * readAccessor and appending it to shared vertex and index arrays. Since all primitives share
 * those arrays, indices and morph target entries are shifted by the number of vertices already
 * stored. Failures inside build travel as exceptions and become the error text in readGlb, so the
 * partly filled geometry is dropped on the way out.
 */
#include "engine/render/GltfImport.h"

#include <tiny_gltf.h>

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/MeshGeometry.h"

namespace engine {

namespace {

// Not derived from std::exception, so readGlb needs a catch clause of its own for it.
struct ImportError {
    std::string what;
};

// An accessor's elements as floats (normalised integers scaled to 0..1) or as unsigned integers.
template <class Out>
std::vector<Out> readAccessor(const tinygltf::Model& model, int index, int components, const char* what) {
    // attribute() gives -1 for a missing name, so a primitive without POSITION ends here with a
    // readable message.
    if (index < 0 || index >= static_cast<int>(model.accessors.size())) throw ImportError{std::string("no accessor for ") + what};
    const auto& a = model.accessors[index];
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
        throw ImportError{std::string(what) + " has " + std::to_string(tinygltf::GetNumComponentsInType(a.type)) +
                          " components, not " + std::to_string(components)};
    std::vector<Out> out(a.count * components);
    if (a.bufferView < 0) return out;  // all zero
    const auto& view = model.bufferViews.at(a.bufferView);
    const auto& buffer = model.buffers.at(view.buffer);
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size <= 0) throw ImportError{std::string(what) + " has an unknown component type"};
    // A stride of 0 means tightly packed: three floats per element give 12 bytes. Interleaved
    // views state a larger stride.
    const std::size_t stride = view.byteStride ? view.byteStride : static_cast<std::size_t>(size * components);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride. With start 12, stride 32 and
    // 10 elements of three floats, the end is 12 + 288 + 12 = 312, which fits a 320-byte buffer.
    // The count test comes first because count - 1 would wrap round at zero.
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<std::size_t>(size * components) > buffer.data.size())
        throw ImportError{std::string(what) + " reaches past its buffer"};
    for (std::size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < components; ++c) {
            // The address may be unaligned for the component type, so the wider types are copied
            // out with memcpy instead of being read through a cast pointer.
            const unsigned char* p = buffer.data.data() + start + i * stride + static_cast<std::size_t>(c * size);
            // A double holds every 32-bit unsigned integer exactly, so indices pass through it
            // unchanged on their way to Out.
            double v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: { float f; std::memcpy(&f, p, 4); v = f; break; }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *p; if (a.normalized) v /= 255.0; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: { std::uint16_t s; std::memcpy(&s, p, 2); v = s; if (a.normalized) v /= 65535.0; break; }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: { std::uint32_t u; std::memcpy(&u, p, 4); v = u; break; }
                default: throw ImportError{std::string(what) + " has an unsupported component type"};
            }
            out[i * components + c] = static_cast<Out>(v);
        }
    return out;
}

int attribute(const tinygltf::Primitive& p, const char* name) {
    auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Fills targetNames as a side result. Their number is not compared with the targets here:
// Mesh::setGeometry ignores a list of a different length.
std::unique_ptr<MeshGeometry> build(const tinygltf::Model& model, std::vector<std::string>& targetNames) {
    if (model.meshes.empty()) throw ImportError{"the file holds no mesh"};
    const tinygltf::Mesh& mesh = model.meshes[0];
    auto g = std::make_unique<MeshGeometry>();
    if (mesh.extras.Has("targetNames"))
        for (std::size_t i = 0; i < mesh.extras.Get("targetNames").ArrayLen(); ++i)
            targetNames.push_back(mesh.extras.Get("targetNames").Get(static_cast<int>(i)).Get<std::string>());

    // When several nodes show mesh 0 with a valid skin, the last one in node order wins.
    const tinygltf::Skin* skin = nullptr;
    for (const auto& node : model.nodes)
        if (node.mesh == 0 && node.skin >= 0 && node.skin < static_cast<int>(model.skins.size())) skin = &model.skins[node.skin];
    if (skin) {
        for (int joint : skin->joints) g->jointNames.push_back(model.nodes.at(joint).name);
        // Identity matrices stand when the skin names no bind matrix accessor, so inverseBinds has
        // one entry per joint either way.
        g->inverseBinds.assign(skin->joints.size(), glm::mat4(1.0f));
        if (skin->inverseBindMatrices >= 0) {
            auto m = readAccessor<float>(model, skin->inverseBindMatrices, 16, "inverse bind matrices");
            if (m.size() != 16 * skin->joints.size()) throw ImportError{"the skin has more joints than bind matrices"};
            // glTF stores matrices column by column, as glm does, so the 16 floats are taken
            // without a transpose.
            for (std::size_t j = 0; j < skin->joints.size(); ++j) g->inverseBinds[j] = glm::make_mat4(&m[16 * j]);
        }
    }

    // Morph targets belong to the whole mesh, so the first primitive sets the count that the
    // others must match.
    std::size_t targetCount = mesh.primitives.empty() ? 0 : mesh.primitives[0].targets.size();
    g->targets.resize(targetCount);
    for (const auto& p : mesh.primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw ImportError{"a primitive is not made of triangles"};
        if (p.targets.size() != targetCount) throw ImportError{"the primitives have different morph target counts"};
        // A primitive's indices count from its own first vertex. If 100 vertices are already
        // stored, its index 5 becomes 105 in the merged arrays. It must be taken before this
        // primitive's positions are appended.
        const auto base = static_cast<std::uint32_t>(g->positions.size());
        auto pos = readAccessor<float>(model, attribute(p, "POSITION"), 3, "POSITION");
        // POSITION decides the vertex count; the other attributes are held to it by check before
        // the loops below index them by vertex.
        const std::size_t n = pos.size() / 3;
        auto check = [&](const std::vector<float>& v, int components, const char* what) {
            if (v.size() != n * components) throw ImportError{std::string(what) + " has " + std::to_string(v.size() / components) +
                                                              " elements for " + std::to_string(n) + " vertices"};
        };
        std::vector<float> nrm = attribute(p, "NORMAL") >= 0 ? readAccessor<float>(model, attribute(p, "NORMAL"), 3, "NORMAL")
                                                              : std::vector<float>(n * 3, 0.0f);
        std::vector<float> uv = attribute(p, "TEXCOORD_0") >= 0 ? readAccessor<float>(model, attribute(p, "TEXCOORD_0"), 2, "TEXCOORD_0")
                                                                 : std::vector<float>(n * 2, 0.0f);
        // Starts as opaque white, so a primitive without COLOR_0 keeps that and a three-component
        // colour keeps alpha 1.
        std::vector<float> col(n * 4, 1.0f);
        if (int c = attribute(p, "COLOR_0"); c >= 0) {
            const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(model.accessors.at(c).type));
            auto read = readAccessor<float>(model, c, components == 3 ? 3 : 4, "COLOR_0");
            check(read, components == 3 ? 3 : 4, "COLOR_0");
            for (std::size_t i = 0; i < n; ++i)
                for (int k = 0; k < components && k < 4; ++k) col[4 * i + k] = read[components * i + k];
        }
        check(nrm, 3, "NORMAL");
        check(uv, 2, "TEXCOORD_0");
        for (std::size_t i = 0; i < n; ++i) {
            g->positions.emplace_back(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2]);
            g->normals.emplace_back(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]);
            g->uvs.emplace_back(uv[2 * i], 1.0f - uv[2 * i + 1]);  // glTF counts v from the top
            g->colours.emplace_back(col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]);
        }
        // Once a skin is found, each primitive must carry joints and weights. That keeps joints
        // and weights either as long as positions or, without a skin, empty.
        if (skin) {
            if (attribute(p, "JOINTS_0") < 0) throw ImportError{"a skinned primitive has no JOINTS_0"};
            if (attribute(p, "WEIGHTS_0") < 0) throw ImportError{"a primitive has joints but no weights"};
            auto j = readAccessor<std::uint32_t>(model, attribute(p, "JOINTS_0"), 4, "JOINTS_0");
            auto w = readAccessor<float>(model, attribute(p, "WEIGHTS_0"), 4, "WEIGHTS_0");
            // check takes floats and looks only at the length, so a zero-filled vector of the same
            // size stands in for the integer joints.
            check(std::vector<float>(j.size()), 4, "JOINTS_0");
            check(w, 4, "WEIGHTS_0");
            for (std::size_t i = 0; i < n; ++i) {
                std::array<std::uint16_t, 4> js{};
                for (int c = 0; c < 4; ++c) {
                    // Tested on the 32-bit value, before narrowing to 16 bits could turn a large
                    // index into a small valid one. All four slots are tested, even those with
                    // weight 0.
                    if (j[4 * i + c] >= g->jointNames.size())
                        throw ImportError{"joint index " + std::to_string(j[4 * i + c]) + " is past the skin's " +
                                          std::to_string(g->jointNames.size()) + " joints"};
                    js[c] = static_cast<std::uint16_t>(j[4 * i + c]);
                }
                g->joints.push_back(js);
                g->weights.emplace_back(w[4 * i], w[4 * i + 1], w[4 * i + 2], w[4 * i + 3]);
            }
        }
        // A target may move positions, normals or both; a missing part counts as zero deltas.
        for (std::size_t t = 0; t < targetCount; ++t) {
            const auto& target = p.targets[t];
            auto find = [&](const char* key) { auto it = target.find(key); return it == target.end() ? -1 : it->second; };
            std::vector<float> dp = find("POSITION") >= 0 ? readAccessor<float>(model, find("POSITION"), 3, "target POSITION")
                                                          : std::vector<float>(n * 3, 0.0f);
            std::vector<float> dn = find("NORMAL") >= 0 ? readAccessor<float>(model, find("NORMAL"), 3, "target NORMAL")
                                                        : std::vector<float>(n * 3, 0.0f);
            check(dp, 3, "a morph target");
            check(dn, 3, "a morph target's normals");
            auto& out = g->targets[t];
            for (std::size_t i = 0; i < n; ++i) {
                glm::vec3 d(dp[3 * i], dp[3 * i + 1], dp[3 * i + 2]), e(dn[3 * i], dn[3 * i + 1], dn[3 * i + 2]);
                // Targets are stored sparsely: a vertex with neither delta takes no entry. With
                // base 100, a moved vertex 3 is stored as 103. A target that moves nothing still
                // keeps its place in g->targets, so target numbers stay in step with the names.
                if (d == glm::vec3(0) && e == glm::vec3(0)) continue;
                out.vertices.push_back(base + static_cast<std::uint32_t>(i));
                out.positions.push_back(d);
                out.normals.push_back(e);
            }
        }
        // firstIndex must be read before this primitive's indices are appended; the count is
        // filled in afterwards from the growth. With 300 indices stored and 36 added, the sub-mesh
        // is first 300, count 36. A primitive without a valid material is single-sided.
        MeshGeometry::Submesh sub{static_cast<std::uint32_t>(g->indices.size()), 0,
                                  p.material >= 0 && static_cast<std::size_t>(p.material) < model.materials.size() &&
                                      model.materials[static_cast<std::size_t>(p.material)].doubleSided};
        if (p.indices >= 0) {
            for (auto i : readAccessor<std::uint32_t>(model, p.indices, 1, "indices")) {
                // Compared with this primitive's own n, before base is added; afterwards an index
                // that is too large could land on another primitive's vertex.
                if (i >= n) throw ImportError{"index " + std::to_string(i) + " is past the primitive's " + std::to_string(n) + " vertices"};
                g->indices.push_back(base + i);
            }
        } else {
            // Without an index accessor the vertices are used in order, three to a triangle.
            for (std::size_t i = 0; i < n; ++i) g->indices.push_back(base + static_cast<std::uint32_t>(i));
        }
        sub.indexCount = static_cast<std::uint32_t>(g->indices.size()) - sub.firstIndex;
        if (sub.indexCount % 3) throw ImportError{"a primitive's index count is not a multiple of 3"};
        g->submeshes.push_back(sub);
    }
    return g;
}

}  // namespace

std::unique_ptr<Mesh> GltfImport::readGlb(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()), "")) {
        if (error.empty()) error = "not a glTF binary file";
        return nullptr;
    }
    try {
        std::vector<std::string> names;
        auto geometry = build(model, names);
        auto mesh = std::make_unique<Mesh>(name);
        // Reached only when build has returned, so a Mesh is never made from geometry that failed
        // a check.
        mesh->setGeometry(std::move(geometry), std::move(names));
        return mesh;
    } catch (const ImportError& e) {
        error = e.what;
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

}  // namespace engine
