#include "storyboard/Role.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/PlotDirector.h"

namespace avm {

namespace {
constexpr const char* kRestState = "Apose";

std::string baseControllerPath(int physicalVersion) {
    if (physicalVersion == 1) return "animationcontroller/LocalManAC";
    if (physicalVersion == 2) return "animationcontroller/LocalManAC2";
    return {};
}
}  // namespace

void Role::Awake() {
    expose("OnPlay", [this](const std::string& p) { OnPlay(p); });
    expose("OnPlayered", [this](const std::string& p) { OnPlayered(p); });
}

void Role::Init(engine::Ref<engine::GameObject> model, const std::string& name, const std::string& modelName,
                const std::string& bdname, engine::Vector3 point, int physicalVersion) {
    m_model = std::move(model);
    m_name = name;
    m_modelName = modelName;
    m_bdName = bdname;
    oldPoint = point;
    if (m_model) m_animator = m_model->GetComponent<engine::Animator>();
    m_palying = false;
    speaking = false;
    m_physicalVersion = physicalVersion;
}

void Role::Active(bool show) {
    if (m_model) m_model->SetActive(show);
}

void Role::Play(engine::Ref<engine::AnimationClip> clip, const std::string& isLoop) {
    m_isLoop = isLoop;
    if (!m_animator || !m_model || !m_model->activeInHierarchy()) return;
    m_animator->setEnabled(true);
    m_model->transform().setLocalPosition(oldPoint);
    if (auto director = Singleton<PlotDirector>::Instance(); director && director->center)
        m_model->transform().LookAt(director->center->transform());
    m_palying = true;
    auto controller = m_animator->runtimeAnimatorController();
    auto clips = controller ? controller->animationClips() : std::vector<engine::Ref<engine::AnimationClip>>{};
    if (!clips.empty() && clips.front() == clip) {
        m_animator->Play(kRestState, 0, 0.0f);
    } else if (clip) {
        // Rebuild the override of the rest state with this clip, the object switched off meanwhile.
        const bool wasActive = m_model->activeSelf();
        m_model->SetActive(false);
        auto base = engine::Resources::Load<engine::RuntimeAnimatorController>(baseControllerPath(m_physicalVersion));
        auto replaced = override_;
        m_animator->setRuntimeAnimatorController(base);
        if (base) {
            override_ = gameObject().engine().assets().add(std::make_unique<engine::AnimatorOverrideController>(base));
            override_->set(kRestState, clip);
            m_animator->setRuntimeAnimatorController(override_);
        }
        if (replaced) engine::DestroyImmediate(*replaced);
        if (wasActive) m_model->SetActive(true);
    }
    clip_ = clip;
    clipTime_ = clip ? 0.0f : -1.0f;
}

void Role::OnPlayered(const std::string& param) {
    if (param == "10") {
        if (m_animator) m_animator->Play(kRestState, 0, 0.0f);
        clipTime_ = 0;
    }
    m_palying = false;
}

void Role::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    if (clipTime_ >= 0 && clip_ && m_animator && m_animator->isActiveAndEnabled()) {
        clipTime_ += dt;
        if (clipTime_ >= clip_->length()) {
            clipTime_ = -1;
            OnPlayered(m_isLoop);
        }
    }
    if (audioTime_ >= 0 && audio_) {
        audioTime_ += dt;
        if (audioTime_ >= audio_->length()) audioTime_ = -1;
    }
}

void Role::stopPlay() {
    audioTime_ = -1;
    if (m_animator) m_animator->setEnabled(false);
    clipTime_ = -1;
}

void Role::PlayAudio(engine::Ref<engine::AudioClip> clip) {
    audio_ = std::move(clip);
    audioTime_ = audio_ ? 0.0f : -1.0f;
}

bool Role::AudioPlaying() const { return audioTime_ >= 0 && audio_; }

float Role::AnimationTime() const {
    auto controller = m_animator ? m_animator->runtimeAnimatorController() : engine::Ref<engine::RuntimeAnimatorController>{};
    if (!controller) return 0;
    auto clips = controller->animationClips();
    return clips.empty() || !clips.front() ? 0.0f : clips.front()->length();
}

void Role::StartSpeaking() { speaking = true; }
void Role::EndSpeaking() { speaking = false; }

void Role::addItem(const std::string& item, const std::string& bdName, engine::Ref<engine::Transform> tItem) {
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

engine::Ref<engine::Transform> Role::findChildTrans(engine::Transform& root, const std::string& n) {
    if (root.gameObject().name() == n) return engine::Ref<engine::Transform>(&root);
    for (int i = 0; i < root.childCount(); ++i) {
        auto& child = root.GetChild(i);
        if (!child.gameObject().activeSelf()) continue;
        if (auto found = findChildTrans(child, n)) return found;
    }
    return {};
}

void Role::Clear() {
    auto pool = Singleton<PoolManger>::Instance();
    for (const auto& [item, bd] : m_item2bdname)
        if (pool) pool->unloadBd(bd);
    m_items.clear();
    m_item2bdname.clear();
    Active(false);
}

}  // namespace avm
