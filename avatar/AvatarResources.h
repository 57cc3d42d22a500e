#pragma once
// AvatarResources: the resource pool operations the avatar component uses. Callbacks take the bundle name, to
// hand to unloadBd when the asset is released, and the asset (none when the bundle holds no asset of that name).
// Clothes requests are served one at a time in request order. A bundle that cannot be delivered answers with an
// empty bundle name and no asset (or, from a source that cannot tell, not at all).
#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AnimationClip;
class GameObject;
class Texture;
}  // namespace engine

namespace avm {

class AvatarResources {
public:
    virtual ~AvatarResources() = default;
    // Bundle "clothes_{path}.r", asset `name`: a new copy of it in the scene.
    virtual void LoadClothes(const std::string& name, const std::string& path,
                             std::function<void(const std::string&, engine::Ref<engine::GameObject>)> callback) = 0;
    // Bundle "clothes_{path}.r", texture `name`.
    virtual void LoadClothesTextrue(const std::string& name, const std::string& path,
                                    std::function<void(const std::string&, engine::Ref<engine::Texture>)> callback) = 0;
    // An action clip: "boy_12" with an empty gender is bundle "anim_boy_12.r", asset "12". A source without
    // clips never answers.
    virtual void LoadAnim(const std::string& name,
                          std::function<void(const std::string&, engine::Ref<engine::AnimationClip>)> callback,
                          const std::string& roleGender);
    // A hand prop: bundle "prop_{name}.r", asset `name`; every request of a name gets the same instance. A source
    // without props never answers.
    virtual void LoadProp(const std::string& name,
                          std::function<void(const std::string&, engine::Ref<engine::GameObject>)> callback);
    virtual void unloadBd(const std::string& name) = 0;
};

}  // namespace avm
