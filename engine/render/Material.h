#pragma once
// A material: its shader, render queue and a bag of named shader properties (colours, floats, vectors,
// textures with offset and scale). Any property name is accepted and stored; a get returns what was set, or
// zero / none when it never was. Every set is counted per property so tests can tell "set to the same value"
// from "not touched".
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {

class Shader;
class Texture;

class Material : public Asset {
public:
    static constexpr AssetKind kind{"Material", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    // A texture property: none (cleared), a texture, or "an empty texture delivered" (a load that brought
    // nothing; the property reads as none but remembers it was meant to hold one).
    struct TextureSlot {
        Ref<Texture> texture;
        bool emptyDelivered = false;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    explicit Material(Ref<Shader> shader = {}, std::string name = {});
    // The copy a renderer makes of a shared material: same shader and properties, name + " (Instance)".
    Material(const Material& other);

    // The shader; none when it never had one or its shader is gone.
    Ref<Shader> shader() const { return shader_; }
    void setShader(Ref<Shader> shader);

    int renderQueue() const { return renderQueue_; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    void SetColor(const std::string& name, Vector4 rgba);
    Vector4 GetColor(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(const std::string& name) const;

    void SetTexture(const std::string& name, Ref<Texture> texture);
    // Records a load that delivered no texture: the property holds none, flagged as delivered empty.
    void SetEmptyTexture(const std::string& name);
    Ref<Texture> GetTexture(const std::string& name) const;
    const TextureSlot* textureSlot(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(const std::string& name) const;

    // "_MainTex", the main texture.
    Ref<Texture> mainTexture() const { return GetTexture(kMainTex); }
    void setMainTexture(Ref<Texture> texture) { SetTexture(kMainTex, std::move(texture)); }
    static constexpr const char* kMainTex = "_MainTex";

    bool HasProperty(const std::string& name) const;

    // The node-tree form: {"name", "shader", "renderQueue", "colors": {name: [r,g,b,a]}, "floats",
    // "vectors", "textures": {name: {"offset", "scale", "texture": name}}}. The shader is the registered one of that name, or a
    // new shader asset of that name when none is registered.
    static std::unique_ptr<Material> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // How many times the property was set (0: never).
    int setCount(const std::string& name) const;

    const std::map<std::string, Vector4>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

private:
    void count(const std::string& name) { ++setCounts_[name]; }

    Ref<Shader> shader_;
    int renderQueue_ = 2000;
    std::map<std::string, Vector4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, TextureSlot> textures_;
    std::map<std::string, int> setCounts_;
};

}  // namespace engine
