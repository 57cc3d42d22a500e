/*
 * Converts between bone values, bone names and plain numbers through one table indexed by the
 * enum's numeric value. An unknown name or a number out of range gives an empty result.
 */
#include "engine/anim/HumanBodyBones.h"

#include <array>

namespace engine {

namespace {

// Order matters: entry i names the bone whose value is i, so Chest is 8 and UpperChest, last in
// the table, is 54. Moving an entry without the same change in the enum gives bones wrong names.
constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
    "Hips",
    "LeftUpperLeg",
    "RightUpperLeg",
    "LeftLowerLeg",
    "RightLowerLeg",
    "LeftFoot",
    "RightFoot",
    "Spine",
    "Chest",
    "Neck",
    "Head",
    "LeftShoulder",
    "RightShoulder",
    "LeftUpperArm",
    "RightUpperArm",
    "LeftLowerArm",
    "RightLowerArm",
    "LeftHand",
    "RightHand",
    "LeftToes",
    "RightToes",
    "LeftEye",
    "RightEye",
    "Jaw",
    "LeftThumbProximal",
    "LeftThumbIntermediate",
    "LeftThumbDistal",
    "LeftIndexProximal",
    "LeftIndexIntermediate",
    "LeftIndexDistal",
    "LeftMiddleProximal",
    "LeftMiddleIntermediate",
    "LeftMiddleDistal",
    "LeftRingProximal",
    "LeftRingIntermediate",
    "LeftRingDistal",
    "LeftLittleProximal",
    "LeftLittleIntermediate",
    "LeftLittleDistal",
    "RightThumbProximal",
    "RightThumbIntermediate",
    "RightThumbDistal",
    "RightIndexProximal",
    "RightIndexIntermediate",
    "RightIndexDistal",
    "RightMiddleProximal",
    "RightMiddleIntermediate",
    "RightMiddleDistal",
    "RightRingProximal",
    "RightRingIntermediate",
    "RightRingDistal",
    "RightLittleProximal",
    "RightLittleIntermediate",
    "RightLittleDistal",
    "UpperChest",
};

}  // namespace

std::string_view humanBoneName(HumanBodyBones bone) {
    // A cast can put a number outside the table into the enum, so the index is checked before it
    // is used.
    int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : std::string_view{};
}

std::optional<HumanBodyBones> humanBoneFromName(std::string_view name) {
    // The match is exact and case-sensitive: "hips" finds nothing.
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (kNames[i] == name) return static_cast<HumanBodyBones>(i);
    return std::nullopt;
}

std::optional<HumanBodyBones> humanBoneFromNumber(int number) {
    // Checked before the cast, so a bone returned from here has an entry in kNames.
    if (number < 0 || number >= kHumanBoneCount) return std::nullopt;
    return static_cast<HumanBodyBones>(number);
}

}  // namespace engine
