#pragma once
// A picture sticker on a quad beside an actor's head: in every late step it sits at target + dis * (target -
// the camera rig's camera position), dis -0.9 (nine tenths of the way towards the camera) unless its template
// gives another value, faces m_camera, and its material is drawn in render queue 4000.
//
// What the director sets: m_target and m_camera (directly, or with Init) when it lays out a shot.
#include "engine/base/Vector3.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace avm {

// Overlays are drawn after the scene's transparent objects.
inline constexpr int kOverlayRenderQueue = 4000;

class PhotoSticker : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_img;               // not used
    engine::Ref<engine::RectTransform> m_trans;     // not used
    engine::Ref<engine::Transform> m_target;
    engine::Vector3 offset{};                       // not used
    engine::Ref<engine::Camera> m_camera;
    float dis = -0.9f;

    void Init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca);
    // The sprite's texture becomes the main texture of the sticker's mesh material.
    void setSp(engine::Ref<engine::Sprite> sp);

    void LateUpdate() override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) const override;

protected:
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
