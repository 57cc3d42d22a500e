#pragma once
// The shaders available at run time, by exact name: the configured list plus those that bundles bring.
// The registry keeps the shaders it made; shaders from bundles stay owned by their bundle.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Shader.h"

namespace engine {

class Engine;
class Material;

class ShaderRegistry {
public:
    ShaderRegistry() = default;
    // The engine's registry (Shader::Find looks there), filled with the names listed in the built-in
    // resource "shaders" (one per line; absent: none).
    explicit ShaderRegistry(Engine& engine);

    // Makes and keeps a shader of that name unless one is registered already; returns the registered one.
    Ref<Shader> addBuiltin(const std::string& name);
    // Registers a shader owned elsewhere (a bundle); a later registration of the same name wins.
    void add(Ref<Shader> shader);
    // None when no live shader has that name.
    Ref<Shader> find(const std::string& name) const;

    // Sets the material's shader to the registered one of the same name as its current shader. An unknown
    // name keeps the material as it is and logs. Returns whether it re-bound.
    bool rebind(Material& material) const;

private:
    std::vector<std::unique_ptr<Shader>> builtins_;
    std::vector<Ref<Shader>> shaders_;
};

}  // namespace engine
