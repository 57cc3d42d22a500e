#pragma once
// The rectangle of a UI object, relative to its parent's rectangle: anchors (fractions of the parent),
// pivot, anchored position (of the pivot, from the anchors' reference point) and size delta (size beyond
// the anchors' span). A UI object without a rectangle parent lays out in the 1080 x 1920 reference canvas.
#include "engine/base/Vector2.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform : public Component {
public:
    static constexpr Vector2 kReferenceCanvas{1080, 1920};
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v) { pivot_ = v; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    void setOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void setOffsetMax(Vector2 v);

    // The rectangle's size, from the anchors' span of the parent's size and the size delta.
    Vector2 rectSize() const;
    float width() const { return rectSize().x; }
    float height() const { return rectSize().y; }
    // The parent rectangle's size (the reference canvas at the top).
    Vector2 parentSize() const;

    // Anchors the rectangle to one edge of its parent, `inset` from it, `size` long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
