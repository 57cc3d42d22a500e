/*
 * Asks the current engine's ShaderRegistry service, so the result depends on which engine is
 * current.
 */
#include "engine/render/Shader.h"

#include "engine/core/Engine.h"
#include "engine/render/ShaderRegistry.h"

namespace engine {

Ref<Shader> Shader::Find(const std::string& name) { return Engine::current().service<ShaderRegistry>().find(name); }

}  // namespace engine
