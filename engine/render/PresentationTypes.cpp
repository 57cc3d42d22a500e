#include "engine/render/PresentationTypes.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/CapsuleCollider.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/input/SphereCollider.h"
#include "engine/mmd/MmdModel.h"
#include "engine/mmd/MmdPhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Reads a JSON asset file; the asset takes the file's base name unless the file names it.
template <class T>
AssetLoaders::Loader jsonLoader() {
    return [](const std::filesystem::path& file, const std::string& name) -> std::unique_ptr<Asset> {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        auto json = NodeTree::parse(text.str());
        if (!json.contains("name")) json["name"] = name;
        return T::fromJson(json);
    };
}

}  // namespace

void registerPresentationTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = ComponentRegistry::instance();
        registry.add<MeshRenderer>("MeshRenderer");
        registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
        registry.add<ParticleSystem>("ParticleSystem");
        registry.add<ParticleSystemRenderer>("ParticleSystemRenderer");
        registry.add<RectTransform>("RectTransform");
        registry.add<Text>("Text");
        registry.add<Image>("Image");
        registry.add<RawImage>("RawImage");
        registry.add<Button>("Button");
        registry.add<Slider>("Slider");
        registry.add<Animator>("Animator");
        registry.add<BoxCollider>("BoxCollider");
        registry.add<SphereCollider>("SphereCollider");
        registry.add<CapsuleCollider>("CapsuleCollider");
        registry.add<PhysicsRaycaster>("PhysicsRaycaster");
        registry.add<MmdModel>("MmdModel");
        registry.add<MmdPhysicsWorld>("MmdPhysicsWorld");

        auto& loaders = AssetLoaders::instance();
        loaders.add(Material::kind, {".mat.json"}, jsonLoader<Material>());
        loaders.add(Mesh::kind, {".mesh.json"}, jsonLoader<Mesh>());
        loaders.add(AnimationClip::kind, {".clip.json"}, jsonLoader<AnimationClip>());
        loaders.add(AnimatorController::kind, {".controller.json"}, jsonLoader<AnimatorController>());
    });
}

}  // namespace engine
