#pragma once
// Registers the engine's rendering, UI, animation, input and MMD components under their type names (for
// node-tree files) and the built-in resource loaders of their assets. Idempotent; the engine calls it once.
//
// Built-in resource files: "<path>.mat.json" (Material), "<path>.mesh.json" (Mesh), "<path>.clip.json"
// (AnimationClip), "<path>.controller.json" (AnimatorController), "<path>.png" (Sprite), "<path>.wav"
// (AudioClip), and "shaders.txt" at the resource root, one name per line: the shaders available at run time.
// Bundle entries of the kinds Material, Mesh, AnimationClip, AnimatorController (JSON), Shader (the entry's name),
// AudioClip (WAV) and Sprite (PNG/JPEG).
namespace engine {

void registerPresentationTypes();

}  // namespace engine
