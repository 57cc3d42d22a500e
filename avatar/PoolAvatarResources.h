/*
 * Adapts the resource pool to the AvatarResources interface, so that the avatar component depends
 * on the interface alone.
 */
#pragma once
// The resource pool as the avatar component's source of item meshes and textures.
#include "avatar/AvatarResources.h"

namespace avm {

// Has no fields, so instances are interchangeable and all reach the same pool. It overrides the
// clip and prop requests too, replacing the base versions that only log a warning.
class PoolAvatarResources : public AvatarResources {
public:
    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, engine::Ref<engine::GameObject>)> callback) override;
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, engine::Ref<engine::Texture>)> callback) override;
    void LoadAnim(const std::string& name,
                  std::function<void(const std::string&, engine::Ref<engine::AnimationClip>)> callback,
                  const std::string& roleGender) override;
    void LoadProp(const std::string& name,
                  std::function<void(const std::string&, engine::Ref<engine::GameObject>)> callback) override;
    void unloadBd(const std::string& name) override;
};

}  // namespace avm
