#pragma once
// A running step of an expression: moves its morph's two weights to the target and, for a step with reset,
// back to 0. Stepped once per frame by its driver (TavioMorphHelper).
#include <memory>

#include "avatar/morph/MorphModel.h"
#include "avatar/morph/MorphRecords.h"

namespace avm {

class PlayMorphCmd : public PlayMorphData {
public:
    // Takes the step's values (weight clamped to 0..1) and binds the model's morph of that name; a model without
    // it is logged and the command then passes through its states without moving any weight.
    PlayMorphCmd(const PlayMorphData& step, MorphModel* model);

    void runPlay(float deltaTime);
    // Both weights of the bound morph to 0 (nothing without a morph).
    void zeroWeights();

    std::shared_ptr<MorphHandle> _morph;
    MORPH_PLAY_STATE _state = MPS_NONE;
};

}  // namespace avm
