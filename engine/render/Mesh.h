#pragma once
// Mesh data as far as the module sees it: a name, blend-shape names (their count) and the bounds size, and for
// a mesh read from a glTF file its geometry (the blend shapes are then its morph targets).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vector3.h"
#include "engine/render/MeshGeometry.h"
#include "engine/resources/Asset.h"

namespace engine {


class Mesh : public Asset {
public:
    static constexpr AssetKind kind{"Mesh", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit Mesh(std::string name = {}, std::vector<std::string> blendShapeNames = {}, Vector3 boundsSize = {})
        : Asset(std::move(name)), blendShapeNames_(std::move(blendShapeNames)), boundsSize_(boundsSize) {}
    ~Mesh() override;

    int blendShapeCount() const { return static_cast<int>(blendShapeNames_.size()); }
    // Empty for an index the mesh does not have.
    std::string GetBlendShapeName(int index) const;
    // -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(const std::string& name) const;
    const std::vector<std::string>& blendShapeNames() const { return blendShapeNames_; }

    // The node-tree form: {"name", "blendShapes": [names] or "blendShapeCount": n (named "shape0"...),
    // "bounds": [x, y, z]}. Read from a bundle that holds a glTF mesh of that name ("<name>.mesh.glb", so
    // that its asset name "<name>.mesh" never repeats a tree's), it is that
    // mesh: its geometry, and its morph targets as the blend shapes.
    static std::unique_ptr<Mesh> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

    Vector3 boundsSize() const { return boundsSize_; }
    void setBoundsSize(Vector3 size) { boundsSize_ = size; }

    // Null for a mesh without geometry (defined in a node tree only).
    const MeshGeometry* geometry() const { return geometry_.get(); }
    // Its morph targets become the blend shapes (when it has names for them) and its extent the bounds.
    void setGeometry(std::shared_ptr<const MeshGeometry> geometry, std::vector<std::string> targetNames);

private:
    std::vector<std::string> blendShapeNames_;
    Vector3 boundsSize_;
    std::shared_ptr<const MeshGeometry> geometry_;  // immutable, shared by the copies trees make
};

}  // namespace engine
