/*
 * Works in two passes: the first collects materials with their shader names, the second looks up
 * each name in the engine's ShaderRegistry and sets the shader it finds. The two lists run in
 * parallel, so an index must mean the same material in both.
 */
#include "foundation/behaviours/FixShader.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"

namespace avm {

FixShader::FixShader() {
    // Only a starting capacity; the lists can grow past six.
    thisMaterial.reserve(6);
    shaders.reserve(6);
}

void FixShader::record(const engine::Ref<engine::Material>& material) {
    if (!material) return;
    auto shader = material->shader();
    thisMaterial.push_back(material);
    // A material without a shader still adds an entry, or later indices would no longer match.
    shaders.push_back(shader ? shader->name() : std::string());
}

void FixShader::Awake() {
    auto& go = gameObject();
    for (auto& renderer : go.GetComponentsInChildren<engine::MeshRenderer>())
        for (auto& material : renderer->materials()) record(material);
    for (auto& renderer : go.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        for (auto& material : renderer->materials()) record(material);
    for (auto& image : go.GetComponentsInChildren<engine::Image>()) record(image->material());

    const auto& registry = engine::Engine::current().service<engine::ShaderRegistry>();
    // A material recorded twice just gets the same shader again.
    for (size_t i = 0; i < thisMaterial.size(); ++i) {
        auto shader = registry.find(shaders[i]);
        if (!shader) {
            engine::Log::warning("FixShader: no shader " + shaders[i]);
            continue;
        }
        if (auto material = thisMaterial[i]) material->setShader(shader);
    }
}

}  // namespace avm
