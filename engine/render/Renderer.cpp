/*
 * Holds the material slots and switches them from shared materials to private copies on demand.
 * The slots always hold plain references; after the switch they point into instances_, which owns
 * the copies, so readers of the slots need not know which state applies.
 */
#include "engine/render/Renderer.h"
#include "engine/render/FieldJson.h"

namespace engine {

void Renderer::setSharedMaterials(std::vector<Ref<Material>> materials) {
    slots_ = std::move(materials);
    // Destroys the old copies; resetting the flag lets the next materials() call copy the new set.
    instances_.clear();
    instanced_ = false;
}

void Renderer::setSharedMaterial(Ref<Material> material) {
    if (slots_.empty())
        slots_.push_back(std::move(material));
    else
        slots_[0] = std::move(material);
}

void Renderer::makeInstances() {
    if (instanced_) return;
    instanced_ = true;
    for (auto& slot : slots_) {
        auto* shared = slot.tryGet();
        // An empty slot gets no copy, so positions in the two lists can differ: with slots A,
        // none, B, the copy of B is instances_[1] but stays in slot 2.
        if (!shared) continue;
        instances_.push_back(std::make_unique<Material>(*shared));
        slot = Ref<Material>(*instances_.back());
    }
}

const std::vector<Ref<Material>>& Renderer::materials() {
    makeInstances();
    return slots_;
}

Ref<Material> Renderer::materialAt(int index) {
    if (index < 0 || index >= materialCount()) return {};
    makeInstances();
    return slots_[index];
}

void Renderer::cloneInto(Component& target, const CloneRemap& remap) const {
    auto& copy = static_cast<Renderer&>(target);
    copy.enabled_ = enabled_;
    copy.boundsSize_ = boundsSize_;
    copy.slots_.clear();
    for (const auto& slot : slots_) copy.slots_.push_back(remap(slot));
}

void Renderer::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    enabled_ = fields.value("enabled", enabled_);
    boundsSize_ = fields::vec3(fields, "bounds", boundsSize_);
    if (auto it = fields.find("materials"); it != fields.end()) {
        std::vector<Ref<Material>> materials;
        for (const auto& m : *it)
            materials.push_back(fields::asset<Material>(m, [](const auto& j) { return Material::fromJson(j); }));
        // The list replaces the slots as a whole; without the key they stay as they were.
        setSharedMaterials(std::move(materials));
    }
}

void Renderer::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    if (!enabled_) fields["enabled"] = false;
    if (!(boundsSize_ == Vector3{})) fields["bounds"] = fields::write(boundsSize_);
    auto materials = nlohmann::ordered_json::array();
    for (const auto& slot : slots_) {
        auto* m = slot.tryGet();
        // A null entry holds the place of an empty slot, so later materials keep their index.
        materials.push_back(m ? m->toJson() : nlohmann::ordered_json());
    }
    if (!materials.empty()) fields["materials"] = materials;
}

}  // namespace engine
