#pragma once
// An image widget: a sprite tinted by the colour, drawn with its material, filled up to fillAmount (0 to 1).
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    Ref<Sprite> sprite() const { return sprite_; }
    void setSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void setFillAmount(float amount);

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Ref<Sprite> sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
