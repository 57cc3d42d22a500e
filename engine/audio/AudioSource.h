#pragma once
// An audio source: the clip it plays and whether it plays. Playing ends after the clip's length on the game
// clock unless it loops.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Time.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    int playCount = 0;  // how many times Play() started the clip

    void Play() {
        if (!clip) return;
        playing_ = true;
        time_ = 0;
        ++playCount;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_ && clip; }
    void Update() override {
        if (!playing_ || !clip) return;
        time_ += Time::deltaTime();
        if (time_ >= clip->length()) {
            if (loop) time_ = 0;
            else playing_ = false;
        }
    }

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
