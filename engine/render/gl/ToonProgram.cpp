/*
 * Builds the GLSL text of one program variant, compiles and links it, and records where its
 * uniforms live. The vertex source is shared by all variants; the fragment source is put together
 * from pieces chosen by kind and feature bits, so a feature that is off costs nothing per pixel.
 * ToonProgram::build runs the steps in order and gives back a program with id 0 when compiling or
 * linking fails. It needs a current GL context and leaves the new program bound.
 */
#include "engine/render/gl/ToonProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// For a skinned mesh the blended joint matrix replaces uModel altogether, so uJoints must already
// lead from mesh space to world space. The sum is not normalised: the four weights have to add up
// to 1, or the position is scaled. The outline offset is applied after that transform, so
// uOutlineSize is a distance in world units; 0 leaves the surface where it is.
std::string vertexSource() {
    return R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in uvec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform bool uSkinned;
uniform mat4 uJoints[)" + std::to_string(kMaxGpuJoints) + R"(];
uniform float uOutlineSize;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    vColour = aColour;
    mat4 m = uModel;
    if (uSkinned)
        m = aWeights.x * uJoints[aJoints.x] + aWeights.y * uJoints[aJoints.y] + aWeights.z * uJoints[aJoints.z] +
            aWeights.w * uJoints[aJoints.w];
    vec4 world = m * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    world.xyz += n * uOutlineSize;
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";
}

// Pieces are appended in the order the shader computes them, each using variables declared by
// earlier ones: `base`, then `n`, `v` and `lit`, then `colour`. Outline and Unlit return early
// with their own closing brace, so a new piece must go before or after those returns according to
// which kinds should have it.
std::string fragmentSource(ProgramKind kind, unsigned features) {
    std::string s = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
out vec4 outColour;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec4 uMainColour;
uniform sampler2D uBaseMap;
uniform vec4 uBaseST;
uniform vec4 uShadowColour;
uniform float uShadowSize;
uniform float uShadowBlend;
uniform vec4 uRimColour;
uniform float uRimIntensity;
uniform float uRimSize;
uniform float uRimBlend;
uniform vec4 uSpecColour;
uniform float uSpecIntensity;
uniform float uSpecSize;
uniform float uSpecBlend;
uniform vec4 uEndColour;
uniform vec4 uOutlineColour;
uniform float uInnerLine;
)";
    // All ten layers are declared in each variant. The linker drops those main() does not read,
    // and their locations then come back as -1.
    for (std::size_t i = 0; i < kToonLayers.size(); ++i) {
        const std::string n = std::to_string(i);
        s += "uniform sampler2D uLayer" + n + ";\nuniform vec4 uLayerColour" + n + ";\nuniform vec4 uLayerST" + n + ";\n";
    }
    s += "void main() {\n";
    if (kind == ProgramKind::Outline) return s + "    outColour = vec4(uOutlineColour.rgb, 1.0);\n}\n";
    auto has = [features](unsigned f) { return (features & f) != 0; };
    s += "    vec4 base = uMainColour * vColour;\n";
    // The gradient starts at v = 0.65 and reaches the full end colour at v = 0. It is mixed in
    // before the map, so the map still tints it.
    if (has(kToonEndColour)) s += "    base = mix(base, uEndColour, smoothstep(0.35, 1.0, 1.0 - vUv.y));\n";
    if (has(kToonBaseMap)) s += "    base *= texture(uBaseMap, vUv * uBaseST.xy + uBaseST.zw);\n";
    // Layers are painted over one another in table order, each by its own alpha, so a later one
    // covers an earlier one. Only rgb changes: the alpha used for blending stays that of the base.
    for (std::size_t i = 0; i < kToonLayers.size() && kind == ProgramKind::Toon; ++i) {
        if (!has(1u << i)) continue;
        const std::string n = std::to_string(i);
        s += "    { vec4 l = texture(uLayer" + n + ", vUv * uLayerST" + n + ".xy + uLayerST" + n + ".zw) * uLayerColour" + n +
             "; base.rgb = mix(base.rgb, l.rgb, l.a); }\n";
    }
    if (kind == ProgramKind::Unlit) return s + "    outColour = base;\n}\n";
    // uLightDir must be a unit vector pointing towards the light, since halfLambert is 1 where the
    // normal agrees with it. With uShadowSize 0.4 and uShadowBlend 0.2 the edge is 0.3 and the
    // width 0.05, so shadow turns to light between 0.25 and 0.35. The floor of 0.01 keeps the two
    // smoothstep edges apart, as equal edges are undefined. The normal is flipped on back faces so
    // that double-sided materials are lit on both sides.
    s += R"(    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uEye - vWorld);
    float halfLambert = dot(n, uLightDir) * 0.5 + 0.5;
    float edge = 0.5 - uShadowSize * 0.5;
    float width = max(uShadowBlend * 0.25, 0.01);
    float lit = smoothstep(edge - width, edge + width, halfLambert);
    vec3 colour = mix(base.rgb * uShadowColour.rgb * 0.72, base.rgb, lit) * (uLightColour + uAmbient);
)";
    // The rim grows from 0 facing the eye to 1 at the silhouette. Size 1 with blend 0 gives an
    // edge of 0.6, so it fades in between 0.58 and 0.62.
    if (has(kToonRim))
        s += R"(    float rimEdge = 1.0 - clamp(uRimSize, 0.0, 2.0) * 0.4;
    colour += uRimColour.rgb * uRimIntensity * 0.5 * smoothstep(rimEdge - 0.02 - uRimBlend * 0.01, rimEdge + 0.02, 1.0 - max(dot(n, v), 0.0));
)";
    // Size 0.5 puts the highlight's edge at 0.85. Multiplying by `lit` keeps highlights out of the
    // cel shadow.
    if (has(kToonSpecular))
        s += R"(    float specEdge = 1.0 - clamp(uSpecSize, 0.0, 1.0) * 0.3;
    float nh = max(dot(n, normalize(uLightDir + v)), 0.0);
    colour += uSpecColour.rgb * uSpecIntensity * smoothstep(specEdge - 0.01 - uSpecBlend * 0.02, specEdge, nh) * lit;
)";
    // The hair's inner line: the outline colour where the surface turns away from the eye.
    if (has(kToonInnerLine))
        s += R"(    float innerEdge = clamp(uInnerLine, 0.0, 6.0) * 0.15;
    colour = mix(colour, uOutlineColour.rgb, 1.0 - smoothstep(innerEdge * 0.6, innerEdge, abs(dot(n, v))));
)";
    return s + "    outColour = vec4(colour, base.a);\n}\n";
}

// Returns 0 on failure, after logging the driver's text; otherwise the caller owns the shader.
unsigned compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::error(std::string("Renderer: a built-in shader does not compile: ") + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ToonProgram ToonProgram::build(ProgramKind kind, unsigned features) {
    ToonProgram p;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource()), fs = compile(GL_FRAGMENT_SHADER, fragmentSource(kind, features));
    if (!vs || !fs) return p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Deleting an attached shader only marks it, so the program keeps working and the shaders go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::error("Renderer: a built-in program does not link");
        glDeleteProgram(p.id);
        p.id = 0;
        return p;
    }
    // A uniform this variant does not use yields -1, which glUniform calls silently ignore.
    // Callers can therefore set every uniform without asking which features are on.
    auto at = [&](const std::string& name) { return glGetUniformLocation(p.id, name.c_str()); };
    p.viewProj = at("uViewProj"), p.model = at("uModel"), p.eye = at("uEye"), p.lightDir = at("uLightDir");
    p.lightColour = at("uLightColour"), p.ambient = at("uAmbient");
    p.mainColour = at("uMainColour"), p.baseMap = at("uBaseMap"), p.baseST = at("uBaseST");
    p.shadowColour = at("uShadowColour"), p.shadowSize = at("uShadowSize"), p.shadowBlend = at("uShadowBlend");
    p.rimColour = at("uRimColour"), p.rimIntensity = at("uRimIntensity"), p.rimSize = at("uRimSize"), p.rimBlend = at("uRimBlend");
    p.specColour = at("uSpecColour"), p.specIntensity = at("uSpecIntensity"), p.specSize = at("uSpecSize");
    p.specBlend = at("uSpecBlend"), p.endColour = at("uEndColour");
    p.outlineSize = at("uOutlineSize"), p.outlineColour = at("uOutlineColour");
    p.skinned = at("uSkinned"), p.joints = at("uJoints[0]"), p.innerLine = at("uInnerLine");
    // glUniform1i writes to the current program, so it must be bound first. Sampler units never
    // change afterwards: the base map is on unit 0 and layer i on unit i + 1, so layer 9 reads
    // unit 10. Textures have to be bound to match.
    glUseProgram(p.id);
    glUniform1i(p.baseMap, 0);
    for (std::size_t i = 0; i < kToonLayers.size(); ++i) {
        const std::string n = std::to_string(i);
        p.layerMap[i] = at("uLayer" + n), p.layerColour[i] = at("uLayerColour" + n);
        p.layerST[i] = at("uLayerST" + n);
        glUniform1i(p.layerMap[i], static_cast<GLint>(i + 1));
    }
    return p;
}

}  // namespace engine
