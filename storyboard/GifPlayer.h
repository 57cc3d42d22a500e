#pragma once
// The storyboard's GIF player: the GIF foreground and background (on a UI image) and the GIF sticker beside an
// actor's head (on a quad's material), placed a fifth of the way from the target towards the camera rig's
// camera (CameraController::m_Camera) and facing m_camera.
//
// What the director sets: businessType (its m_businessType) before init, so that the sticker of business
// types "4" and "5" is mirrored.
#include "storyboard/GifPlayerBase.h"

namespace avm {

class GifPlayer : public GifPlayerBase {
public:
    engine::Vector3 offset{};  // not used
    std::string businessType;

    // Target and camera; in business types "4" and "5" also the local scale (-0.8, 0.8, 0.8).
    void init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca);

protected:
    engine::Ref<engine::Camera> placementCamera() const override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
