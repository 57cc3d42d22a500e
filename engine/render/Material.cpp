/*
 * Keeps each kind of shader property in its own map by name, so one name can hold a colour and a
 * float at once. The setters store the value and then raise a count for that name; the getters use
 * find, so asking for an unknown property never creates it. fromJson and the copy constructor fill
 * the maps directly and leave the counts at zero. toJson writes the stored values back, with the
 * shader and textures given by name.
 */
#include "engine/render/Material.h"

#include "engine/core/Engine.h"
#include "engine/image/Texture2D.h"
#include "engine/render/FieldJson.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"

namespace engine {

Material::Material(Ref<Shader> shader, std::string name) : Asset(std::move(name)), shader_(std::move(shader)) {}

// setCounts_ is left out on purpose of the list, so a copy reports 0 for each property until it is
// set itself. Shader and textures are copied as references, and copying a copy adds a second "
// (Instance)".
Material::Material(const Material& other)
    : Asset(other.name() + " (Instance)"),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      colors_(other.colors_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      textures_(other.textures_) {}

void Material::setShader(Ref<Shader> shader) {
    shader_ = std::move(shader);
    // The shader shares the count map with the properties, so setCount("shader") tells how often
    // it was replaced.
    count("shader");
}

void Material::SetColor(const std::string& name, Vector4 rgba) {
    colors_[name] = rgba;
    count(name);
}

Vector4 Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Vector4{} : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    floats_[name] = value;
    count(name);
}

float Material::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(const std::string& name, Vector4 value) {
    vectors_[name] = value;
    count(name);
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? Vector4{} : it->second;
}

void Material::SetTexture(const std::string& name, Ref<Texture> texture) {
    auto& slot = textures_[name];
    // Only the texture and the flag change; an offset or scale set earlier stays with the slot.
    slot.texture = std::move(texture);
    slot.emptyDelivered = false;
    count(name);
}

void Material::SetEmptyTexture(const std::string& name) {
    auto& slot = textures_[name];
    slot.texture = {};
    // This flag is what tells an empty delivery from SetTexture with an empty reference;
    // GetTexture returns none for both.
    slot.emptyDelivered = true;
    count(name);
}

Ref<Texture> Material::GetTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? Ref<Texture>{} : it->second.texture;
}

// Null means that neither a texture, an offset nor a scale was stored under the name. The pointer
// stays valid while other properties are added, because std::map does not move its entries.
const Material::TextureSlot* Material::textureSlot(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : &it->second;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    // Creates the slot if needed, so HasProperty turns true even with no texture. The count goes
    // under "_MainTex.offset", say, and leaves that of "_MainTex" alone.
    textures_[name].offset = offset;
    count(name + ".offset");
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    auto slot = textureSlot(name);
    return slot ? slot->offset : Vector2{0, 0};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    textures_[name].scale = scale;
    count(name + ".scale");
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    auto slot = textureSlot(name);
    return slot ? slot->scale : Vector2{1, 1};
}

bool Material::HasProperty(const std::string& name) const {
    return colors_.count(name) || floats_.count(name) || vectors_.count(name) || textures_.count(name);
}

int Material::setCount(const std::string& name) const {
    auto it = setCounts_.find(name);
    return it == setCounts_.end() ? 0 : it->second;
}

std::unique_ptr<Material> Material::fromJson(const nlohmann::ordered_json& json) {
    Ref<Shader> shader;
    if (auto name = json.value("shader", std::string()); !name.empty()) {
        auto& engine = Engine::current();
        shader = engine.service<ShaderRegistry>().find(name);
        if (!shader) shader = engine.assets().add(std::make_unique<Shader>(name));
    }
    auto m = std::make_unique<Material>(shader, json.value("name", std::string()));
    m->renderQueue_ = json.value("renderQueue", 2000);
    if (auto it = json.find("colors"); it != json.end())
        for (auto& [name, v] : it->items()) m->colors_[name] = fields::vec4(*it, name.c_str(), {});
    if (auto it = json.find("floats"); it != json.end())
        for (auto& [name, v] : it->items()) m->floats_[name] = v.get<float>();
    if (auto it = json.find("vectors"); it != json.end())
        for (auto& [name, v] : it->items()) m->vectors_[name] = fields::vec4(*it, name.c_str(), {});
    if (auto it = json.find("textures"); it != json.end())
        for (auto& [name, v] : it->items()) {
            auto& slot = m->textures_[name];
            slot.offset = fields::vec2(v, "offset", {0, 0});
            slot.scale = fields::vec2(v, "scale", {1, 1});
            // A null leaves the slot without a texture, a string is looked up, and an object
            // reaches the lambda, which throws.
            if (auto t = v.find("texture"); t != v.end())
                slot.texture = fields::asset<Texture2D>(*t, [](const auto&) -> std::unique_ptr<Texture2D> {
                    throw NodeTreeError("a texture is referenced by name");
                });
        }
    return m;
}

nlohmann::ordered_json Material::toJson() const {
    nlohmann::ordered_json out = {{"name", name()}};
    // tryGet gives null for a shader that was never set or is gone; the key is then left out, and
    // fromJson reads that as no shader.
    if (auto* s = shader_.tryGet()) out["shader"] = s->name();
    out["renderQueue"] = renderQueue_;
    // Made as objects from the start so that a group without entries is written as {} and not as
    // null.
    auto colors = nlohmann::ordered_json::object(), floats = nlohmann::ordered_json::object(),
         vectors = nlohmann::ordered_json::object(), textures = nlohmann::ordered_json::object();
    for (const auto& [name, v] : colors_) colors[name] = fields::write(v);
    for (const auto& [name, v] : floats_) floats[name] = fields::number(v);
    for (const auto& [name, v] : vectors_) vectors[name] = fields::write(v);
    for (const auto& [name, slot] : textures_) {
        // emptyDelivered is not written, so a slot flagged that way reads back as a plain slot
        // without a texture.
        textures[name] = {{"offset", fields::write(slot.offset)}, {"scale", fields::write(slot.scale)}};
        if (auto* t = slot.texture.tryGet()) textures[name]["texture"] = t->name();
    }
    out["colors"] = colors;
    out["floats"] = floats;
    out["vectors"] = vectors;
    out["textures"] = textures;
    return out;
}

}  // namespace engine
