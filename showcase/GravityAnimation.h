#pragma once
// The tilt of the showcase's 3D background plane: while enabled, a drag on the plane turns `gO` in yaw and pitch
// within limits and `gO2` about its z axis in step with the yaw; at the end of the drag both swing back in 3 s.
// The host hears 1302 when a drag begins and 1303 when it ends.
#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class GameObject;
}

namespace avm {

class GravityAnimation : public engine::Behaviour,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    engine::Ref<engine::GameObject> gO;
    engine::Ref<engine::GameObject> gO2;
    float maxRotationY = 120;
    float minRotationY = -120;
    float maxRotationX = 10;
    float minRotationX = -45;
    float RotationY = 0;
    float RotationX = 0;

    void Start() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // From the device's gravity vector (the module itself never calls it).
    void gyroscopeSpin(engine::Vector3 gravity);

private:
    void applyPose();
};

}  // namespace avm
