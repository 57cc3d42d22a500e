/*
 * Answers queries about states and clips on top of the two virtuals, layers() and clipOf(), so
 * each implementation gets them for free.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>

namespace engine {

// Points into states, so changing that vector can invalidate the result. With duplicate names the
// first wins.
const AnimatorState* AnimatorControllerLayer::findState(const std::string& stateName) const {
    for (const auto& state : states)
        if (state.name == stateName) return &state;
    return nullptr;
}

std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
    std::vector<Ref<AnimationClip>> clips;
    const auto& all = layers();
    for (int l = 0; l < static_cast<int>(all.size()); ++l)
        for (const auto& state : all[l].states) {
            // Asks clipOf() rather than reading state.clip, so overrides count.
            auto clip = clipOf(l, state.name);
            if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
        }
    return clips;
}

bool RuntimeAnimatorController::hasState(int layer, const std::string& state) const {
    const auto& all = layers();
    return layer >= 0 && layer < static_cast<int>(all.size()) && all[layer].findState(state);
}

}  // namespace engine
