#pragma once
// The built-in GLSL programs behind the shader names of resources/shaders.txt: one toon program (base colour and
// map, cel shadow with its colour, size and blend, rim light, specular, the hair's end-colour gradient and inner
// line, and the texture layers of the body's inner wear and gloves and of the face's make-up, each with its
// colour and switch), drawn once more for the outline; an unlit one for "Unlit/Texture", "UI/Default" and
// particles. Every program blends a skinned mesh's joints in its vertex shader. Each variant is compiled on first
// use, its uniform locations read once after linking.
#include <array>
#include <string>

namespace engine {

// A texture layer over the base colour: its map, colour and the switch that turns it on (empty: always on).
struct ToonLayer {
    const char* map;
    const char* colour;
    const char* toggle;
};
inline constexpr std::array<ToonLayer, 10> kToonLayers{{
    {"_BraMap", "_BraColor", "_UseBra"},
    {"_TrunksMap", "_TrunksColor", "_UseTrunks"},
    {"_GloveMap", "_GloveColor", "_UseGlove"},
    {"_TatooMap1", "_TatooColor1", ""},
    {"_EyeShadowMapT", "_EyeShadowColor", "_UseEyeShadowT"},
    {"_EyeShadowMapB", "_EyeShadowColor", ""},
    {"_EyeLashMapT", "_EyeLashColor", ""},
    {"_EyeLashMapB", "_EyeLashColor", ""},
    {"_RougeMap", "_RougeColor", "_UseRouge"},
    {"_LipMap", "_LipColor", ""},
}};

// The joints a skinned mesh may have for the vertex shader to blend them (a GLES 3 vertex shader holds at least
// 256 vectors of uniforms); a mesh with more is skinned on the CPU.
inline constexpr std::size_t kMaxGpuJoints = 48;

// A program computes only what a material has on: its texture layers (bits 0 to 9, for kToonLayers) and the
// features below, one variant per set, since a software rasteriser pays for every step of every pixel, whether
// a uniform switches it off or not.
enum class ProgramKind { Toon, Outline, Unlit };
inline constexpr unsigned kToonBaseMap = 1u << 10, kToonEndColour = 1u << 11, kToonRim = 1u << 12,
                          kToonSpecular = 1u << 13, kToonInnerLine = 1u << 14;

struct ToonProgram {
    unsigned id = 0;
    int viewProj = -1, model = -1, eye = -1, lightDir = -1, lightColour = -1, ambient = -1;
    int mainColour = -1, baseMap = -1, baseST = -1;
    int shadowColour = -1, shadowSize = -1, shadowBlend = -1;
    int rimColour = -1, rimIntensity = -1, rimSize = -1, rimBlend = -1;
    int specColour = -1, specIntensity = -1, specSize = -1, specBlend = -1;
    int endColour = -1;
    int outlineSize = -1, outlineColour = -1;
    int skinned = -1, joints = -1, innerLine = -1;
    std::array<int, kToonLayers.size()> layerMap{}, layerColour{}, layerST{};

    // Compiles and links; on failure logs the compiler's text and leaves id 0. `features`: texture layers
    // (toon programs only) and kToon* bits.
    static ToonProgram build(ProgramKind kind, unsigned features = 0);
};

}  // namespace engine
