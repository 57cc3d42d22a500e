/*
 * Expands the shared move list into switch cases, so a move added there gets its name here too.
 */
#include "storyboard/FancyCamera.h"

namespace avm {

std::string fancyCameraName(FancyCamera fc) {
    switch (fc) {
#define AVM_FANCY_CAMERA_NAME(name, number) \
    case FancyCamera::name:                 \
        return #name;
        AVM_FANCY_CAMERAS(AVM_FANCY_CAMERA_NAME)
#undef AVM_FANCY_CAMERA_NAME
    }
    return std::to_string(static_cast<int>(fc));
}

}  // namespace avm
