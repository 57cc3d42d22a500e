/*
 * Builds a mesh from ellipsoids, tubes and quads and writes it as a binary glTF file. Each shape
 * appends its vertices to one primitive, passes them through the caller's skinner, gives them the
 * current paint and joins them with indices that count from the start of that primitive. Morph
 * targets store one offset per vertex present at that moment, so they come after the shapes, and
 * writing comes last. Writing packs everything into a single buffer, reached through views and
 * accessors.
 */
#include "tools/mesh-gen/Shapes.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace meshgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A triangle wound so that its face normal points the way its vertex normals do.
void triangle(Primitive& p, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = p.vertices;
    // Only the sign of the dot product matters. Corners (0,0,0), (1,0,0), (0,1,0) give a face
    // normal along +z; if the vertex normals point to -z the product is negative, and swapping b
    // and c turns the face round. A triangle with no area gives 0 and is kept in its order.
    glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    if (glm::dot(n, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    p.indices.insert(p.indices.end(), {a, b, c});
}

// A grid of rows × columns vertices already added from `base`, joined into quads (columns wrap when `wrap`).
void grid(Primitive& p, std::uint32_t base, int rows, int columns, bool wrap) {
    // With wrap there is one more quad per row, from the last column back to the first: three
    // columns give 0-1, 1-2 and 2-0. Without it they give only 0-1 and 1-2.
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns + (wrap ? 1 : 0); ++c) {
            const int c1 = (c + 1) % columns;
            // a and d lie on row r, b and e on the next one. The two triangles share the edge from
            // b to d, and triangle() settles the winding of each.
            std::uint32_t a = base + r * columns + c, b = base + (r + 1) * columns + c;
            std::uint32_t d = base + r * columns + c1, e = base + (r + 1) * columns + c1;
            triangle(p, a, b, d);
            triangle(p, d, b, e);
        }
}

// Appends the bytes to buffer 0, which must already exist, and returns the index of the new view.
// The padding comes before byteOffset is read, so each view starts at a multiple of 4: after 6
// bytes the next one starts at 8. The padding belongs to no view.
int addBuffer(tinygltf::Model& m, const void* data, std::size_t bytes, int target) {
    auto& buffer = m.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    // A target of zero or less leaves the view without one, as for the bind matrices, which are
    // neither vertex nor index data.
    view.target = target > 0 ? target : 0;
    const auto* b = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), b, b + bytes);
    m.bufferViews.push_back(view);
    return static_cast<int>(m.bufferViews.size()) - 1;
}

// count is in elements, not components: 10 VEC3 floats take 10 * 3 * 4 = 120 bytes. With bounds
// the data is read as floats, so ask for them only with float components.
int addAccessor(tinygltf::Model& m, const void* data, std::size_t count, int type, int componentType, int target,
                bool bounds = false) {
    const int components = tinygltf::GetNumComponentsInType(type);
    const int size = tinygltf::GetComponentSizeInBytes(componentType);
    tinygltf::Accessor a;
    a.bufferView = addBuffer(m, data, count * components * size, target);
    a.count = count;
    a.type = type;
    a.componentType = componentType;
    if (bounds && count) {
        const float* f = static_cast<const float*>(data);
        // The limits start the wrong way round, so the first element sets both. With no elements
        // they are left out altogether.
        a.minValues.assign(components, 1e30), a.maxValues.assign(components, -1e30);
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < components; ++c) {
                a.minValues[c] = std::min<double>(a.minValues[c], f[i * components + c]);
                a.maxValues[c] = std::max<double>(a.maxValues[c], f[i * components + c]);
            }
    }
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

}  // namespace

// Fills any gap with default primitives: index 2 on an empty builder creates 0, 1 and 2. Growing
// can move the existing ones, so do not hold a returned reference across a call with a higher
// index.
Primitive& MeshBuilder::primitive(std::size_t index) {
    if (primitives.size() <= index) primitives.resize(index + 1);
    return primitives[index];
}

// Rows run from the +y pole at V 0 to the -y pole at V 1; fromV and toV cut out a band. The range
// 0 to 0.5 gives the upper half.
void MeshBuilder::ellipsoid(std::size_t prim, glm::vec3 centre, glm::vec3 radii, const Skinner& skin, const UvMap& uv,
                            float fromV, float toV) {
    Primitive& p = primitive(prim);
    // Small pieces (eyes, nails, highlights) cover a few pixels: fewer triangles.
    const float size = std::max({radii.x, radii.y, radii.z});
    // The largest radius decides: 16 rings by 24 sides, 10 by 15 or 6 by 9. A radius of 0.05 gives
    // 11 rows of 15, or 165 vertices.
    const int rings = size >= 0.08f ? 16 : size >= 0.03f ? 10 : 6, sides = rings * 3 / 2;
    // A cut shape is open and its inside can be seen. The flag applies to the whole primitive and
    // is never cleared here, so it also affects other shapes in it.
    p.doubleSided = p.doubleSided || fromV > 0 || toV < 1;
    const auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        const float t = (fromV + (toV - fromV) * static_cast<float>(r) / rings) * kPi;
        for (int s = 0; s < sides; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / sides;
            // phi 0 faces +z and a quarter turn faces +x.
            glm::vec3 unit(std::sin(t) * std::sin(phi), std::cos(t), std::sin(t) * std::cos(phi));
            Vertex v;
            v.position = centre + radii * unit;
            // Dividing by the radii, where the position multiplies by them, keeps the normal at
            // right angles to a stretched surface. No radius may be zero.
            v.normal = glm::normalize(unit / radii);
            const float u = static_cast<float>(s) / sides, vv = static_cast<float>(r) / rings;
            v.uv = uv ? uv(v.position, u, vv) : glm::vec2(u, vv);
            // The skinner sees position, normal and UV already set. The colour is assigned after
            // it, so a colour set in the skinner would be overwritten.
            skin(v);
            v.colour = paint;
            p.vertices.push_back(v);
        }
    }
    grid(p, base, rings + 1, sides, true);
}

// Places seven rings from a to b, with radii blended in between. The x radius goes along side, the
// y radius along front. The two ends must differ, or the axis has no direction.
void MeshBuilder::tube(std::size_t prim, glm::vec3 a, glm::vec2 radiiA, glm::vec3 b, glm::vec2 radiiB, const Skinner& skin,
                       const UvMap& uv, bool caps, int sides) {
    Primitive& p = primitive(prim);
    p.doubleSided = p.doubleSided || !caps;
    const glm::vec3 axis = glm::normalize(b - a);
    // For an axis close to vertical the cross product with +y shrinks towards zero, so a fixed +x
    // is taken instead.
    glm::vec3 side = std::abs(axis.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0)));
    if (std::abs(axis.y) > 0.9f) side = glm::vec3(1, 0, 0);
    // For a tube going straight up this is +z, so phi 0 faces the same way as in an ellipsoid.
    const glm::vec3 front = glm::normalize(glm::cross(side, axis));
    const int rows = 6;
    const auto base = static_cast<std::uint32_t>(p.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        const float f = static_cast<float>(r) / rows;
        const glm::vec3 c = a + (b - a) * f;
        const glm::vec2 rad = radiiA + (radiiB - radiiA) * f;
        for (int s = 0; s < sides; ++s) {
            const float phi = 2 * kPi * static_cast<float>(s) / sides;
            glm::vec3 dir = side * std::sin(phi) * rad.x + front * std::cos(phi) * rad.y;
            Vertex v;
            v.position = c + dir;
            // As with the ellipsoid, each part is divided by its radius to follow the elliptical
            // section, so neither radius may reach zero at either end.
            v.normal = glm::normalize(side * std::sin(phi) / rad.x + front * std::cos(phi) / rad.y);
            const float u = static_cast<float>(s) / sides;
            v.uv = uv ? uv(v.position, u, f) : glm::vec2(u, f);
            skin(v);
            v.colour = paint;
            p.vertices.push_back(v);
        }
    }
    grid(p, base, rows + 1, sides, true);
    if (!caps) return;
    for (int end = 0; end < 2; ++end) {
        // Each cap adds one centre vertex and reuses the end ring, whose vertices keep their
        // sideways normals.
        Vertex centre;
        centre.position = end ? b : a;
        centre.normal = end ? axis : -axis;
        centre.uv = uv ? uv(centre.position, 0.5f, end ? 1.0f : 0.0f) : glm::vec2(0.5f, end);
        skin(centre);
        centre.colour = paint;
        const auto ci = static_cast<std::uint32_t>(p.vertices.size());
        p.vertices.push_back(centre);
        // First vertex of the ring at this end: base for a, and base + 6 * sides for b, which is
        // base + 72 with 12 sides.
        const std::uint32_t ring = base + static_cast<std::uint32_t>((end ? rows : 0) * sides);
        for (int s = 0; s < sides; ++s) {
            Primitive& q = p;
            const std::uint32_t i0 = ring + s, i1 = ring + (s + 1) % sides;
            glm::vec3 n = glm::cross(q.vertices[i0].position - centre.position, q.vertices[i1].position - centre.position);
            // The winding is judged by the cap's own normal, which points away from the tube at
            // both ends.
            if (glm::dot(n, centre.normal) < 0) q.indices.insert(q.indices.end(), {ci, i1, i0});
            else q.indices.insert(q.indices.end(), {ci, i0, i1});
        }
    }
}

// The edges must not be parallel, since their cross product is the normal. The material is made
// double-sided, so the quad is seen from behind too.
void MeshBuilder::quad(std::size_t prim, glm::vec3 corner, glm::vec3 edgeU, glm::vec3 edgeV, const Skinner& skin) {
    Primitive& p = primitive(prim);
    p.doubleSided = true;
    const glm::vec3 n = glm::normalize(glm::cross(edgeU, edgeV));
    const auto base = static_cast<std::uint32_t>(p.vertices.size());
    // The corners go in the row order grid() expects: along edgeU first, then the same shifted by
    // edgeV. V is 1 at the corner and 0 across edgeV, which puts the top of the image at the far
    // side.
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const glm::vec3 at[4] = {corner, corner + edgeU, corner + edgeV, corner + edgeU + edgeV};
    for (int i = 0; i < 4; ++i) {
        Vertex v;
        v.position = at[i], v.normal = n, v.uv = uvs[i];
        skin(v);
        v.colour = paint;
        p.vertices.push_back(v);
    }
    grid(p, base, 2, 2, false);
}

// Add all shapes first. Each primitive gets one offset per vertex it has now, while write() uses
// the final vertex count for these lists. Each call covers every primitive, so the targets stay in
// the order of targetNames.
void MeshBuilder::target(const std::string& name, const std::function<glm::vec3(std::size_t, const Vertex&)>& offset) {
    targetNames.push_back(name);
    for (std::size_t i = 0; i < primitives.size(); ++i) {
        std::vector<glm::vec3> d;
        for (const auto& v : primitives[i].vertices) d.push_back(offset(i, v));
        primitives[i].targets.push_back(std::move(d));
    }
}

bool MeshBuilder::write(const std::string& path, const std::string& meshName) const {
    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "mesh-gen";
    // addBuffer() puts everything into this one buffer.
    m.buffers.resize(1);
    tinygltf::Mesh mesh;
    mesh.name = meshName;
    for (const auto& p : primitives) {
        tinygltf::Primitive out;
        out.mode = TINYGLTF_MODE_TRIANGLES;
        // Each primitive gets its own material, which carries nothing but the double-sided flag.
        tinygltf::Material material;
        material.doubleSided = p.doubleSided;
        out.material = static_cast<int>(m.materials.size());
        m.materials.push_back(material);
        std::vector<float> pos, nrm, uv, w, col;
        std::vector<std::uint16_t> j;
        for (const auto& v : p.vertices) {
            pos.insert(pos.end(), {v.position.x, v.position.y, v.position.z});
            nrm.insert(nrm.end(), {v.normal.x, v.normal.y, v.normal.z});
            uv.insert(uv.end(), {v.uv.x, v.uv.y});
            for (int k = 0; k < 4; ++k) j.push_back(static_cast<std::uint16_t>(v.joints[k]));
            w.insert(w.end(), {v.weights.x, v.weights.y, v.weights.z, v.weights.w});
            col.insert(col.end(), {v.colour.x, v.colour.y, v.colour.z, v.colour.w});
        }
        const std::size_t n = p.vertices.size();
        // glTF requires minimum and maximum for positions, hence the bounds here and on the morph
        // targets.
        out.attributes["POSITION"] = addAccessor(m, pos.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                 TINYGLTF_TARGET_ARRAY_BUFFER, true);
        out.attributes["NORMAL"] = addAccessor(m, nrm.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        out.attributes["TEXCOORD_0"] = addAccessor(m, uv.data(), n, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        out.attributes["COLOR_0"] = addAccessor(m, col.data(), n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TARGET_ARRAY_BUFFER);
        // Without joints the mesh is static, and the gathered joint and weight values are not
        // written.
        if (!jointNames.empty()) {
            out.attributes["JOINTS_0"] = addAccessor(m, j.data(), n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                     TINYGLTF_TARGET_ARRAY_BUFFER);
            out.attributes["WEIGHTS_0"] = addAccessor(m, w.data(), n, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                      TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        out.indices = addAccessor(m, p.indices.data(), p.indices.size(), TINYGLTF_TYPE_SCALAR,
                                  TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        for (const auto& t : p.targets) {
            std::vector<float> d;
            for (const auto& v : t) d.insert(d.end(), {v.x, v.y, v.z});
            out.targets.push_back({{"POSITION", addAccessor(m, d.data(), n, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                                                            TINYGLTF_TARGET_ARRAY_BUFFER, true)}});
        }
        mesh.primitives.push_back(out);
    }
    // glTF has no field of its own for target names; by convention they go into the mesh's extras,
    // in the same order as the targets.
    if (!targetNames.empty()) {
        tinygltf::Value::Array names;
        for (const auto& n : targetNames) names.emplace_back(n);
        mesh.extras = tinygltf::Value(tinygltf::Value::Object{{"targetNames", tinygltf::Value(names)}});
    }
    m.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = meshName;
    node.mesh = 0;
    tinygltf::Scene scene;
    if (!jointNames.empty()) {
        tinygltf::Skin skin;
        std::vector<float> binds;
        // Joints are added before the mesh node, so joint i is node i and the numbers in the
        // vertices match the skin's list. Each joint is a root of the scene, with no parent and no
        // transform. inverseBinds needs one matrix for each name.
        for (std::size_t i = 0; i < jointNames.size(); ++i) {
            tinygltf::Node joint;
            joint.name = jointNames[i];
            m.nodes.push_back(joint);
            skin.joints.push_back(static_cast<int>(m.nodes.size()) - 1);
            scene.nodes.push_back(static_cast<int>(m.nodes.size()) - 1);
            // glm stores matrices by columns, as glTF does, so the 16 floats are copied unchanged.
            const float* f = glm::value_ptr(inverseBinds[i]);
            binds.insert(binds.end(), f, f + 16);
        }
        skin.inverseBindMatrices = addAccessor(m, binds.data(), jointNames.size(), TINYGLTF_TYPE_MAT4, TINYGLTF_COMPONENT_TYPE_FLOAT, -1);
        m.skins.push_back(skin);
        node.skin = 0;
    }
    m.nodes.push_back(node);
    scene.nodes.push_back(static_cast<int>(m.nodes.size()) - 1);
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    tinygltf::TinyGLTF writer;
    // The last argument selects the binary form. The result is the writer's own, so the caller has
    // to check it.
    return writer.WriteGltfSceneToFile(&m, path, false, false, false, true);
}

}  // namespace meshgen
