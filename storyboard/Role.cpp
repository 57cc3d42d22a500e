/*
 * Drives one actor on its model object: action clips run on the body through an override
 * controller, and expressions, blinks and mouth shapes go to the morph player (physical version 1)
 * or to animator layer 1 (version 2). Init supplies the model, animator and audio source, so it
 * has to come before playing. Play starts a clip and a clock; LateUpdate advances the clock and
 * calls OnPlayered at the clip's length, which clears the playing flag. Expressions are taken from
 * the first actor entry of the current shot. Props and worn items are parented into the model's
 * hierarchy.
 */
#include "storyboard/Role.h"

#include "avatar/morph/MmdModelAdditions.h"
#include "avatar/morph/TavioMorphManager.h"
#include "avatar/morph/TavioMorphPlayer.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mmd/MmdModel.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotData.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

namespace {
constexpr const char* kRestState = "Apose";
constexpr const char* kPropState = "PropAnim";
constexpr const char* kNormal = "正常";

std::string baseControllerPath(int physicalVersion) {
    if (physicalVersion == 1) return "animationcontroller/LocalManAC";
    if (physicalVersion == 2) return "animationcontroller/LocalManAC2";
    return {};
}

// The first actor entry's expression of a shot; none when the shot has no actor.
const std::optional<std::string>* firstMorph(const PlotFrame* shot) {
    // Null means no shot or no actor. Play stops there, but for an actor whose expression is unset
    // it may still start blinking.
    if (!shot || shot->m_roles.empty()) return nullptr;
    return &shot->m_roles.front().m_morph;
}

// Rebuilds `animator`'s controller as an override of `basePath` whose state clip `state` is `clip`; the
// animator's object is switched off meanwhile. The override made before is released.
void overrideClip(engine::Animator& animator, engine::Ref<engine::AnimatorOverrideController>& current,
                  const std::string& basePath, const char* state, engine::Ref<engine::AnimationClip> clip) {
    auto& go = animator.gameObject();
    const bool wasActive = go.activeSelf();
    go.SetActive(false);
    auto base = engine::Resources::Load<engine::RuntimeAnimatorController>(basePath);
    // The old override is destroyed only at the end, after the animator has moved to another
    // controller.
    auto replaced = current;
    current = {};
    animator.setRuntimeAnimatorController(base);
    if (base) {
        current = go.engine().assets().add(std::make_unique<engine::AnimatorOverrideController>(base));
        current->set(state, std::move(clip));
        animator.setRuntimeAnimatorController(current);
    }
    if (replaced) engine::DestroyImmediate(*replaced);
    if (wasActive) go.SetActive(true);
}

// Lets callers rewind the state instead of rebuilding the override when the clip is already in
// place. Only the controller's first clip is compared.
bool firstClipIs(const engine::Animator& animator, const engine::Ref<engine::AnimationClip>& clip) {
    auto controller = animator.runtimeAnimatorController();
    if (!controller) return false;
    auto clips = controller->animationClips();
    return !clips.empty() && clips.front() == clip;
}
}  // namespace

// The search comes first, so a call before any actor exists gives an empty ref instead of asking
// the singleton.
engine::Ref<Role> Role::Instance() {
    if (engine::FindObjectsOfType<Role>().empty()) return {};
    return Singleton<Role>::Instance();
}

void Role::Awake() {
    expose("OnPlay", [this](const std::string& p) { OnPlay(p); });
    expose("OnPlayered", [this](const std::string& p) { OnPlayered(p); });
    expose("Blink", [this] { Blink(); });
    expose("Speaking", [this] { Speaking(); });
}

void Role::Init(engine::Ref<engine::GameObject> model, const std::string& name, const std::string& modelName,
                const std::string& bdname, engine::Vector3 point, int physicalVersion) {
    m_model = std::move(model);
    m_name = name;
    m_modelName = modelName;
    m_bdName = bdname;
    oldPoint = point;
    if (m_model) {
        m_animator = m_model->GetComponent<engine::Animator>();
        m_roleAudio = m_model->GetComponent<engine::AudioSource>();
        if (!m_roleAudio) m_roleAudio = m_model->AddComponent<engine::AudioSource>();
    }
    m_palying = false;
    speaking = false;
    m_physicalVersion = physicalVersion;
}

void Role::Active(bool show) {
    if (m_model) m_model->SetActive(show);
}

// Picks the shot whose expression applies. With `recordingToo` and the camera input running it is
// frame m_frame of the current plot; otherwise it is the one stored on the "VideoButton" child of
// the editor's current item. That second pointer leads into the component, so use it at once and
// don't keep it.
const PlotFrame* Role::expressionShot(bool recordingToo) {
    auto director = Singleton<PlotDirector>::Instance();
    if (recordingToo && director && director->m_cameraInputing)
        return director->m_curPlot ? director->m_curPlot->getFrame(director->m_frame) : nullptr;
    auto* editor = StoryboardEditorPort::current().editor();
    auto item = editor ? editor->curShotItem() : engine::Ref<engine::GameObject>{};
    if (!item) return nullptr;
    auto button = item->transform().Find("VideoButton");
    auto data = button ? button->gameObject().GetComponent<PlotData>() : engine::Ref<PlotData>{};
    return data ? &data->m_data : nullptr;
}

// Starts `clip` from its beginning, at the Init point and facing the director's centre. Without an
// animator, or with the model hidden in the hierarchy, only the loop text is stored.
void Role::Play(engine::Ref<engine::AnimationClip> clip, const std::string& isLoop) {
    m_isLoop = isLoop;
    if (!m_animator || !m_model || !m_model->activeInHierarchy()) return;
    m_animator->setEnabled(true);
    m_model->transform().setLocalPosition(oldPoint);
    if (auto director = Singleton<PlotDirector>::Instance(); director && director->center)
        m_model->transform().LookAt(director->center->transform());
    m_palying = true;
    // The same clip again only needs its state rewound; a different one needs a new override.
    if (firstClipIs(*m_animator, clip))
        m_animator->Play(kRestState, 0, 0.0f);
    else if (clip)
        overrideClip(*m_animator, override_, baseControllerPath(m_physicalVersion), kRestState, clip);
    clip_ = clip;
    // A negative time tells LateUpdate that there is no clip to count, as with a null clip.
    clipTime_ = clip ? 0.0f : -1.0f;

    const auto* morph = firstMorph(expressionShot(true));
    if (!morph) return;
    // An expression set on the shot comes first. The normal one goes with blinking; any other
    // stops the blink, whose reset to normal would wipe it out.
    if (morph->has_value() && !(*morph)->empty()) {
        if (**morph == kNormal)
            StartBlink();
        else
            EndBlink();
        playMorph(**morph, 1);
    } else if (clip && clip->name() != kRestState) {
        StartBlink();
    }
}

void Role::PlayProp(engine::Ref<engine::AnimationClip> clip, const std::string&) {
    if (!Prop) return;
    if (!m_propAnimator) {
        m_propAnimator = Prop->GetComponent<engine::Animator>();
        if (!m_propAnimator) m_propAnimator = Prop->AddComponent<engine::Animator>();
    }
    if (firstClipIs(*m_propAnimator, clip))
        m_propAnimator->Play(kPropState, 0, 0.0f);
    else
        overrideClip(*m_propAnimator, propOverride_, "animationcontroller/PropAC", kPropState, std::move(clip));
}

// Ends one run of the clip. With "10" body and prop states are rewound together and the clock
// starts again at 0, so a 2 s clip ends again about 2 s later. The playing flag falls at the first
// end either way.
void Role::OnPlayered(const std::string& param) {
    if (param == "10") {
        if (m_animator) m_animator->Play(kRestState, 0, 0.0f);
        if (m_propAnimator) m_propAnimator->Play(kPropState, 0, 0.0f);
        clipTime_ = 0;
    }
    m_palying = false;
}

void Role::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // Time counts only while the animator is active and enabled, so hiding the model holds the
    // clock.
    if (clipTime_ >= 0 && clip_ && m_animator && m_animator->isActiveAndEnabled()) {
        clipTime_ += dt;
        // The end falls on the first frame at or past the length: a 1 s clip with 0.4 s frames
        // runs 0.4, 0.8, 1.2 and ends on the third.
        if (clipTime_ >= clip_->length()) {
            // Cleared before the call, because OnPlayered sets it back to 0 for a looping clip.
            // The other order would stop the loop after one round.
            clipTime_ = -1;
            OnPlayered(m_isLoop);
        }
    }
    if (!m_modelName.empty() && m_animator && m_animator->hasLostController()) {
        // The controller is put back before Play, which compares the controller's first clip with
        // the new one.
        m_animator->setRuntimeAnimatorController(
            engine::Resources::Load<engine::RuntimeAnimatorController>("animationcontroller/LocalManAC"));
        Play(engine::Resources::Load<engine::AnimationClip>("anim/Apose"), "20");
        RemoveProp();
        if (auto rig = Singleton<CameraController>::Instance()) rig->InitCameraTra();
    }
}

void Role::stopPlay() {
    if (m_roleAudio) m_roleAudio->Stop();
    if (m_animator) m_animator->setEnabled(false);
    clipTime_ = -1;
    EndBlink();
}

void Role::PlayAudio(engine::Ref<engine::AudioClip> clip) {
    if (!m_roleAudio) return;
    m_roleAudio->setClip(std::move(clip));
    m_roleAudio->loop = false;
    m_roleAudio->Play();
}

bool Role::AudioPlaying() const { return m_roleAudio && m_roleAudio->isPlaying(); }

float Role::AnimationTime() const {
    auto controller = m_animator ? m_animator->runtimeAnimatorController() : engine::Ref<engine::RuntimeAnimatorController>{};
    if (!controller) return 0;
    auto clips = controller->animationClips();
    return clips.empty() || !clips.front() ? 0.0f : clips.front()->length();
}

// ---- expressions ----

void Role::playLayer1(const std::string& morph) {
    // getMorph2 gives the state name on layer 1, apart from the body clip on layer 0. Without a
    // name the layer stays as it is.
    auto manager = Singleton<TavioMorphManager>::Instance();
    const std::string state = manager ? manager->getMorph2(morph) : std::string();
    if (!state.empty() && m_animator) m_animator->Play(state, 1, 0.0f);
}

// Shows an expression the way the model supports it; versions other than 1 and 2 show nothing. For
// version 1, `type` 1 first clears the morphs shown before, while another value, such as the 2
// from Blink and Speaking, plays on top of them.
void Role::playMorph(const std::string& morph, float type) {
    if (m_physicalVersion == 2) {
        playLayer1(morph);
        return;
    }
    if (m_physicalVersion != 1) return;
    auto manager = Singleton<TavioMorphManager>::Instance();
    if (!manager || !manager->getMorph(morph)) {
        engine::Log::info("没有" + morph + "该动作的数据");
        return;
    }
    if (!m_model) {
        if (m_modelName.empty()) return;
        // The model is found again by the first actor of the storyboard.
        auto director = Singleton<PlotDirector>::Instance();
        const Plot* plot = director && director->m_curPlot ? &*director->m_curPlot : nullptr;
        if (!plot || plot->m_plotFrameList.empty() || plot->m_plotFrameList[0].m_roles.empty()) return;
        m_modelName = RoleInfo::text(plot->m_plotFrameList[0].m_roles[0].m_model);
        // Instantiated objects carry this suffix, so the model "m1001" is looked up as
        // "m1001(Clone)".
        m_model = engine::GameObject::Find(m_modelName + "(Clone)");
        if (!m_model) {
            engine::Log::error("m_model还为空" + m_modelName);
            return;
        }
    }
    auto player = m_model->GetComponent<TavioMorphPlayer>();
    if (!player) {
        player = m_model->AddComponent<TavioMorphPlayer>();
        player->Setup();
    }
    if (type == 1) player->resetAll();
    player->PlayMorph(morph);
}

bool Role::PlayMorphing() const {
    auto player = m_model ? m_model->GetComponent<TavioMorphPlayer>() : engine::Ref<TavioMorphPlayer>{};
    return player && player->isAnimating();
}

// Version 1 blinks on a timer, first after 0.5 s and then every 4 s; the IsInvoking check keeps
// repeated calls from stacking timers. Version 2 enters the normal state on layer 1.
void Role::StartBlink() {
    if (m_physicalVersion == 2) {
        playLayer1(kNormal);
    } else if (m_physicalVersion == 1 && !IsInvoking("Blink")) {
        InvokeRepeating("Blink", 0.5f, 4.0f);
    }
}

void Role::EndBlink() {
    if (m_physicalVersion == 2)
        playLayer1("无表情");
    else if (m_physicalVersion == 1 && IsInvoking("Blink"))
        CancelInvoke("Blink");
}

void Role::Blink() {
    playMorph(kNormal, 1);
    // A draw below 85 picks the first blink, so it comes up far more often: 84 gives the first, 85
    // the second.
    const int draw = engine::Random::Range(1, 101);
    playMorph(draw < 85 ? "眨眼1" : "眨眼2", 2);
}

void Role::StartSpeaking() {
    if (speaking) return;
    // An actor with a set expression does not move its mouth.
    if (const auto* morph = firstMorph(expressionShot(false)); morph && morph->has_value() && !(*morph)->empty() &&
                                                              **morph != kNormal)
        return;
    speaking = true;
    // Only version 1 runs a mouth timer, at once and then every 0.8 s. The flag is set for other
    // versions too.
    if (m_physicalVersion == 1 && !IsInvoking("Speaking")) InvokeRepeating("Speaking", 0.0f, 0.8f);
}

void Role::Speaking() { playMorph("张嘴" + std::to_string(engine::Random::Range(1, 5)), 2); }

void Role::EndSpeaking() {
    // Without this check, an actor whose set expression kept StartSpeaking from going through
    // would be put back to normal on layer 1.
    if (!speaking) return;
    if (m_physicalVersion == 2)
        playLayer1(kNormal);
    else if (m_physicalVersion == 1 && IsInvoking("Speaking"))
        CancelInvoke("Speaking");
    speaking = false;
}

// ---- props ----

void Role::AddProp(engine::Ref<engine::GameObject> prop, int propParent, engine::Vector3 propV3,
                   engine::Vector3 propQuaternion, float, int propType) {
    if (!prop) return;
    if (auto director = Singleton<PlotDirector>::Instance(); director && director->actionInfo) {
        // Keeps the info text up to its first "道" and writes a new prop line after it, so the
        // earlier prop line is replaced. The name is cut at the bracket: "cup(Clone)" gives "cup".
        const std::string text = director->actionInfo->text();
        const std::string name = prop->name().substr(0, prop->name().find('('));
        director->actionInfo->setText(text.substr(0, text.find("道")) + "道具名称：" + name + "\n");
    }
    if (propType == 2) {
        if (Prop) Prop->SetActive(false);
        prop->SetActive(true);
        Prop = prop;
        if (!m_propMount && m_model) {
            m_propMount = engine::GameObject::Create("propAnimMount");
            m_propMount->transform().SetParent(&m_model->transform(), false);
            m_propMount->transform().setLocalPosition({});
            const float x = m_model->transform().localScale().x;
            // The mount cancels the model's scale so that the prop keeps its own size: a model at
            // 0.5 gets a mount at 2. The x scale serves for all three axes, and 0 falls back to 1
            // to avoid the division.
            const float s = x != 0 ? 1.0f / x : 1.0f;
            m_propMount->transform().setLocalScale({s, s, s});
        }
        if (m_propMount) prop->transform().SetParent(&m_propMount->transform(), false);
        if (auto director = Singleton<PlotDirector>::Instance()) director->ResetAnim();
        return;
    }
    if (propType != 1) return;
    // The old prop goes before the bone is looked up, so a model without that bone ends up with no
    // prop and a warning.
    RemoveProp();
    const auto bone = engine::humanBoneFromNumber(propParent);
    auto boneT = bone && m_animator ? m_animator->GetBoneTransform(*bone) : engine::Ref<engine::Transform>{};
    if (!boneT) {
        if (auto* editor = StoryboardEditorPort::current().editor()) editor->display_Warning("当前模型不支持该道具");
        return;
    }
    prop->SetActive(true);
    Prop = prop;
    auto mount = boneT->Find("mount");
    prop->transform().SetParent(mount ? mount.tryGet() : boneT.tryGet(), false);
    prop->transform().setLocalPosition(propV3);
    prop->transform().setLocalRotation(engine::Quaternion::Euler(propQuaternion));
}

void Role::RemoveProp() {
    if (Prop) Prop->SetActive(false);
    Prop = {};
    // This animator belongs to the old prop; dropping it makes PlayProp fetch one from the next
    // prop.
    if (m_propAnimator) engine::Destroy(m_propAnimator);
    m_propAnimator = {};
}

// ---- worn items ----

void Role::addItem(const std::string& item, const std::string& bdName, engine::Ref<engine::Transform> tItem) {
    // The first registration of an item wins. Both maps are filled together, and Clear reads from
    // the second what to unload.
    if (m_items.count(item) || m_item2bdname.count(item)) return;
    m_items[item] = std::move(tItem);
    m_item2bdname[item] = bdName;
}

void Role::setItem(const std::string& node, const std::string& item, const std::string& itemNode) {
    auto it = m_items.find(item);
    if (!m_model || it == m_items.end() || !it->second) return;
    auto nodeT = findChildTrans(m_model->transform(), node);
    auto attach = findChildTrans(*it->second, itemNode);
    if (!nodeT || !attach) return;
    it->second->SetParent(nodeT.tryGet(), true);
    it->second->setLocalPosition(attach->localPosition());
    it->second->setLocalRotation(attach->localRotation());
}

// Depth-first search that returns the first match in child order. The root is tested even when
// inactive, but an inactive child is skipped with everything below it, so nodes under hidden parts
// are not found.
engine::Ref<engine::Transform> Role::findChildTrans(engine::Transform& root, const std::string& n) {
    if (root.gameObject().name() == n) return engine::Ref<engine::Transform>(&root);
    for (int i = 0; i < root.childCount(); ++i) {
        auto& child = root.GetChild(i);
        if (!child.gameObject().activeSelf()) continue;
        if (auto found = findChildTrans(child, n)) return found;
    }
    return {};
}

// Unloads once per registered item before the maps holding the names are emptied. The model is
// only hidden.
void Role::Clear() {
    auto pool = Singleton<PoolManger>::Instance();
    for (const auto& [item, bd] : m_item2bdname)
        if (pool) pool->unloadBd(bd);
    m_items.clear();
    m_item2bdname.clear();
    Active(false);
}

void Role::resetPhysics() {
    if (m_physicalVersion != 1 || !m_model) return;
    if (auto model = m_model->GetComponent<engine::MmdModel>()) mmd::ResetPhysics(*model);
}

}  // namespace avm
