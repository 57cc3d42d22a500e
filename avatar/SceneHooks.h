#pragma once
// What the avatar component reads of the scene controllers above it. The avatar editor's director, the showcase
// scene and the showroom implement these interfaces on their controller component and register it while they
// live; the avatar layer reaches them only through here, so it builds and is tested without them.
//
//   class SceneCMainGame : public engine::Behaviour, public avm::ShowcaseHooks { ... };
//   void SceneCMainGame::Awake() { avm::SceneHooks::current().setShowcase(engine::Ref<engine::Component>(*this)); }
//
// A registered controller that is destroyed (with its scene) reads as absent.
#include <map>
#include <string>

#include "engine/base/Vector2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationClip;
class Engine;
class Transform;
}  // namespace engine

namespace avm {

// Clip cache by clip name ("boy_"/"girl_" + action id); entries are added or replaced, never removed.
using AnimationClipMap = std::map<std::string, engine::Ref<engine::AnimationClip>>;

// The avatar editor's director.
class AvatarEditorHooks {
public:
    virtual ~AvatarEditorHooks() = default;
    virtual AnimationClipMap& AllAnimationClip() = 0;
    // Places the knob of the painting-style switch: right for the painted look, left for the standard one.
    virtual void SetStyleKnob(bool painted) = 0;
};

// The showcase scene's controller.
class ShowcaseHooks {
public:
    virtual ~ShowcaseHooks() = default;
    virtual AnimationClipMap& AllAnimationClip() = 0;
    virtual engine::Ref<engine::Transform> mainCamera() = 0;
    virtual void PlayClickEffeect(engine::Vector2 effeectTra) = 0;
};

// The showroom's controller.
class ShowroomHooks {
public:
    virtual ~ShowroomHooks() = default;
    virtual void PlayClickEffeect(engine::Vector2 effeectTra) = 0;
};

// The registered controllers of the running engine.
class SceneHooks {
public:
    explicit SceneHooks(engine::Engine&) {}
    static SceneHooks& current();

    void setEditor(engine::Ref<engine::Component> controller) { editor_ = std::move(controller); }
    void setShowcase(engine::Ref<engine::Component> controller) { showcase_ = std::move(controller); }
    void setShowroom(engine::Ref<engine::Component> controller) { showroom_ = std::move(controller); }

    // Null when none is registered or it is gone.
    AvatarEditorHooks* editor() const { return dynamic_cast<AvatarEditorHooks*>(editor_.tryGet()); }
    ShowcaseHooks* showcase() const { return dynamic_cast<ShowcaseHooks*>(showcase_.tryGet()); }
    ShowroomHooks* showroom() const { return dynamic_cast<ShowroomHooks*>(showroom_.tryGet()); }

private:
    engine::Ref<engine::Component> editor_;
    engine::Ref<engine::Component> showcase_;
    engine::Ref<engine::Component> showroom_;
};

}  // namespace avm
