#pragma once
// Stacks the active child rectangles top-down from the upper-left corner: padding around, spacing between.
// Inactive children take no room. Each child keeps its width and gets its preferred height.
#include "engine/base/Vector2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FramePhase.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class VerticalLayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0.0f;

    Vector2 preferredSize() const;
    // Places the children (LayoutRebuilder calls it after the children's own layout).
    void arrange();

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    FramePhaseHook hook_;
};

// Reads and writes a padding as {"left","right","top","bottom"}.
RectOffset readRectOffset(const nlohmann::ordered_json& fields, const char* key, RectOffset fallback);

}  // namespace engine
