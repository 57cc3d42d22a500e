/*
 * Shows a picture on the object's mesh material and keeps the object between its target and the
 * rig's camera. setSp changes the texture when asked, while LateUpdate redoes the draw order,
 * position and facing. Two cameras take part: the rig's camera gives the position and m_camera the
 * direction to face.
 */
#include "storyboard/PhotoSticker.h"

#include "engine/core/GameObject.h"
#include "engine/render/FieldJson.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"

namespace avm {

namespace {

engine::Ref<engine::Material> stickerMaterial(engine::GameObject& go) {
    auto renderer = go.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->material() : engine::Ref<engine::Material>{};
}

}  // namespace

void PhotoSticker::Init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca) {
    m_target = std::move(t);
    m_camera = std::move(ca);
}

void PhotoSticker::setSp(engine::Ref<engine::Sprite> sp) {
    auto material = stickerMaterial(gameObject());
    if (!material) return;
    // An empty sprite clears the texture rather than keeping the previous picture.
    material->setMainTexture(sp ? sp->texture() : engine::Ref<engine::Texture2D>{});
    material->setRenderQueue(kOverlayRenderQueue);
}

void PhotoSticker::LateUpdate() {
    if (!m_target) return;
    // Set again on every late step, before the camera tests, so the draw order holds even when the
    // sticker cannot be placed.
    if (auto material = stickerMaterial(gameObject())) material->setRenderQueue(kOverlayRenderQueue);
    auto rig = Singleton<CameraController>::Instance();
    if (!rig || !rig->m_Camera) return;
    engine::Vector3 target = m_target->position();
    engine::Vector3 d = target - rig->m_Camera->transform().position();
    // A negative dis moves towards the camera: with the camera at z 0, the target at z 10 and dis
    // -0.9, the sticker lands at 10 - 9 = z 1. A dis of 0 puts it on the target.
    transform().setPosition(target + d * dis);
    if (m_camera) transform().LookAt(m_camera->transform());
}

void PhotoSticker::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext&) {
    dis = fields.value("dis", dis);
}

void PhotoSticker::writeFields(nlohmann::ordered_json& fields, const engine::NodeTreeContext&) const {
    fields["dis"] = engine::fields::number(dis);
}

void PhotoSticker::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    auto& copy = static_cast<PhotoSticker&>(target);
    copy.m_img = remap(m_img);
    copy.m_trans = remap(m_trans);
    copy.m_target = remap(m_target);
    copy.offset = offset;
    copy.m_camera = remap(m_camera);
    copy.dis = dis;
}

}  // namespace avm
