#include "engine/render/Mesh.h"

#include "engine/render/FieldJson.h"

namespace engine {

std::string Mesh::GetBlendShapeName(int index) const {
    return index >= 0 && index < blendShapeCount() ? blendShapeNames_[index] : std::string();
}

int Mesh::GetBlendShapeIndex(const std::string& name) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapeNames_[i] == name) return i;
    return -1;
}

std::unique_ptr<Mesh> Mesh::fromJson(const nlohmann::ordered_json& json) {
    std::vector<std::string> names;
    if (auto it = json.find("blendShapes"); it != json.end())
        names = it->get<std::vector<std::string>>();
    else
        for (int i = 0, n = json.value("blendShapeCount", 0); i < n; ++i) names.push_back("shape" + std::to_string(i));
    return std::make_unique<Mesh>(json.value("name", std::string()), std::move(names),
                                  fields::vec3(json, "bounds", Vector3{}));
}

nlohmann::ordered_json Mesh::toJson() const {
    return {{"name", name()}, {"blendShapes", blendShapeNames_}, {"bounds", fields::write(boundsSize_)}};
}

}  // namespace engine
