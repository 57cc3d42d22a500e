/*
 * Connects type names and asset kinds to the code that builds them. A single run fills three
 * shared tables: components by name, loaders for loose resource files by kind and suffix, and
 * factories for bundle entries by kind. The helpers above the registration function build the
 * callables stored in those tables. For JSON, WAV and images the file route and the bundle route
 * end in the same parser, so a change to a parser affects both. Registration has to run before
 * anything looks up one of these types.
 */
#include "engine/render/PresentationTypes.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <span>
#include <vector>
#include <mutex>
#include <sstream>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/WavReader.h"
#include "engine/bundle/BundleAssetFactories.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessLayer.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/render/Light.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/CapsuleCollider.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/input/SphereCollider.h"
#include "engine/mmd/MmdModel.h"
#include "engine/mmd/MmdPhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/base/Log.h"
#include "engine/render/GltfImport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Reads a JSON asset file; the asset takes the file's base name unless the file names it.
template <class T>
AssetLoaders::Loader jsonLoader() {
    // The lambda captures nothing, so it can be stored and called at any later time. T must offer
    // a static fromJson that takes the parsed tree.
    return [](const std::filesystem::path& file, const std::string& name) -> std::unique_ptr<Asset> {
        std::ifstream in(file, std::ios::binary);
        // A file that cannot be opened gives null, not an exception.
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        auto json = NodeTree::parse(text.str());
        // A name inside the file wins. For {"bounds": [1, 2, 1]} loaded as "Crate", fromJson also
        // sees "name": "Crate".
        if (!json.contains("name")) json["name"] = name;
        return T::fromJson(json);
    };
}

// The bundle counterpart of jsonLoader, with the same naming rule; the bytes are already in
// memory, so there is no open step that could fail.
template <class T>
BundleAssetFactories::Factory jsonPayload() {
    return [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
        // The view reads the payload in place and takes its length from the span, so the payload
        // needs no terminating zero.
        auto json = NodeTree::parse(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
        if (!json.contains("name")) json["name"] = name;
        return T::fromJson(json);
    };
}

using BytesMaker = std::function<std::unique_ptr<Asset>(std::span<const std::uint8_t>, const std::string&)>;

// Wraps a maker that works on bytes as a loader that works on a path, so that the parsers of
// binary formats need no file handling. The maker is moved into the lambda and lives as long as
// the loader does.
AssetLoaders::Loader fileLoader(BytesMaker make) {
    return [make = std::move(make)](const std::filesystem::path& file, const std::string& name) -> std::unique_ptr<Asset> {
        // Binary mode matters here: line-end translation on some platforms would corrupt image and
        // sound data.
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The vector converts to a span that is valid only during this call, so the asset a maker
        // returns must not point into it.
        return make(bytes, name);
    };
}

}  // namespace

void registerPresentationTypes() {
    // Callers on other threads wait until the first run has finished. If that run throws, the flag
    // stays unset and the next call tries again.
    static std::once_flag once;
    std::call_once(once, [] {
        auto& registry = ComponentRegistry::instance();
        // The string is the name that node-tree files use, so changing it breaks files already
        // written with it.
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
        registry.add<Light>("Light");
        registry.add<Camera>("Camera");
        registry.add<PostProcessLayer>("PostProcessLayer");
        registry.add<PostProcessVolume>("PostProcessVolume");
        registry.add<ScrollRect>("ScrollRect");
        registry.add<VerticalLayoutGroup>("VerticalLayoutGroup");
        registry.add<ContentSizeFitter>("ContentSizeFitter");
        registry.add<InputField>("InputField");
        registry.add<EventTrigger>("EventTrigger");

        auto& loaders = AssetLoaders::instance();
        loaders.add(Material::kind, {".mat.json"}, jsonLoader<Material>());
        // A loose mesh file is always parsed as JSON; glTF data is recognised only in the bundle
        // factory below.
        loaders.add(Mesh::kind, {".mesh.json"}, jsonLoader<Mesh>());
        loaders.add(AnimationClip::kind, {".clip.json"}, jsonLoader<AnimationClip>());
        loaders.add(AnimatorController::kind, {".controller.json"}, jsonLoader<AnimatorController>());
        loaders.add(PostProcessProfile::kind, {".profile.json"}, jsonLoader<PostProcessProfile>());
        // Both image suffixes share one loader, which passes on the bytes without the suffix.
        loaders.add(Sprite::kind, {".png", ".jpg"}, fileLoader([](auto bytes, const std::string& name) -> std::unique_ptr<Asset> {
            return Sprite::fromImage(bytes, name);
        }));
        loaders.add(AudioClip::kind, {".wav"}, fileLoader([](auto bytes, const std::string& name) -> std::unique_ptr<Asset> {
            return readWav(bytes, name);
        }));

        // Bundle entries: JSON payloads for the JSON kinds, WAV and images; a shader entry is its name.
        auto& bundles = BundleAssetFactories::instance();
        bundles.add(Material::kind, jsonPayload<Material>());
        // A mesh entry is a glTF binary file (it starts with "glTF") or the node-tree JSON form.
        bundles.add(Mesh::kind, [json = jsonPayload<Mesh>()](std::span<const std::uint8_t> payload,
                                                             const std::string& name) -> std::unique_ptr<Asset> {
            // The size test must come first, because the view reads four bytes. A shorter payload,
            // or one starting with "{", goes to the JSON factory.
            if (payload.size() < 4 || std::string_view(reinterpret_cast<const char*>(payload.data()), 4) != "glTF")
                return json(payload, name);
            std::string error;
            auto mesh = GltfImport::readGlb(payload, name, error);
            // The null mesh is still returned after logging, so the caller has to handle a missing
            // asset.
            if (!mesh) Log::error("the mesh " + name + " is not read: " + error);
            return mesh;
        });
        bundles.add(AnimationClip::kind, jsonPayload<AnimationClip>());
        bundles.add(AnimatorController::kind, jsonPayload<AnimatorController>());
        bundles.add(PostProcessProfile::kind, jsonPayload<PostProcessProfile>());
        // The payload is ignored, so a shader entry may be empty.
        bundles.add(Shader::kind, [](std::span<const std::uint8_t>, const std::string& name) -> std::unique_ptr<Asset> {
            return std::make_unique<Shader>(name);  // a bundle names its shader entries by the shader's name
        });
        bundles.add(AudioClip::kind, [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
            return readWav(payload, name);
        });
        bundles.add(Sprite::kind, [](std::span<const std::uint8_t> payload, const std::string& name) -> std::unique_ptr<Asset> {
            return Sprite::fromImage(payload, name);
        });
    });
}

}  // namespace engine
