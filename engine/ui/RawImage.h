#pragma once
// A widget that shows a texture as it is (icons, a camera's render texture).
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    Ref<Texture> texture() const { return texture_; }
    // None clears it.
    void setTexture(Ref<Texture> texture) { texture_ = std::move(texture); }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Ref<Texture> texture_;
};

}  // namespace engine
