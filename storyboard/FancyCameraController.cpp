/*
 * Turns a camera-move value into one call on the camera rig by looking it up in a constant table.
 * A row gives the kind of move, its offset and its duration, and Run passes them to the rig method
 * for that kind. Nothing is kept between calls; the rig holds the pose and the tweens.
 */
#include "storyboard/FancyCameraController.h"

#include "engine/base/Vector3.h"
#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"

namespace avm {

namespace {

// arrive: SetCameraToOriginMove, leave: SetCameraToTargetMove, from: SetCameraToOriginMoveY,
// to: SetCameraToTargetMoveY.
enum class Move { Arrive, Leave, RiseFrom, RiseTo, Shake };

// The offset is measured from the rest pose: Arrive and RiseFrom start there and end at rest,
// Leave and RiseTo start at rest and end there.
struct Preset {
    FancyCamera fc;
    Move move;
    engine::Vector3 offset;  // arrive and leave: in the camera's frame; rise: offset.y is the height
    float duration;
};

// LeftToOrigin1 starts one unit to the left and slides to rest in 0.4 s; FarToNear4 starts at rest
// and goes 0.6 forward in 0.5 s.
constexpr Preset kPresets[] = {
    {FancyCamera::LeftToOrigin1, Move::Arrive, {-1, 0, 0}, 0.4f},
    {FancyCamera::LeftToOrigin2, Move::Arrive, {-1, 0, 0}, 2},
    {FancyCamera::OriginToLeft1, Move::Leave, {-1, 0, 0}, 0.4f},
    {FancyCamera::OriginToLeft2, Move::Leave, {-1, 0, 0}, 2},
    {FancyCamera::RightToOrigin1, Move::Arrive, {1, 0, 0}, 0.4f},
    {FancyCamera::RightToOrigin2, Move::Arrive, {1, 0, 0}, 2},
    {FancyCamera::OriginToRight1, Move::Leave, {1, 0, 0}, 0.4f},
    {FancyCamera::OriginToRight2, Move::Leave, {1, 0, 0}, 2},
    {FancyCamera::OriginToUp3, Move::RiseFrom, {0, -0.6f, 0}, 0.4f},
    {FancyCamera::OriginToUp4, Move::RiseFrom, {0, -0.6f, 0}, 2},
    {FancyCamera::OriginToUp1, Move::RiseTo, {0, 1, 0}, 0.4f},
    {FancyCamera::OriginToUp2, Move::RiseTo, {0, 1, 0}, 2},
    {FancyCamera::OriginToDown3, Move::RiseFrom, {0, 1, 0}, 0.4f},
    {FancyCamera::OriginToDown4, Move::RiseFrom, {0, 1, 0}, 2},
    {FancyCamera::OriginToDown1, Move::RiseTo, {0, -0.6f, 0}, 0.4f},
    {FancyCamera::OriginToDown2, Move::RiseTo, {0, -0.6f, 0}, 2},
    {FancyCamera::FarToNear2, Move::Arrive, {0, 0, -1}, 0.5f},
    {FancyCamera::FarToNear1, Move::Arrive, {0, 0, -1}, 1},
    {FancyCamera::FarToNear4, Move::Leave, {0, 0, 0.6f}, 0.5f},
    {FancyCamera::FarToNear3, Move::Leave, {0, 0, 0.6f}, 1},
    {FancyCamera::NearToFar4, Move::Arrive, {0, 0, 1}, 0.5f},
    {FancyCamera::NearToFar3, Move::Arrive, {0, 0, 1}, 1},
    {FancyCamera::NearToFar2, Move::Leave, {0, 0, -1}, 0.5f},
    {FancyCamera::NearToFar1, Move::Leave, {0, 0, -1}, 1},
    {FancyCamera::Shake, Move::Shake, {}, 1},
};
// Checks the number of rows, not their values: a move listed twice in place of another would still
// pass.
static_assert(std::size(kPresets) == 25, "one preset per move but None");

}  // namespace

bool FancyCameraController::Run(FancyCamera fc) {
    for (const auto& p : kPresets) {
        if (p.fc != fc) continue;
        auto rig = Singleton<CameraController>::Instance();
        // Also false when no rig exists, so false does not prove that the preset is unknown.
        if (!rig) return false;
        switch (p.move) {
            case Move::Arrive: rig->SetCameraToOriginMove(p.offset, p.duration); break;
            case Move::Leave: rig->SetCameraToTargetMove(p.offset, p.duration); break;
            case Move::RiseFrom: rig->SetCameraToOriginMoveY(p.offset.y, p.duration); break;
            case Move::RiseTo: rig->SetCameraToTargetMoveY(p.offset.y, p.duration); break;
            // Over 1 s, 10 jumps a second give ten offsets, fading from 0.2 to 0.02 in equal
            // steps; the row's offset is unused.
            case Move::Shake: rig->SetCameraShake(p.duration, 0.2f, 10, 90, true); break;
        }
        return true;
    }
    return false;
}

}  // namespace avm
