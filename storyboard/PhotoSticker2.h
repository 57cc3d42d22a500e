#pragma once
// The showcase scene's picture sticker: in every late step it sits a fifth of the way from its target towards
// m_camera and faces it; once setSp has kept its mesh renderer, its material is drawn in render queue 4000.
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Sprite.h"

namespace avm {

class PhotoSticker2 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;

    void Init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca);
    void setSp(engine::Ref<engine::Sprite> sp);

    void LateUpdate() override;
};

}  // namespace avm
