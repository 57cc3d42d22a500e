/*
 * Stores the target and the camera that resetLoc reads on each update.
 */
#include "storyboard/GifPlayer2.h"

namespace avm {

void GifPlayer2::init(engine::Ref<engine::Transform> t, engine::Ref<engine::Camera> ca) {
    m_target = std::move(t);
    m_camera = std::move(ca);
}

}  // namespace avm
