/*
 * Forwards each request unchanged to the PoolManger singleton. The pool is looked up again on
 * every call and no pointer to it is kept, so these methods can be called before it exists or
 * after it has gone. In that case the request is dropped without a log line.
 */
#include "avatar/PoolAvatarResources.h"

#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

void PoolAvatarResources::LoadClothes(const std::string& name, const std::string& path,
                                      std::function<void(const std::string&, engine::Ref<engine::GameObject>)> cb) {
    // With no pool the callback is destroyed unrun: the caller gets neither an object nor the
    // empty bundle name that reports a failed load.
    if (auto pool = Singleton<PoolManger>::Instance()) pool->LoadClothes(name, path, std::move(cb));
}

void PoolAvatarResources::LoadClothesTextrue(const std::string& name, const std::string& path,
                                             std::function<void(const std::string&, engine::Ref<engine::Texture>)> cb) {
    if (auto pool = Singleton<PoolManger>::Instance()) pool->LoadClothesTextrue(name, path, std::move(cb));
}

void PoolAvatarResources::LoadAnim(const std::string& name,
                                   std::function<void(const std::string&, engine::Ref<engine::AnimationClip>)> cb,
                                   const std::string& roleGender) {
    if (auto pool = Singleton<PoolManger>::Instance()) pool->LoadAnim(name, std::move(cb), roleGender);
}

void PoolAvatarResources::LoadProp(const std::string& name,
                                   std::function<void(const std::string&, engine::Ref<engine::GameObject>)> cb) {
    if (auto pool = Singleton<PoolManger>::Instance()) pool->LoadProp(name, std::move(cb));
}

void PoolAvatarResources::unloadBd(const std::string& name) {
    // Without a pool the release is skipped.
    if (auto pool = Singleton<PoolManger>::Instance()) pool->unloadBd(name);
}

}  // namespace avm
