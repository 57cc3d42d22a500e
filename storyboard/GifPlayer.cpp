/*
 * Supplies the parts in which the storyboard's player differs from the shared one: the camera that
 * placement is measured from, and a mirrored scale. The scale is decided inside init, so
 * businessType has to be filled in before that call.
 */
#include "storyboard/GifPlayer.h"

#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"

namespace avm {

void GifPlayer::init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca) {
    m_target = std::move(t);
    m_camera = std::move(ca);
    if (businessType == "4" || businessType == "5") transform().setLocalScale({-0.8f, 0.8f, 0.8f});
}

engine::Ref<engine::Camera> GifPlayer::placementCamera() const {
    auto rig = Singleton<CameraController>::Instance();
    // With no rig the empty reference makes resetLoc leave the object where it stands.
    return rig ? rig->m_Camera : engine::Ref<engine::Camera>{};
}

void GifPlayer::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    GifPlayerBase::cloneInto(target, remap);
    static_cast<GifPlayer&>(target).businessType = businessType;
}

}  // namespace avm
