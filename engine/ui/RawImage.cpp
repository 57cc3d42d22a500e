#include "engine/ui/RawImage.h"
#include "engine/render/FieldJson.h"

namespace engine {

void RawImage::cloneInto(Component& target, const CloneRemap& remap) const {
    Graphic::cloneInto(target, remap);
    static_cast<RawImage&>(target).texture_ = texture_;
}

void RawImage::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) { Graphic::readFields(fields, context); }

void RawImage::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const { Graphic::writeFields(fields, context); }

}  // namespace engine
