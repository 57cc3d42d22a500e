#pragma once
// The frame of one button of a shot item ("VideoButton" or "RoundLayer") and the shot's recorded voice.
// The item template carries an empty default frame on both buttons.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "storyboard/StoryboardRecords.h"

namespace avm {

class PlotData : public engine::Behaviour {
public:
    PlotFrame m_data;
    engine::Ref<engine::AudioClip> _audioClip;

protected:
    void cloneInto(engine::Component& target, const engine::CloneRemap&) const override {
        auto& t = static_cast<PlotData&>(target);
        t.m_data = m_data;
        t._audioClip = _audioClip;
    }
};

}  // namespace avm
