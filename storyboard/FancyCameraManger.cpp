/*
 * Fills a table from camera-move values to callable actions, then runs them on request. Init must
 * come before Get, which otherwise finds no entry and logs an error.
 */
#include "storyboard/FancyCameraManger.h"

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace avm {

void FancyCameraManger::Init() {
// The shared list includes None, which must stay out of the table.
#define AVM_FANCY_CAMERA_ADD(name, number) \
    if (FancyCamera::name != FancyCamera::None) Add(FancyCamera::name, [this] { presets_.name(); });
    AVM_FANCY_CAMERAS(AVM_FANCY_CAMERA_ADD)
#undef AVM_FANCY_CAMERA_ADD
    InitfancyCamera();
}

void FancyCameraManger::InitfancyCamera() {
    auto text = engine::Resources::Load<engine::TextAsset>("config/FancyCameraJson");
    if (!text) {
        engine::Log::error("config/FancyCameraJson is missing");
        return;
    }
    // The reference is to a plain component, so the cast finds the interface and gives null for an
    // absent or unrelated editor.
    if (auto* editor = dynamic_cast<FancyCameraEditor*>(editor_.tryGet())) editor->init_fancyCamera(text->bytes());
}

void FancyCameraManger::Add(FancyCamera fc, FancyCameraAction ac) { fancyCameraDic[fc] = std::move(ac); }

void FancyCameraManger::AddAdd(FancyCamera fc, FancyCameraAction ac) {
    auto it = fancyCameraDic.find(fc);
    if (it == fancyCameraDic.end() || !it->second) {
        Add(fc, std::move(ac));
        return;
    }
    // The old action moves into the new one and runs first. Of two chained rig moves, the second
    // kills the first one's tween as it starts.
    it->second = [first = std::move(it->second), then = std::move(ac)] {
        first();
        then();
    };
}

FancyCameraAction FancyCameraManger::Get(FancyCamera fc) {
    if (fc == FancyCamera::None) return {};
    auto it = fancyCameraDic.find(fc);
    if (it == fancyCameraDic.end() || !it->second) {
        engine::Log::error("没有" + fancyCameraName(fc) + "的信息");
        return {};
    }
    FancyCameraAction action = it->second;  // the move may change the table
    action();
    // The action has already run; calling the returned copy plays the move again.
    return action;
}

bool FancyCameraManger::Remove(FancyCamera fc) { return fancyCameraDic.erase(fc) > 0; }

void FancyCameraManger::Clear() { fancyCameraDic.clear(); }

}  // namespace avm
