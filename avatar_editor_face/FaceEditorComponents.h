#pragma once
// Registers the face editor's components by their type names, for the avatar editor scene's node tree.
namespace avm {
void registerFaceEditorComponents();
}
