/*
 * Keeps shader references in order of registration and searches them by name from the newest back.
 * Shaders made here are owned by builtins_ and also listed in shaders_, so one search covers them
 * and those owned by bundles.
 */
#include "engine/render/ShaderRegistry.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

ShaderRegistry::ShaderRegistry(Engine& engine) {
    auto list = engine.resources().load<TextAsset>("shaders");
    auto* text = list.tryGet();
    if (!text) return;
    std::istringstream lines{std::string(text->text())};
    // Trailing spaces and carriage returns are cut, so "Toon \r" registers as "Toon"; blank lines
    // are skipped.
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) addBuiltin(line);
    }
}


Ref<Shader> ShaderRegistry::addBuiltin(const std::string& name) {
    // The shader found may also be one that a bundle registered.
    if (auto existing = find(name)) return existing;
    builtins_.push_back(std::make_unique<Shader>(name));
    Ref<Shader> shader(*builtins_.back());
    shaders_.push_back(shader);
    return shader;
}

void ShaderRegistry::add(Ref<Shader> shader) {
    if (shader) shaders_.push_back(std::move(shader));
}

Ref<Shader> ShaderRegistry::find(const std::string& name) const {
    // References whose shader is gone are passed over, so an older live shader of the same name is
    // found again.
    for (auto it = shaders_.rbegin(); it != shaders_.rend(); ++it)
        if (auto* shader = it->tryGet(); shader && shader->name() == name) return *it;
    return {};
}

bool ShaderRegistry::rebind(Material& material) const {
    auto* current = material.shader().tryGet();
    std::string name = current ? current->name() : std::string();
    auto found = find(name);
    if (!found) {
        Log::warning("shader not available at run time: \"" + name + "\" (material " + material.name() + ")");
        return false;
    }
    material.setShader(found);
    return true;
}

}  // namespace engine
