/*
 * Walks a game object's subtree depth first and builds one ordered JSON value from it. dumpState
 * writes the object's own fields, then asks kindOf for a label for each live component and
 * component for its fields, then calls itself on the children. Renderers pass their material slots
 * on to dumpMaterial. The JSON type keeps keys in the order they are inserted, so the order of the
 * statements here is the order of the output.
 */
#include "engine/render/StateDump.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/FieldJson.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Json f(float value) { return fields::number(value); }
template <class V>
Json vec(V v) {
    return fields::write(v);
}

// An empty or dead reference becomes null, so the key stays in the output and a missing asset
// shows.
template <class T>
Json assetName(const Ref<T>& ref) {
    auto* asset = ref.tryGet();
    return asset ? Json(asset->name()) : Json(nullptr);
}

Json renderer(Renderer& r) {
    Json out = {{"enabled", r.enabled()}};
    Json materials = Json::array();
    // An empty slot is written as null rather than skipped, so an entry's index stays its slot
    // number.
    for (const auto& slot : r.sharedMaterials()) {
        auto* m = slot.tryGet();
        materials.push_back(m ? dumpMaterial(*m) : Json(nullptr));
    }
    out["materials"] = materials;
    return out;
}

Json animator(const Animator& a) {
    // The controller starts as null to hold its place: a later assignment changes the value but
    // not the key's position.
    Json out = {{"enabled", a.enabled()}, {"controller", nullptr}, {"speed", f(a.speed())},
                {"restarts", a.restartCount()}};
    if (auto* controller = a.runtimeAnimatorController().tryGet()) {
        out["controller"] = controller->name();
        if (auto* overrides = dynamic_cast<const AnimatorOverrideController*>(controller)) {
            out["base"] = assetName(overrides->runtimeAnimatorController());
            Json map = Json::object();
            for (const auto& [original, clip] : overrides->overrides()) map[original] = assetName(clip);
            out["overrides"] = map;
        }
    }
    Json layers = Json::array();
    for (int l = 0; l < static_cast<int>(a.layerStates().size()); ++l)
        layers.push_back({{"state", a.currentState(l)},
                          {"clip", assetName(a.currentClip(l))},
                          {"time", f(a.normalizedTime(l))}});
    out["layers"] = layers;
    return out;
}

// Tests run from derived to base type, since the first match returns: a SkinnedMeshRenderer is
// also a Renderer and would lose its mesh and blend shapes if Renderer came first, and a
// BoxCollider would lose its size to Collider.
Json component(Component& c) {
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&c)) {
        Json out = renderer(*skinned);
        out["mesh"] = assetName(skinned->sharedMesh());
        Json weights = Json::object();
        const auto& w = skinned->blendShapeWeights();
        // Keys are shape indices: the weights 0, 40, 0, 15 leave only the keys "1" and "3".
        for (size_t i = 0; i < w.size(); ++i)
            if (w[i] != 0.0f) weights[std::to_string(i)] = f(w[i]);
        out["blendShapes"] = weights;
        return out;
    }
    if (auto* r = dynamic_cast<Renderer*>(&c)) return renderer(*r);
    if (auto* a = dynamic_cast<Animator*>(&c)) return animator(*a);
    if (auto* p = dynamic_cast<ParticleSystem*>(&c))
        return {{"playing", p->isPlaying()}, {"loop", p->loop()}, {"duration", f(p->duration())}};
    if (auto* box = dynamic_cast<BoxCollider*>(&c))
        return {{"enabled", box->enabled()}, {"center", vec(box->center())}, {"size", vec(box->size())}};
    if (auto* col = dynamic_cast<Collider*>(&c)) return {{"enabled", col->enabled()}, {"center", vec(col->center())}};
    if (auto* t = dynamic_cast<Text*>(&c))
        return {{"text", t->text()}, {"color", vec(t->color())}, {"fontStyle", static_cast<int>(t->fontStyle())}};
    if (auto* i = dynamic_cast<Image*>(&c))
        return {{"color", vec(i->color())}, {"sprite", assetName(i->sprite())}, {"fill", f(i->fillAmount())}};
    if (auto* ri = dynamic_cast<RawImage*>(&c)) return {{"color", vec(ri->color())}, {"texture", assetName(ri->texture())}};
    if (auto* s = dynamic_cast<Slider*>(&c))
        return {{"value", f(s->value())}, {"min", f(s->minValue())}, {"max", f(s->maxValue())}};
    if (auto* b = dynamic_cast<Button*>(&c)) return {{"interactable", b->interactable()}};
    if (auto* rt = dynamic_cast<RectTransform*>(&c))
        return {{"anchoredPosition", vec(rt->anchoredPosition())}, {"sizeDelta", vec(rt->sizeDelta())}};
    return nullptr;
}

// Decides which components are dumped at all: dumpState skips one that gets null here. A type
// needs a line both here and in component; with one here alone, its entry would hold nothing but
// the type.
const char* kindOf(Component& c) {
    if (dynamic_cast<SkinnedMeshRenderer*>(&c)) return "SkinnedMeshRenderer";
    if (dynamic_cast<ParticleSystem*>(&c)) return "ParticleSystem";
    if (dynamic_cast<Renderer*>(&c)) return "Renderer";
    if (dynamic_cast<Animator*>(&c)) return "Animator";
    if (dynamic_cast<BoxCollider*>(&c)) return "BoxCollider";
    if (dynamic_cast<Collider*>(&c)) return "Collider";
    if (dynamic_cast<Text*>(&c)) return "Text";
    if (dynamic_cast<Image*>(&c)) return "Image";
    if (dynamic_cast<RawImage*>(&c)) return "RawImage";
    if (dynamic_cast<Slider*>(&c)) return "Slider";
    if (dynamic_cast<Button*>(&c)) return "Button";
    if (dynamic_cast<RectTransform*>(&c)) return "RectTransform";
    return nullptr;
}

}  // namespace

// Gathers colours, floats, vectors and textures into one map keyed by property name; a name found
// in two of them keeps the value written last, in that order.
Json dumpMaterial(const Material& m) {
    Json out = {{"name", m.name()}, {"shader", assetName(m.shader())}, {"renderQueue", m.renderQueue()}};
    Json props = Json::object();
    for (const auto& [name, value] : m.colors()) props[name] = vec(value);
    for (const auto& [name, value] : m.floats()) props[name] = f(value);
    for (const auto& [name, value] : m.vectors()) props[name] = vec(value);
    for (const auto& [name, slot] : m.textures()) {
        Json t = {{"texture", assetName(slot.texture)}};
        // Only departures from the defaults are written: offset 0, 0 and scale 1, 1 leave just the
        // texture name.
        if (slot.emptyDelivered) t["empty"] = true;
        if (!(slot.offset == Vector2{0, 0})) t["offset"] = vec(slot.offset);
        if (!(slot.scale == Vector2{1, 1})) t["scale"] = vec(slot.scale);
        props[name] = t;
    }
    // One sorted map, whatever the kind of each property.
    Json sorted = Json::object();
    std::vector<std::string> names;
    // The map keeps insertion order, so sorting means collecting the keys and inserting them again
    // in order.
    for (auto it = props.begin(); it != props.end(); ++it) names.push_back(it.key());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) sorted[n] = props[n];
    out["properties"] = sorted;
    return out;
}

// The active flag is the object's own: an object switched on under an inactive parent still shows
// true.
Json dumpState(const GameObject& root) {
    const Transform& t = root.transform();
    Json out = {{"name", root.name()},
                {"active", root.activeSelf()},
                {"position", vec(t.localPosition())},
                {"euler", vec(t.localEulerAngles())},
                {"scale", vec(t.localScale())}};
    Json components = Json::array();
    for (auto& ref : root.components()) {
        auto* c = ref.tryGet();
        if (!c) continue;
        const char* kind = kindOf(*c);
        if (!kind) continue;
        Json entry = component(*c);
        // Added after the fields, so the type is the last key of the entry.
        entry["type"] = kind;
        components.push_back(entry);
    }
    // An empty list leaves no key at all, for components as for children.
    if (!components.empty()) out["components"] = components;
    Json children = Json::array();
    for (const auto& child : root.children()) children.push_back(dumpState(*child));
    if (!children.empty()) out["children"] = children;
    return out;
}

}  // namespace engine
