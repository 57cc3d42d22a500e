#pragma once
// A slow turntable: turns its object about its own up axis by `speed` degrees per second.
#include "engine/core/Behaviour.h"

namespace avm {

class revolve : public engine::Behaviour {
public:
    float speed = -0.3f;

    void Update() override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
