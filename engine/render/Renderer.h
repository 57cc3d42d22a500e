#pragma once
// Base of the renderers (mesh, skinned mesh, particles): an ordered list of material slots, an enabled flag
// and the size of the drawn bounds.
//
// Materials are shared (the loaded asset's own) until the instance list is first taken: materials() then
// copies every shared material into this renderer's own instance, so changing them never touches another
// character or the loaded asset. A clone of the object starts sharing whatever this renderer holds.
#include <memory>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The slots as they are, without copying (a slot whose material is gone reads as none).
    const std::vector<Ref<Material>>& sharedMaterials() const { return slots_; }
    void setSharedMaterials(std::vector<Ref<Material>> materials);
    Ref<Material> sharedMaterial() const { return slots_.empty() ? Ref<Material>{} : slots_[0]; }
    void setSharedMaterial(Ref<Material> material);

    // This renderer's own instances, made on first access.
    const std::vector<Ref<Material>>& materials();
    Ref<Material> material() { return materialAt(0); }
    // The instance at index; none (and nothing copied) for an index out of range.
    Ref<Material> materialAt(int index);
    int materialCount() const { return static_cast<int>(slots_.size()); }
    bool hasInstances() const { return instanced_; }

    virtual Vector3 boundsSize() const { return boundsSize_; }
    void setBoundsSize(Vector3 size) { boundsSize_ = size; }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    void makeInstances();

    bool enabled_ = true;
    std::vector<Ref<Material>> slots_;
    std::vector<std::unique_ptr<Material>> instances_;
    bool instanced_ = false;
    Vector3 boundsSize_{};
};

}  // namespace engine
