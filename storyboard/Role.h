#pragma once
// One actor of the storyboard scene, on the actor's model object. It plays action clips through an override of
// its controller's "Apose" state and reports when a clip has ended (m_palying), speaks and blinks, holds worn
// items, and plays its own sounds. Clip ends are measured on the game clock from the clip's length: "OnPlayered"
// runs at the length, and a clip played with "10" restarts there and reports not playing from then on.
//
//   role->Init(model, "小明", "m1001", "model_m1001.r", point, 1);
//   role->Play(clip, "20");   // role->Playing() stays true for clip->length() seconds
#include <map>
#include <string>

#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationClip;
class AnimatorOverrideController;
class Animator;
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace avm {

class Role : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_model;
    engine::Ref<engine::Animator> m_animator;
    engine::Vector3 oldPoint;
    std::string m_name;
    bool m_palying = false;
    std::string m_bdName;
    std::string m_modelName;
    bool speaking = false;
    int m_physicalVersion = 0;
    std::map<std::string, engine::Ref<engine::Transform>> m_items;
    std::map<std::string, std::string> m_item2bdname;
    std::string m_isLoop;

    void Awake() override;
    void LateUpdate() override;

    void Init(engine::Ref<engine::GameObject> model, const std::string& name, const std::string& modelName,
              const std::string& bdname, engine::Vector3 point, int physicalVersion);
    void Active(bool show);
    void Play(engine::Ref<engine::AnimationClip> clip, const std::string& isLoop);
    void stopPlay();
    void PlayAudio(engine::Ref<engine::AudioClip> clip);
    bool AudioPlaying() const;
    bool IsLoop() const { return m_isLoop == "10"; }
    bool Playing() const { return m_palying; }
    float AnimationTime() const;
    void OnPlay(const std::string& param) { (void)param; }
    void OnPlayered(const std::string& param);
    void StartSpeaking();
    void EndSpeaking();
    bool PlayMorphing() const { return false; }
    void addItem(const std::string& item, const std::string& bdName, engine::Ref<engine::Transform> tItem);
    void setItem(const std::string& node, const std::string& item, const std::string& itemNode);
    static engine::Ref<engine::Transform> findChildTrans(engine::Transform& root, const std::string& n);
    void Clear();

    // ---- hand props, for the editor's props panel (RoleProps.cpp) ----
    engine::Ref<engine::GameObject> Prop;  // the prop shown, none without one
    // Hides the previous prop; type 2 shows `prop` under the actor's prop-animation mount, type 1 on the humanoid
    // bone `mount` (under its child "mount" when present) at the local pose. The scale is not applied.
    void AddProp(engine::Ref<engine::GameObject> prop, int mount, engine::Vector3 pos, engine::Vector3 rot,
                 float scale, int propType);
    void RemoveProp();

private:
    engine::Ref<engine::AnimationClip> clip_;  // the clip playing, for its end
    float clipTime_ = -1;                      // seconds into it; < 0 when none runs
    engine::Ref<engine::AnimatorOverrideController> override_;
    engine::Ref<engine::AudioClip> audio_;
    float audioTime_ = -1;
};

}  // namespace avm
