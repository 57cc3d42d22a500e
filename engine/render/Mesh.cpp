/*
 * Holds a mesh's shared geometry beside its blend shape names and bounds. The JSON form carries
 * only the name, shape names and bounds; vertices come from setGeometry or, while a bundle is
 * loading, from the bundle's mesh of the same name.
 */
#include "engine/render/Mesh.h"

#include "engine/render/FieldJson.h"

#include <glm/common.hpp>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshGeometry.h"

namespace engine {

Mesh::~Mesh() = default;

void Mesh::setGeometry(std::shared_ptr<const MeshGeometry> geometry, std::vector<std::string> targetNames) {
    geometry_ = std::move(geometry);
    if (!geometry_) return;
    // A list of the wrong length is ignored and the earlier names stay.
    if (targetNames.size() == geometry_->targets.size()) blendShapeNames_ = std::move(targetNames);
    if (geometry_->positions.empty()) return;
    glm::vec3 lo = geometry_->positions[0], hi = lo;
    for (const auto& p : geometry_->positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // Only the extent is kept, not the centre: corners from -0.5 to 0.5 give 1.
    boundsSize_ = {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
}

std::string Mesh::GetBlendShapeName(int index) const {
    return index >= 0 && index < blendShapeCount() ? blendShapeNames_[index] : std::string();
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    // With duplicate names the lowest index is returned.
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapeNames_[i] == name) return i;
    return -1;
}

std::unique_ptr<Mesh> Mesh::fromJson(const nlohmann::ordered_json& json) {
    const std::string name = json.value("name", std::string());
    // A tree read from a bundle shows the bundle's glTF mesh of that name: its geometry and morph targets.
    if (auto* file = AssetBundle::loadFromLoadingBundle(name + ".mesh", Mesh::kind).as<Mesh>().tryGet(); file && file->geometry_) {
        auto mesh = std::make_unique<Mesh>(name, file->blendShapeNames_, file->boundsSize_);
        // The geometry is shared with the bundle's mesh, not copied, and the JSON's own shapes and
        // bounds are not read.
        mesh->geometry_ = file->geometry_;
        return mesh;
    }
    std::vector<std::string> names;
    if (auto it = json.find("blendShapes"); it != json.end())
        names = it->get<std::vector<std::string>>();
    else
        for (int i = 0, n = json.value("blendShapeCount", 0); i < n; ++i) names.push_back("shape" + std::to_string(i));
    return std::make_unique<Mesh>(name, std::move(names),
                                  fields::vec3(json, "bounds", Vector3{}));
}

nlohmann::ordered_json Mesh::toJson() const {
    return {{"name", name()}, {"blendShapes", blendShapeNames_}, {"bounds", fields::write(boundsSize_)}};
}

}  // namespace engine
