/*
 * Adds the sprite and fill amount to the fields Graphic handles. Each override calls the base
 * first; without that call the colour, material and raycast flag would be lost.
 */
#include "engine/ui/Image.h"
#include "engine/render/FieldJson.h"

#include <algorithm>

#include "engine/ui/Sprite.h"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::cloneInto(Component& target, const CloneRemap& remap) const {
    Graphic::cloneInto(target, remap);
    auto& copy = static_cast<Image&>(target);
    copy.sprite_ = sprite_;
    copy.fillAmount_ = fillAmount_;
}

void Image::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Graphic::readFields(fields, context);
    // Goes through the setter so loaded values are clamped too: 1.5 becomes 1.
    setFillAmount(fields.value("fillAmount", fillAmount_));
    if (auto it = fields.find("sprite"); it != fields.end())
        sprite_ = fields::asset<Sprite>(*it, [](const auto&) -> std::unique_ptr<Sprite> {
            // This factory builds no sprite, it only throws; writeFields() accordingly stores just
            // the name.
            throw NodeTreeError("a sprite is referenced by name");
        });
}

void Image::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Graphic::writeFields(fields, context);
    fields["fillAmount"] = fields::number(fillAmount_);
    if (auto* s = sprite_.tryGet()) fields["sprite"] = s->name();
}

}  // namespace engine
