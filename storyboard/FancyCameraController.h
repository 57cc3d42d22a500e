#pragma once
// The camera-move presets: one operation per FancyCamera value, each one call of a tween operation of the
// camera rig (Singleton<CameraController>) with fixed values. Offsets are in the camera's frame (x right,
// z forward); heights are in units up.
#include "storyboard/FancyCamera.h"

namespace avm {

class FancyCameraController {
public:
    // Runs the preset of fc on the rig; false for None or a value without a preset.
    static bool Run(FancyCamera fc);

#define AVM_FANCY_CAMERA_PRESET(name, number) \
    void name() { Run(FancyCamera::name); }
    AVM_FANCY_CAMERAS(AVM_FANCY_CAMERA_PRESET)
#undef AVM_FANCY_CAMERA_PRESET
};

}  // namespace avm
