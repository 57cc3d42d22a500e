#pragma once
// Mesh data as far as the module sees it: a name, blend-shape names (their count) and the bounds size.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vector3.h"
#include "engine/resources/Asset.h"

namespace engine {

class Mesh : public Asset {
public:
    static constexpr AssetKind kind{"Mesh", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit Mesh(std::string name = {}, std::vector<std::string> blendShapeNames = {}, Vector3 boundsSize = {})
        : Asset(std::move(name)), blendShapeNames_(std::move(blendShapeNames)), boundsSize_(boundsSize) {}

    int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
    // Empty for an index the mesh does not have.
    std::string GetBlendShapeName(int index) const;
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const std::vector<std::string>& blendShapeNames() const { return blendShapeNames_; }

    // The node-tree form: {"name", "blendShapes": [names] or "blendShapeCount": n (named "shape0"...),
    // "bounds": [x, y, z]}.
    static std::unique_ptr<Mesh> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    Vector3 boundsSize() const { return boundsSize_; }
    void setBoundsSize(Vector3 size) { boundsSize_ = size; }

private:
    std::vector<std::string> blendShapeNames_;
    Vector3 boundsSize_;
};

}  // namespace engine
