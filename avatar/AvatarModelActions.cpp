// Actions and the idle resets: a clip replaces the idle motion of every animator of the character.
#include <memory>

#include "avatar/AvatarAnimators.h"
#include "avatar/AvatarModel.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/time/Random.h"

namespace avm {

namespace {

// One serial for the whole character: every action and every reset applies to all animators at once.
constexpr const char* kActionChannel = "action";
constexpr const char* kIdleState = "Idel";


// An absent cache and an unknown name both give an empty reference. The lookup uses find, so a
// miss leaves no empty entry behind.
engine::Ref<engine::AnimationClip> cached(AnimationClipMap* cache, const std::string& name) {
    if (!cache) return {};
    auto it = cache->find(name);
    return it == cache->end() ? engine::Ref<engine::AnimationClip>{} : it->second;
}

// Asked anew at each use instead of being kept, since the pointer is good only while the editor
// scene is there.
AnimationClipMap* editorCache() {
    AvatarEditorHooks* editor = SceneHooks::current().editor();
    return editor ? &editor->AllAnimationClip() : nullptr;
}

AnimationClipMap* showcaseCache() {
    ShowcaseHooks* showcase = SceneHooks::current().showcase();
    return showcase ? &showcase->AllAnimationClip() : nullptr;
}

}  // namespace

// The result is both the cache key and the name asked of the pool, so one id keeps separate clips
// per gender: "7" becomes "boy_7" or "girl_7".
std::string AvatarModel::actionClipName(const std::string& actionId) const {
    if (roleGender == kMale) return "boy_" + actionId;
    if (roleGender == kFemale) return "girl_" + actionId;
    return actionId;
}

// An empty clip is allowed and brings back the controller's own idle; ResetSceneCAction relies on
// this.
void AvatarModel::swapIdleAll(const engine::Ref<engine::AnimationClip>& clip) {
    for (auto& animator : AllAnimators)
        if (animator) playIdle(*animator, clip);
}

// With onParent set and no parent present, the position is dropped but the rotation still applies.
void AvatarModel::placeForAction(float posx, float posy, float posz, engine::Vector3 rotation, bool onParent) {
    if (!roleModel) return;
    engine::Transform& role = roleModel->transform();
    if (!onParent)
        role.setLocalPosition({posx, posy, posz});
    else if (auto* parent = role.parent())
        parent->setLocalPosition({posx, posy, posz});
    role.setLocalEulerAngles(rotation);
}

// The clip from the cache when it holds a live one; otherwise from the pool, stored in the cache on arrival.
// Only the latest action or reset is applied: a clip that arrives after a newer one is dropped.
void AvatarModel::requestAction(const std::string& clipName, const CacheOf& cacheOf, ClipArrival apply) {
    // Taken before the cache lookup, so even a cache hit outdates a slower load: if A waits with
    // serial 4 and B is applied from the cache with serial 5, A is dropped on arrival.
    const int serial = bump(kActionChannel);
    if (auto clip = cached(cacheOf ? cacheOf() : nullptr, clipName)) {
        apply(clip);
        return;
    }
    if (!resources_) {
        engine::Log::error("AvatarModel: no resource pool for the clip " + clipName);
        return;
    }
    // The load may finish after this component is destroyed; the reference then tests false and
    // the callback stops.
    engine::Ref<AvatarModel> self(this);
    resources_->LoadAnim(
        clipName,
        [self, clipName, serial, cacheOf, apply = std::move(apply)](const std::string& bundle,
                                                                    engine::Ref<engine::AnimationClip> clip) {
            if (!self) return;
            // A failed or outdated arrival gives its bundle back and never reaches the cache. The
            // bundle of an applied clip is not unloaded here, as the animators and perhaps the
            // cache now use that clip.
            if (!clip || !self->isLatest(kActionChannel, serial)) {
                if (self->resources_) self->resources_->unloadBd(bundle);
                return;
            }
            // The cache is looked up again: its scene may have gone while the clip was on its way.
            if (AnimationClipMap* cache = cacheOf ? cacheOf() : nullptr) (*cache)[clipName] = clip;
            apply(clip);
        },
        "");
}

void AvatarModel::PlayAction(const std::string& actionId, float posx, float posy, float posz, float roty,
                             float frame) {
    engine::Ref<AvatarModel> self(this);
    requestAction(actionClipName(actionId), editorCache,
                  [self, frame](engine::Ref<engine::AnimationClip> clip) {
                      if (!self) return;
                      for (auto& animator : self->AllAnimators) {
                          if (!animator) continue;
                          // An earlier call with a frozen pose left the speed at 0, so it is
                          // restored before the new clip starts.
                          animator->setSpeed(1);
                          playIdle(*animator, clip);
                          // The percentage becomes a fraction of the clip: 25 starts layer 0 at
                          // 0.25, and speed 0 then holds that pose. This must follow playIdle,
                          // which restarts the clip from its beginning.
                          if (frame >= 0) {
                              animator->Play(kIdleState, 0, frame / 100);
                              animator->setSpeed(0);
                          }
                      }
                  });
    // Placement does not wait for the clip: the character moves at once, even if the load is slow
    // or fails.
    placeForAction(posx, posy, posz, {0, roty, 0}, false);
}

void AvatarModel::PlaySceneCAction(const std::string& actionId, float posx, float posy, float posz, float rotx,
                                   float roty, float rotz, int hierarchy) {
    engine::Ref<AvatarModel> self(this);
    requestAction(actionClipName(actionId), showcaseCache,
                  [self](engine::Ref<engine::AnimationClip> clip) {
                      if (self) self->swapIdleAll(clip);
                  });
    placeForAction(posx, posy, posz, {rotx, roty, rotz}, hierarchy != 0);
}

void AvatarModel::PlaySceneCAction(const std::string& actionId, float posx, float posy, float posz, float roty,
                                   int hierarchy) {
    PlaySceneCAction(actionId, posx, posy, posz, 0, roty, 0, hierarchy);
}

void AvatarModel::PlaySceneDAction(const std::string& actionId, float posx, float posy, float posz, float roty,
                                   int hierarchy) {
    engine::Ref<AvatarModel> self(this);
    // The empty cache getter means no lookup and no storing, so each call goes to the pool.
    requestAction(actionClipName(actionId), {}, [self](engine::Ref<engine::AnimationClip> clip) {
        if (self) self->swapIdleAll(clip);
    });
    placeForAction(posx, posy, posz, {0, roty, 0}, hierarchy != 0);
}

// ---- resets ----

engine::Ref<engine::AnimationClip> AvatarModel::builtInIdle(const std::string& boyPath,
                                                            const std::string& girlPath) const {
    // Other genders have no built-in clip and get defaultAction, which may be empty; callers
    // therefore test the result.
    if (roleGender != kMale && roleGender != kFemale) return defaultAction;
    const std::string& path = roleGender == kMale ? boyPath : girlPath;
    auto clip = engine::Resources::Load<engine::AnimationClip>(path);
    if (!clip) engine::Log::error("AvatarModel: no built-in clip " + path);
    return clip;
}

// The reset's idle becomes the one newly loaded items take, and cancels any clip still on its way.
void AvatarModel::applyIdleReset(const engine::Ref<engine::AnimationClip>& clip) {
    bump(kActionChannel);
    // Callers pass only a clip that exists, since an empty one would also wipe the default.
    defaultAction = clip;
    swapIdleAll(clip);
}

// Only the body and head slots are touched; an empty slot or a part without a box collider is
// skipped.
void AvatarModel::enableTouchColliders() {
    for (const char* name : {part::Body, part::Head}) {
        auto it = RoleParts.find(name);
        if (it == RoleParts.end() || !it->second) continue;
        if (auto collider = it->second->GetComponent<engine::BoxCollider>()) collider->setEnabled(true);
    }
}

// Unlike the other resets, this one leaves defaultAction alone, so the scene's idle does not
// become the clip for items loaded later. Placement is unchanged too.
void AvatarModel::ResetSceneCAction() {
    // For another gender the swap runs without a clip: the controller's own idle plays.
    const bool ownIdle = roleGender == kMale || roleGender == kFemale;
    auto clip = ownIdle ? builtInIdle("anim/Idel_SceneC_boy", "anim/Idel_SceneC_girl")
                        : engine::Ref<engine::AnimationClip>{};
    // An empty clip means a failed load only for the two known genders. Leaving before the bump
    // keeps the current motion and lets a pending action still arrive.
    if (ownIdle && !clip) return;
    bump(kActionChannel);
    swapIdleAll(clip);
}

void AvatarModel::ResetChangeFaceAction() {
    auto clip = builtInIdle("anim/Idel_boy", "anim/Idel_girl");
    if (!clip) return;
    applyIdleReset(clip);
    // Position and rotation return to zero only once the clip was found, so a failed load leaves
    // both motion and placement as they were.
    if (!roleModel) return;
    roleModel->transform().setLocalPosition({0, 0, 0});
    roleModel->transform().setLocalEulerAngles({0, 0, 0});
}

void AvatarModel::ResetChangeClothAction() {
    auto clip = builtInIdle("anim/Idel_boy", "anim/Idel_girl");
    if (!clip) return;
    applyIdleReset(clip);
    // Only the rotation is cleared; the character keeps the position given by the last action.
    if (roleModel) roleModel->transform().setLocalEulerAngles({0, 0, 0});
}

void AvatarModel::ResetPreviewAction() {
    // One of four poses for the boy, six for the girl.
    const std::string boy = "anim/preview/preview_action_boy";
    const std::string girl = "anim/preview/preview_action_girl";
    // The upper bound of the integer range is exclusive: Range(1, 5) gives 1 to 4, so the boy's
    // last path ends in "boy4". The path left empty belongs to the gender already ruled out and is
    // never loaded.
    auto clip = roleGender == kMale     ? builtInIdle(boy + std::to_string(engine::Random::Range(1, 5)), {})
                : roleGender == kFemale ? builtInIdle({}, girl + std::to_string(engine::Random::Range(1, 7)))
                                        : defaultAction;
    if (!clip) return;
    applyIdleReset(clip);
    if (!roleModel) return;
    roleModel->transform().setLocalPosition({0, 0, 0});
    roleModel->transform().setLocalEulerAngles({0, 0, 0});
}

void AvatarModel::ResetChangeHeadSizeAction() {
    enableTouchColliders();
    if (roleModel) roleModel->transform().setLocalEulerAngles({0, 0, 0});
    // Colliders and rotation are set before this, so they take effect even when the pose clip is
    // missing. Once applied, the pose is also the default for items loaded meanwhile.
    if (auto clip = builtInIdle("anim/Apose_boy", "anim/Apose_girl")) applyIdleReset(clip);
}

void AvatarModel::ResetCloseHeadSizeAction() {
    enableTouchColliders();
    if (roleModel) roleModel->transform().setLocalEulerAngles({0, 0, 0});
    // Brings back the ordinary idle in place of the pose and zeroes the position. It returns early
    // without a clip, which is why the rotation is already cleared above.
    ResetChangeFaceAction();
}

}  // namespace avm
