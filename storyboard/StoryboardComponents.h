#pragma once
// Registers the storyboard scene's component types by name, for the scene file.
//   avm::registerStoryboardComponents();   // once, before the storyboard scene loads
namespace avm {
void registerStoryboardComponents();
}
