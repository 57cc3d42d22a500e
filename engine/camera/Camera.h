#pragma once
// A camera: its pose is its object's transform. Render() draws one software picture (CameraPicture) into the
// target texture, or into the screen when it has none, and appends it to the engine's capture log.
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class RenderTexture;

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vector4 backgroundColor{49.0f / 255, 77.0f / 255, 121.0f / 255, 1};

    Ref<RenderTexture> targetTexture() const { return target_; }
    // None renders into the screen again.
    void setTargetTexture(Ref<RenderTexture> target) { target_ = std::move(target); }
    // The size of what it renders into: the target's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;

    // Renders one picture now.
    void Render();

    // The first enabled camera on an active object tagged "MainCamera".
    static Ref<Camera> main();

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Ref<RenderTexture> target_;
};

}  // namespace engine
