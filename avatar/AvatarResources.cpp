/*
 * Default clip and prop requests for a source that holds neither: each logs a warning with the
 * requested name and drops the callback unused, so a caller must not depend on being answered.
 */
#include "avatar/AvatarResources.h"

#include "engine/base/Log.h"

namespace avm {

void AvatarResources::LoadAnim(const std::string& name,
                               std::function<void(const std::string&, engine::Ref<engine::AnimationClip>)>,
                               const std::string&) {
    engine::Log::warning("AvatarResources: this source has no clips; " + name + " never arrives");
}

void AvatarResources::LoadProp(const std::string& name,
                               std::function<void(const std::string&, engine::Ref<engine::GameObject>)>) {
    engine::Log::warning("AvatarResources: this source has no props; " + name + " never arrives");
}

}  // namespace avm
