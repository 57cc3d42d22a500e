/*
 * Asks the current engine's ShaderRegistry to rebind each material found, passing over systems
 * without a renderer and renderers without a material.
 */
#include "foundation/behaviours/FixEffectShader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ShaderRegistry.h"

namespace avm {

void FixEffectShader::Awake() {
    const auto& registry = engine::Engine::current().service<engine::ShaderRegistry>();
    // Searches beyond this component's own object, unlike a search through its children.
    for (auto& system : engine::FindObjectsOfType<engine::ParticleSystem>()) {
        auto renderer = system->renderer();
        if (!renderer) continue;
        if (auto material = renderer->material()) registry.rebind(*material);
    }
}

}  // namespace avm
