#pragma once
// Registers the avatar editor scene's component types by the names its scene description uses.
//
//   avm::registerAvatarEditorComponents();   // once, before the avatar editor scene loads

namespace avm {

void registerAvatarEditorComponents();

}  // namespace avm
