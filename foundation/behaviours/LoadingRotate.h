#pragma once
// A six-image loading spinner: about every tenth of a second it hides the current image and shows the next.
// A step needs more than 0.1 s and drops the excess, so frames of 0.05 s step on every third frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace avm {

class LoadingRotate : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> LoadingImages;  // six of them
    int i = 0;
    float time = 0;

    void Update() override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
