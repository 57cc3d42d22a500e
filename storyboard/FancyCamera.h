#pragma once
// The camera moves a storyboard actor entry can ask for, stored as their numbers in the storyboard JSON and in
// host command records. The numbers do not follow the names' digits (OriginToUp1 is 11, FarToNear1 is 18).
#include <string>

namespace avm {

// X(name, number)
#define AVM_FANCY_CAMERAS(X) \
    X(None, 0)               \
    X(LeftToOrigin1, 1)      \
    X(LeftToOrigin2, 2)      \
    X(OriginToLeft1, 3)      \
    X(OriginToLeft2, 4)      \
    X(RightToOrigin1, 5)     \
    X(RightToOrigin2, 6)     \
    X(OriginToRight1, 7)     \
    X(OriginToRight2, 8)     \
    X(OriginToUp3, 9)        \
    X(OriginToUp4, 10)       \
    X(OriginToUp1, 11)       \
    X(OriginToUp2, 12)       \
    X(OriginToDown3, 13)     \
    X(OriginToDown4, 14)     \
    X(OriginToDown1, 15)     \
    X(OriginToDown2, 16)     \
    X(FarToNear2, 17)        \
    X(FarToNear1, 18)        \
    X(FarToNear4, 19)        \
    X(FarToNear3, 20)        \
    X(NearToFar4, 21)        \
    X(NearToFar3, 22)        \
    X(NearToFar2, 23)        \
    X(NearToFar1, 24)        \
    X(Shake, 25)

enum class FancyCamera : int {
#define AVM_FANCY_CAMERA_ENUM(name, number) name = number,
    AVM_FANCY_CAMERAS(AVM_FANCY_CAMERA_ENUM)
#undef AVM_FANCY_CAMERA_ENUM
};

// The value's name ("FarToNear2"), or its number as text when it has none (a number from a file or the host).
std::string fancyCameraName(FancyCamera fc);

}  // namespace avm
