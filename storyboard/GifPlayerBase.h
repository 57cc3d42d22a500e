#pragma once
// What the two GIF players share: showing an already decoded GIF frame by frame, each frame for its own delay
// on the game clock (never skipping one), on a UI image (m_main) or else on the main texture of the object's
// mesh material, and keeping the object a fifth of the way from its target towards a camera, facing m_camera.
//
// State: None --Play(non-empty)--> Playing --Pause--> Pause --Resume--> Playing; Playing or Pause --Stop or the
// loop limit--> Ready; Clear or destruction --> None. Play is ignored while Playing: callers Clear first.
#include <string>

#include "engine/base/Vector3.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/gif/GifDecoder.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace avm {

class GifPlayerBase : public engine::Behaviour {
public:
    enum class State { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };

    // Decoding settings kept on the component for the caller; the player does not use them.
    engine::FilterMode m_filterMode = engine::FilterMode::Point;
    engine::TextureWrapMode m_wrapMode = engine::TextureWrapMode::Clamp;
    bool m_rotateOnLoading = false;
    bool m_outputDebugLog = false;
    engine::GifTextureList m_gifTextureList;
    double m_delayTime = 0;  // game time at which the next frame is due
    int m_gifTextureIndex = 0;
    int m_nowLoopCount = 0;
    engine::Ref<engine::RectTransform> m_trans;
    engine::Ref<engine::Transform> m_target;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Image> m_main;

    State nowState() const { return nowState_; }
    void setNowState(State state) { nowState_ = state; }
    // Loops to play; 0 plays without end.
    int loopCount = 0;
    int width = 0;
    int height = 0;

    void targetTextrue(engine::Ref<engine::Image> tx) { m_main = std::move(tx); }
    void Play(const engine::GifTextureList& list);
    void Stop();
    void Pause();
    void Resume();
    void Clear();
    void resetLoc();

    void Update() override;
    void OnDestroy() override;

protected:
    // The camera whose position gives the placement direction; none skips placing.
    virtual engine::Ref<engine::Camera> placementCamera() const = 0;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;

private:
    // False when the material target cannot be reached.
    bool show(int index);

    State nowState_ = State::None;
    engine::Ref<engine::Sprite> sprite_;  // the sprite this player made last (destroyed with the next one)
};

}  // namespace avm
