/*
 * Looks the hooks up among the current engine's services on each call.
 */
#include "avatar/SceneHooks.h"

#include "engine/core/Engine.h"

namespace avm {

SceneHooks& SceneHooks::current() { return engine::Engine::current().service<SceneHooks>(); }

}  // namespace avm
