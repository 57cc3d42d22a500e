/*
 * Moves a morph's two weights frame by frame towards the step's target and, when reset is set,
 * back to 0. runPlay does nothing until the driver has set the state to playing, and nothing again
 * once it is done.
 */
#include "avatar/morph/PlayMorphCmd.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace avm {

namespace {

float moveTowards(float value, float target, float maxStep) {
    if (value < target) return std::min(value + maxStep, target);
    return std::max(value - maxStep, target);
}

}  // namespace

PlayMorphCmd::PlayMorphCmd(const PlayMorphData& step, MorphModel* model) : PlayMorphData(step) {
    morphWeight = std::clamp(morphWeight, 0.0f, 1.0f);
    const std::string name = morphName.value_or("");
    if (model) _morph = model->GetMorph(name);
    if (!_morph) engine::Log::info("模型没有对应部位: " + name);
}

void PlayMorphCmd::runPlay(float deltaTime) {
    if (_state == MPS_NONE || _state == MPS_DONE) return;
    if (_morph) {
        const bool playing = _state == MPS_PLAYING;
        const float target = playing ? morphWeight : 0.0f;
        const float timeConstant = playing ? morphSpeed : resetSpeed;
        // With morphSpeed 0.1 and a frame of 0.02 s the step is 0.2, so 0 to 1 takes about five
        // frames.
        const float step = timeConstant > 0 ? deltaTime / timeConstant : 1.0f;
        _morph->setWeight(moveTowards(_morph->weight(), target, step));
        _morph->setWeight2(moveTowards(_morph->weight2(), target, step));
        // The first weight alone decides arrival; the exact comparison relies on moveTowards
        // returning the target itself at the end.
        if (_morph->weight() != target) return;
    }
    if (_state == MPS_PLAYING) {
        _state = reset ? MPS_RESETING : MPS_DONE;
    } else {
        _state = MPS_DONE;
    }
}

void PlayMorphCmd::zeroWeights() {
    if (!_morph) return;
    _morph->setWeight(0);
    _morph->setWeight2(0);
}

}  // namespace avm
