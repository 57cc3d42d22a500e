#pragma once
// Sizes its own rectangle to its preferred size on the axes set to PreferredSize.
#include "engine/core/Behaviour.h"
#include "engine/core/FramePhase.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 2 };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void apply();

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    FramePhaseHook hook_;
};

}  // namespace engine
