#pragma once
// A scene light. Scenes switch lights by activating their objects; the kind, colour and intensity are kept
// for dumps and clones.
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Vector4 color{1, 1, 1, 1};
    float intensity = 1.0f;

    // Enabled and on an active object.
    bool isLit() const { return isActiveAndEnabled(); }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;
};

}  // namespace engine
