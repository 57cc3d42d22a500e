#pragma once
// The showcase scene's GIF player: as the storyboard's, but placed from its own m_camera and never mirrored.
#include "storyboard/GifPlayerBase.h"

namespace avm {

class GifPlayer2 : public GifPlayerBase {
public:
    void init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca);

protected:
    engine::Ref<engine::Camera> placementCamera() const override { return m_camera; }
};

}  // namespace avm
