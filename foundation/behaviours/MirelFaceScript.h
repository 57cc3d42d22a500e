#pragma once
// Feeds a character's head orientation to its face materials every frame: "_ForwardVector" and
// "_RightVector" are the unit vectors from the head's reference point to the two points in front of and to
// the right of it. At start the first face material becomes the first material of the head mesh "body_head".
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace avm {

class MirelFaceScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> haedTransform;
    engine::Ref<engine::Transform> headForward;
    engine::Ref<engine::Transform> headRight;
    std::vector<engine::Ref<engine::Material>> faceMaterials;  // at least one entry

    void Start() override;
    void Update() override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
