// Expressions on the head mesh: eighteen built-in tweens of one blend shape each (with the eye shapes and, for
// two of them, the blush), user-set expressions that replace them, and the expression editor's sliders.
#include <array>

#include "avatar/AvatarModel.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/TweenManager.h"

namespace avm {

namespace {

// Shows one facial expression at a time by writing blend shape weights on the head mesh and a
// blush switch on its material. ChangeRoleEmoji first resets everything through ClearRoleEmoji,
// then applies either the list stored for that id in the description or the built-in row of the
// table. Weights pass through setHeadShape directly or frame by frame from tweens. The eye shapes
// move only once Blink has taken its snapshot in BlinkEyesBlends. The slider overloads write to
// the head without storing anything.
struct BuiltInEmoji {
    int male;     // weight for gender "10"
    int female;   // weight for gender "20"
    bool eyesClose;
};
// Index = id - 1; the blend shape is id + 43.
constexpr std::array<BuiltInEmoji, 18> kEmojis{{
    {50, 100, false}, {100, 100, false}, {65, 50, false}, {50, 70, false}, {60, 60, false}, {70, 100, false},
    {50, 70, true},   {100, 44, false},  {100, 55, false}, {70, 100, false}, {50, 100, false}, {80, 90, true},
    {60, 80, true},   {85, 85, true},    {80, 80, false}, {90, 90, false}, {100, 100, false}, {80, 85, true},
}};
// An entry with this index stands for the blush on the head material, not for a blend shape, so it
// must be tested before the index reaches the mesh.
constexpr int kBlushIndex = -1;

bool blushes(int id) { return id == 10 || id == 11; }

}  // namespace

// A stored list wins over the built-in expression of the same id and may use ids outside 1 to 18.
// An unknown id just leaves the face cleared.
void AvatarModel::ChangeRoleEmoji(int emojiIndex) {
    ClearRoleEmoji();
    if (roleAvatarData) {
        if (auto it = roleAvatarData->setEmojis.find(emojiIndex); it != roleAvatarData->setEmojis.end()) {
            ChangeRoleSetEmoji(it->second);
            // Any blush entry in the list overrides the built-in blush, even one that leaves it
            // off: id 10 with an entry {-1, 0} shows no blush, while id 10 without such an entry
            // does.
            bool setsBlush = false;
            for (const auto& entry : it->second) setsBlush = setsBlush || entry.blendShapeIndex == kBlushIndex;
            if (blushes(emojiIndex) && !setsBlush) setBlush(true);
            return;
        }
    }
    if (emojiIndex < 1 || emojiIndex > 18) return;
    // For id 7 this is row 6, {50, 70, true}: shape 50 rises to 50 for male or 70 for female, and
    // the eye shapes go to zero.
    const BuiltInEmoji& e = kEmojis[static_cast<size_t>(emojiIndex - 1)];
    if (roleGender == kMale || roleGender == kFemale) {
        const int weight = roleGender == kMale ? e.male : e.female;
        // The handle is kept so that ClearRoleEmoji can halt this tween.
        emojiTween_ = tweenHeadShape(emojiIndex + 43, 0, weight, 0.5f, engine::Ease::OutQuad);
    }
    tweenEyeShapes(e.eyesClose, 0.5f, engine::Ease::InSine);
    if (blushes(emojiIndex)) setBlush(true);
}

void AvatarModel::ClearRoleEmoji() {
    // Must come before the zeroing, or the running tween would write its weight again on its next
    // step.
    if (emojiTween_) emojiTween_.Pause();
    // 44 to 61 are the shapes of the built-in ids 1 to 18 (id + 43).
    for (int i = 44; i <= 61; ++i) setHeadShape(i, 0);
    for (int i = 77; i <= 94; ++i) setHeadShape(i, 0);
    // User-set expressions may write any shape, so the stored face shape is applied again after
    // the reset; otherwise the character would lose part of its own face.
    if (roleAvatarData && roleAvatarData->body) {
        for (const std::string& name : roleAvatarData->body->moduleBlendShapes) {
            auto it = roleAvatarData->avatarModuleBlendShapes.find(name);
            if (it == roleAvatarData->avatarModuleBlendShapes.end()) continue;
            const ModuleBlendShape& shape = it->second;
            if (shape.interval != 0) {
                ChangeBlendShape(name, shape.blendShapeSliderValue, shape.interval);
            } else {
                ChangeBlendShape(name, shape.blendShapeSliderValue);
            }
        }
    }
    setBlush(false);
}

void AvatarModel::ChangeRoleSetEmoji(const std::vector<ModuleBlendShape>& emojiBlendShapes) {
    for (const ModuleBlendShape& entry : emojiBlendShapes) {
        if (entry.blendShapeIndex == kBlushIndex) {
            // Only the exact value 1 turns the blush on; with any other value it stays as
            // ClearRoleEmoji left it.
            if (entry.blendShapeSliderValue == 1) setBlush(true);
        } else if (entry.interval != 0) {
            ChangeRoleSetEmoji(entry.blendShapeIndex, entry.blendShapeSliderValue, entry.interval);
        } else {
            setHeadShape(entry.blendShapeIndex, entry.blendShapeSliderValue);
        }
    }
}

void AvatarModel::ChangeRoleSetEmoji(int blendShapeIndex, float value) {
    if (blendShapeIndex == kBlushIndex) {
        // The slider value goes to the shader unchanged, so values between 0 and 1 are possible
        // here, unlike with setBlush.
        if (auto m = headMaterial()) m->SetFloat("_UseShyRouge", value);
        return;
    }
    setHeadShape(blendShapeIndex, value);
}

// One signed value drives two opposite shapes: 30 gives the first shape 30 and its partner 0,
// while -30 gives the first 0 and the partner 30. The other side is always reset, so the two never
// add up.
void AvatarModel::ChangeRoleSetEmoji(int blendShapeIndex, float value, int interval) {
    if (value >= 0) {
        setHeadShape(blendShapeIndex, value);
        setHeadShape(offsetIndex(blendShapeIndex, interval), 0);
    } else {
        setHeadShape(blendShapeIndex, 0);
        setHeadShape(offsetIndex(blendShapeIndex, interval), -value);
    }
}

// Replaces the whole list stored for the id; the face changes only at the next ChangeRoleEmoji
// with that id.
void AvatarModel::AddRoleSetEmoji(int emojiId, std::vector<ModuleBlendShape> setEmojiModuleBlendShape) {
    if (!roleAvatarData) return;
    roleAvatarData->setEmojis[emojiId] = std::move(setEmojiModuleBlendShape);
}

void AvatarModel::setHeadShape(int index, float weight) {
    if (headSkinnedMeshRenderer) headSkinnedMeshRenderer->SetBlendShapeWeight(index, weight);
}

float AvatarModel::headShape(int index) const {
    return headSkinnedMeshRenderer ? headSkinnedMeshRenderer->GetBlendShapeWeight(index) : 0.0f;
}

engine::TweenHandle AvatarModel::tweenHeadShape(int index, int from, int to, float duration, engine::Ease ease) {
    auto& tweens = engine::Engine::current().service<engine::TweenManager>();
    return tweens.ToInt([this, index](int w) { setHeadShape(index, static_cast<float>(w)); }, from, to, duration)
        .SetEase(ease)
        .SetOwner(*this);
}

// The tweens run between the snapshot weight and zero, not from the current weight: a shape stored
// at 40 goes 40 to 0 when closing and 0 to 40 when opening. Without a snapshot nothing moves.
void AvatarModel::tweenEyeShapes(bool closing, float duration, engine::Ease ease) {
    if (!BlinkEyesBlends) return;
    auto& tweens = engine::Engine::current().service<engine::TweenManager>();
    for (const ModuleBlendShape& shape : *BlinkEyesBlends) {
        const int index = shape.blendShapeIndex;
        const float weight = shape.blendShapeSliderValue;
        tweens.To([this, index](float w) { setHeadShape(index, w); }, closing ? weight : 0.0f,
                  closing ? 0.0f : weight, duration)
            .SetEase(ease)
            .SetOwner(*this);
    }
}

void AvatarModel::setBlush(bool on) {
    if (auto m = headMaterial()) m->SetFloat("_UseShyRouge", on ? 1.0f : 0.0f);
}

}  // namespace avm
