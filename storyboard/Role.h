#pragma once
// One actor of the storyboard scene, on the actor's model object. It plays action clips through an override of
// its controller's "Apose" state and reports when a clip has ended (m_palying), shows expressions (generation 1:
// the MMD morph player; generation 2: states of its controller's layer 1), blinks and moves its mouth while
// speaking, holds one prop (on a bone, or animated under its own mount), holds worn items and plays its own
// sounds on its audio source. Clip ends are measured on the game clock from the clip's length: "OnPlayered"
// runs at the length, and a clip played with "10" restarts there and reports not playing from then on.
//
//   role->Init(model, "小明", "m1001", "model_m1001.r", point, 1);
//   role->Play(clip, "20");   // role->Playing() stays true for clip->length() seconds
//
// Role::Instance() is the first actor found in the scene (none without actors), kept while it lives; the
// director itself always reaches an actor by name (m_roles).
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
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace avm {

struct PlotFrame;

class Role : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_model;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::AudioSource> m_roleAudio;
    engine::Vector3 oldPoint;
    std::string m_name;
    bool m_palying = false;
    std::string m_bdName;
    std::string m_modelName;
    bool speaking = false;
    int m_physicalVersion = 0;
    engine::Ref<engine::GameObject> Prop;
    engine::Ref<engine::Animator> m_propAnimator;
    engine::Ref<engine::GameObject> m_propMount;
    std::map<std::string, engine::Ref<engine::Transform>> m_items;
    std::map<std::string, std::string> m_item2bdname;
    std::string m_isLoop;

    // The first actor of the scene; none when there is none (no actor is made for the asking).
    static engine::Ref<Role> Instance();

    void Awake() override;
    void LateUpdate() override;

    void Init(engine::Ref<engine::GameObject> model, const std::string& name, const std::string& modelName,
              const std::string& bdname, engine::Vector3 point, int physicalVersion);
    void Active(bool show);
    void Play(engine::Ref<engine::AnimationClip> clip, const std::string& isLoop);
    void PlayProp(engine::Ref<engine::AnimationClip> clip, const std::string& isLoop);
    void stopPlay();
    void PlayAudio(engine::Ref<engine::AudioClip> clip);
    bool AudioPlaying() const;
    bool IsLoop() const { return m_isLoop == "10"; }
    bool Playing() const { return m_palying; }
    const std::string& BDName() const { return m_bdName; }
    float AnimationTime() const;
    void OnPlay(const std::string& param) { (void)param; }
    void OnPlayered(const std::string& param);

    // type 1 clears the running expressions first; any other adds to them (blinks and mouth shapes use 2).
    void playMorph(const std::string& morph, float type);
    bool PlayMorphing() const;
    void StartBlink();
    void EndBlink();
    void Blink();
    void StartSpeaking();
    void Speaking();
    void EndSpeaking();

    // propType 1: fixed to the humanoid bone propParent (its child "mount" when it has one); 2: animated under
    // the mount "propAnimMount". propSizi has no effect.
    void AddProp(engine::Ref<engine::GameObject> prop, int propParent, engine::Vector3 propV3,
                 engine::Vector3 propQuaternion, float propSizi, int propType);
    void RemoveProp();

    void addItem(const std::string& item, const std::string& bdName, engine::Ref<engine::Transform> tItem);
    void setItem(const std::string& node, const std::string& item, const std::string& itemNode);
    static engine::Ref<engine::Transform> findChildTrans(engine::Transform& root, const std::string& n);
    void Clear();
    void resetPhysics();

private:
    // The shot whose first actor decides blinking, speaking and the expression: the recording shot while an
    // export records, otherwise the shot selected in the editor's shot list.
    static const PlotFrame* expressionShot(bool recordingToo);
    void playLayer1(const std::string& morph);

    engine::Ref<engine::AnimationClip> clip_;  // the clip playing, for its end
    float clipTime_ = -1;                      // seconds into it; < 0 when none runs
    engine::Ref<engine::AnimatorOverrideController> override_;
    engine::Ref<engine::AnimatorOverrideController> propOverride_;
};

}  // namespace avm
