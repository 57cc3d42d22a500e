/*
 * Resolves the port through whichever engine is current at the call.
 */
#include "storyboard/StoryboardEditorPort.h"

#include "engine/core/Engine.h"

namespace avm {

StoryboardEditorPort& StoryboardEditorPort::current() {
    return engine::Engine::current().service<StoryboardEditorPort>();
}

}  // namespace avm
