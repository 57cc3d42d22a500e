/*
 * Stores a texture reference for a widget and carries it through cloning and the field format,
 * always after the Graphic base has handled its own part.
 */
#include "engine/ui/RawImage.h"

#include "engine/image/Texture2D.h"
#include "engine/render/FieldJson.h"

namespace engine {

void RawImage::cloneInto(Component& target, const CloneRemap& remap) const {
    Graphic::cloneInto(target, remap);
    static_cast<RawImage&>(target).texture_ = texture_;
}

// A missing "texture" key keeps the current reference.
void RawImage::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Graphic::readFields(fields, context);
    if (auto it = fields.find("texture"); it != fields.end())
        texture_ = fields::asset<Texture2D>(*it, [](const auto&) -> std::unique_ptr<Texture2D> {
            throw NodeTreeError("a texture is referenced by name");
        });
}

void RawImage::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Graphic::writeFields(fields, context);
    // No key is written when the reference yields no texture.
    if (auto* t = texture_.tryGet()) fields["texture"] = t->name();
}

}  // namespace engine
