// Blinking by itself every few seconds (suspended while an eye-closing expression shows), its cancellation
// (for good, until the character is assembled again), and one mouth pulse per speech call.
#include <array>

#include "avatar/AvatarModel.h"
#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenManager.h"

namespace avm {

namespace {

constexpr int kClosedEyes = 0;
constexpr int kOpenMouth = 44;
// The shapes of the eye-closing expressions 7, 12, 13, 14 and 18.
constexpr std::array<int, 5> kEyeClosingShapes{50, 55, 56, 57, 61};
// The eye shapes of the snapshot, in order.
constexpr std::array<int, 13> kEyeShapes{1, 2, 3, 4, 10, 12, 13, 14, 16, 17, 18, 19, 69};
constexpr float kBlinkPause = 5.0f;

}  // namespace

void AvatarModel::Awake() {
    expose("Blink", [this] { Blink(); });
    expose("CloseBlink", [this] { CloseBlink(); });
    expose("InitChangeStyle", [this] { InitChangeStyle(); });
}

void AvatarModel::Blink() {
    for (int index : kEyeClosingShapes) {
        if (headShape(index) > 0) {
            if (!blinkStopped) Invoke("Blink", kBlinkPause);
            return;
        }
    }
    if (!BlinkEyesBlends) {
        blendShapeIndexList.assign(kEyeShapes.begin(), kEyeShapes.end());
        std::vector<ModuleBlendShape> snapshot;
        for (int index : blendShapeIndexList) {
            ModuleBlendShape shape;
            shape.blendShapeIndex = index;
            shape.blendShapeSliderValue = headShape(index);
            snapshot.push_back(shape);
        }
        BlinkEyesBlends = std::move(snapshot);
    }
    tweenEyeShapes(true, 0.3f, engine::Ease::InSine);
    tweenHeadShape(kClosedEyes, 0, 100, 0.3f, engine::Ease::InSine).OnComplete([this] { Blink2(); });
}

void AvatarModel::Blink2() {
    tweenHeadShape(kClosedEyes, 100, 0, 0.15f, engine::Ease::InSine).OnComplete([this] {
        if (!blinkStopped) Invoke("Blink", kBlinkPause);
    });
    tweenEyeShapes(false, 0.15f, engine::Ease::InSine);
}

void AvatarModel::CloseBlink() {
    // A blink under way finishes but schedules no next one: the editors keep the eye shapes they set.
    blinkStopped = true;
    CancelInvoke("Blink");
    tweenHeadShape(kClosedEyes, 100, 0, 0.15f, engine::Ease::InSine);
    tweenEyeShapes(false, 0.15f, engine::Ease::InSine);
}

void AvatarModel::InvokCloseBlink() { Invoke("CloseBlink", 8.0f); }

void AvatarModel::Speak() {
    tweenHeadShape(kOpenMouth, 0, 100, 0.5f, engine::Ease::OutQuad).OnComplete([this] {
        tweenHeadShape(kOpenMouth, 100, 0, 0.5f, engine::Ease::OutQuad);
    });
}

}  // namespace avm
