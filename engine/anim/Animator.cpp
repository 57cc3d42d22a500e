/*
 * Keeps a state and a normalised time for each controller layer, advances the times, and writes
 * the resulting bone rotations to the transforms. A step moves the clocks first, then applyPose
 * asks the controller for each layer's clip and samples its curves. The bones found by name and
 * their rest rotations are kept between steps, so that bones dropped by a clip change can be put
 * back. That cache is separate from the humanoid bone map, which posing does not use.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FieldJson.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorRunner.h"
#include "engine/core/Engine.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Searches a child's whole subtree before its next sibling. The starting transform itself is not
// tested, and null means no descendant has the name.
Transform* findChildDepthFirst(Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform& c = t.GetChild(i);
        if (c.gameObject().name() == name) return &c;
        if (auto* found = findChildDepthFirst(c, name)) return found;
    }
    return nullptr;
}

}  // namespace

void Animator::setRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
    controller_ = std::move(controller);
    // Remembers that a controller was assigned, so hasLostController can tell a destroyed asset
    // from one never set.
    hadController_ = static_cast<bool>(controller_);
    restart();
}

// Rebuilds the layer list from the controller's defaults; without a live controller it ends up
// empty. The restart is counted either way. Posed bones are left alone here: the next applyPose
// works out which of them to put back.
void Animator::restart() {
    layers_.clear();
    if (auto* controller = controller_.tryGet())
        for (const auto& layer : controller->layers()) layers_.push_back({layer.defaultState, 0.0f});
    ++restarts_;
}

void Animator::Awake() { gameObject().engine().service<AnimatorRunner>(); }

void Animator::OnEnable() {
    // Nothing to restart before a controller was ever set (the object's first activation).
    if (controller_) restart();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    auto* controller = controller_.tryGet();
    if (!controller || !controller->hasState(layer, state) || layer >= static_cast<int>(layers_.size())) {
        Log::warning("Animator.Play: state \"" + state + "\" not found on layer " + std::to_string(layer) + " of \"" +
                     gameObject().name() + "\"");
        return;
    }
    // Only the layer's state and time change here; the bones follow at the next step, even at
    // speed 0.
    layers_[layer] = {state, normalizedTime};
}

std::string Animator::currentState(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].state : std::string();
}

float Animator::normalizedTime(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer].normalizedTime : 0.0f;
}

Ref<AnimationClip> Animator::currentClip(int layer) const {
    auto* controller = controller_.tryGet();
    if (!controller || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    return controller->clipOf(layer, layers_[layer].state);
}

void Animator::step(float dt) {
    if (!controller_) return;
    // Speed 0 skips the clocks but not applyPose, so a Play on a frozen animator still shows its
    // pose.
    for (int l = 0; l < static_cast<int>(layers_.size()) && speed_ != 0.0f; ++l) {
        auto* clip = currentClip(l).tryGet();
        // A layer without a clip, or with one of no length, keeps its time; this also avoids
        // dividing by zero below.
        if (!clip || clip->length() <= 0.0f) continue;
        float& t = layers_[l].normalizedTime;
        // Time is in clip lengths: 0.5 s at speed 1 in a 2 s clip adds 0.25. A looping clip counts
        // on past 1, and applyPose takes the fraction.
        t += dt * speed_ / clip->length();
        // A clip that does not loop holds its last pose.
        if (!clip->isLooping() && t > 1.0f) t = 1.0f;
    }
    applyPose();
}

Animator::PosedBone& Animator::posedBone(const std::string& name) {
    // A name that is not found still gets an entry, with no bone, so the tree is not searched
    // again on each step. The rest rotation is taken here, before the caller's first write to the
    // bone.
    auto [it, added] = posed_.try_emplace(name);
    if (added)
        if (auto* t = findChildDepthFirst(transform(), name)) it->second = {Ref<Transform>(*t), t->localRotation(), false};
    return it->second;
}

void Animator::applyPose() {
    // A different layer count or a different clip on a layer counts as a change. The pointers kept
    // from the last step are only compared, and each is replaced before it is used below.
    bool changed = posedClips_.size() != layers_.size();
    bool curves = false;
    posedClips_.resize(layers_.size());
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const AnimationClip* clip = currentClip(static_cast<int>(l)).tryGet();
        changed = changed || posedClips_[l] != clip;
        posedClips_[l] = clip;
        curves = curves || (clip && !clip->curves().empty());
    }
    // Nothing to move and nothing to put back.
    if (!curves && posed_.empty()) return;
    // Bones looked for in vain may have arrived since (a garment put on, a model loaded).
    if (changed) std::erase_if(posed_, [](const auto& entry) { return !entry.second.bone; });
    for (auto& [name, p] : posed_) p.moved = false;
    for (std::size_t l = 0; l < posedClips_.size(); ++l) {
        const AnimationClip* clip = posedClips_[l];
        if (!clip || clip->curves().empty()) continue;
        const float t = layers_[l].normalizedTime;
        // For a 4 s clip at time 2.25, looping gives the fraction 0.25, so 1 s; otherwise the time
        // is clamped to 1, so 4 s. A looping time of -0.25, from a negative speed, gives 0.75, so
        // 3 s.
        const float seconds = clip->length() * (clip->isLooping() ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f));
        for (const auto& curve : clip->curves()) {
            PosedBone& p = posedBone(curve.bone);
            if (auto* bone = p.bone.tryGet()) {
                // Layers are not blended: a later layer simply overwrites the rotation.
                bone->setLocalRotation(curve.sample(seconds));
                p.moved = true;
            }
        }
    }
    for (auto it = posed_.begin(); it != posed_.end();) {
        auto* bone = it->second.bone.tryGet();
        // Entries without a bone stay, as the record of a failed search, until a clip changes.
        if (bone && !it->second.moved) {
            bone->setLocalRotation(it->second.rest);
            it = posed_.erase(it);  // at rest again: a later clip captures it afresh
        } else {
            ++it;
        }
    }
}

Ref<Transform> Animator::GetBoneTransform(HumanBodyBones bone) const {
    int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? bones_[i] : Ref<Transform>{};
}

void Animator::setBoneTransform(HumanBodyBones bone, Ref<Transform> transform) {
    int i = static_cast<int>(bone);
    if (i >= 0 && i < kHumanBoneCount) bones_[i] = std::move(transform);
}

// One mapped bone that still exists is enough.
bool Animator::isHuman() const {
    for (const auto& bone : bones_)
        if (bone) return true;
    return false;
}

// The copy goes on from the same states and times. The bone map is remapped from the source's
// transforms to the copy's. The posed bones are not copied, as they point into the source's tree;
// the copy finds its own by name.
void Animator::cloneInto(Component& target, const CloneRemap& remap) const {
    auto& copy = static_cast<Animator&>(target);
    copy.controller_ = controller_;
    copy.hadController_ = hadController_;
    copy.cullingMode_ = cullingMode_;
    copy.applyRootMotion_ = applyRootMotion_;
    copy.speed_ = speed_;
    copy.layers_ = layers_;
    for (int i = 0; i < kHumanBoneCount; ++i) copy.bones_[i] = remap(bones_[i]);
}

// A field that is absent keeps the animator's present value. An unknown bone name throws.
void Animator::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    if (auto it = fields.find("controller"); it != fields.end()) {
        controller_ = fields::asset<AnimatorController>(*it, [](const auto& j) { return AnimatorController::fromJson(j); });
        hadController_ = static_cast<bool>(controller_);
        // Sets the layers to their defaults as restart() does, but without counting a restart.
        layers_.clear();
        if (auto* c = controller_.tryGet())
            for (const auto& layer : c->layers()) layers_.push_back({layer.defaultState, 0.0f});
    }
    cullingMode_ = static_cast<AnimatorCullingMode>(fields.value("cullingMode", static_cast<int>(cullingMode_)));
    applyRootMotion_ = fields.value("applyRootMotion", applyRootMotion_);
    speed_ = fields.value("speed", speed_);
    if (auto it = fields.find("bones"); it != fields.end())
        for (auto& [name, path] : it->items()) {
            auto bone = humanBoneFromName(name);
            if (!bone) throw NodeTreeError("unknown humanoid bone \"" + name + "\"");
            setBoneTransform(*bone, Ref<Transform>(context.resolve(path.get<std::string>())->transform()));
        }
}

void Animator::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    // Only an AnimatorController is written; another kind, such as an override controller, leaves
    // the field out.
    if (auto* c = dynamic_cast<const AnimatorController*>(controller_.tryGet())) fields["controller"] = c->toJson();
    fields["cullingMode"] = static_cast<int>(cullingMode_);
    // Root motion and speed are written only when they differ from the defaults, false and 1.
    if (applyRootMotion_) fields["applyRootMotion"] = true;
    if (speed_ != 1.0f) fields["speed"] = fields::number(speed_);
    auto bones = nlohmann::ordered_json::object();
    // Bones that are unset or whose transform is gone are skipped.
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (auto* t = bones_[i].tryGet()) bones[std::string(humanBoneName(static_cast<HumanBodyBones>(i)))] = context.pathOf(t->gameObject());
    if (!bones.empty()) fields["bones"] = bones;
}

}  // namespace engine
