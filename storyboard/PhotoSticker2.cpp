/*
 * Shows a picture on the object's mesh and places it from m_camera alone, which gives both
 * position and facing. setSp looks up the mesh renderer and keeps it for LateUpdate, which still
 * places the sticker when no renderer has been kept.
 */
#include "storyboard/PhotoSticker2.h"

#include "engine/core/GameObject.h"
#include "storyboard/PhotoSticker.h"

namespace avm {

void PhotoSticker2::Init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca) {
    m_target = std::move(t);
    m_camera = std::move(ca);
}

void PhotoSticker2::setSp(engine::Ref<engine::Sprite> sp) {
    m_MeshRenderer = gameObject().GetComponent<engine::MeshRenderer>();
    auto material = m_MeshRenderer ? m_MeshRenderer->material() : engine::Ref<engine::Material>{};
    if (!material) return;
    // An empty sprite clears the texture.
    material->setMainTexture(sp ? sp->texture() : engine::Ref<engine::Texture2D>{});
    material->setRenderQueue(kOverlayRenderQueue);
}

void PhotoSticker2::LateUpdate() {
    if (!m_target) return;
    if (m_MeshRenderer)
        if (auto material = m_MeshRenderer->material()) material->setRenderQueue(kOverlayRenderQueue);
    if (!m_camera) return;
    engine::Vector3 target = m_target->position();
    // With the camera at z 0 and the target at z 10, d is 10 and the sticker sits at z 8.
    engine::Vector3 d = target - m_camera->transform().position();
    transform().setPosition(target - d * 0.2f);
    transform().LookAt(m_camera->transform());
}

}  // namespace avm
