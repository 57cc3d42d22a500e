#pragma once
// Reading and writing the engine components' fields in node-tree files: vectors as arrays of numbers, and
// asset references either as a built-in resource path ("animationcontroller/LocalManAC3") or as an inline
// definition object, which is made into a new asset of the current engine.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Vector2.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"

namespace engine::fields {

using Json = nlohmann::ordered_json;

Vector2 vec2(const Json& fields, const char* key, Vector2 fallback);
Vector3 vec3(const Json& fields, const char* key, Vector3 fallback);
Vector4 vec4(const Json& fields, const char* key, Vector4 fallback);
Json write(Vector2 v);
Json write(Vector3 v);
Json write(Vector4 v);

// The shortest float32 text as a JSON number (0.3f -> 0.3).
Json number(float value);

// An asset reference: a name of the bundle being read, else a built-in resource path, of T's kind; an object
// is handed to `makeInline`.
// A path that finds nothing throws NodeTreeError (a scene must not silently lose its materials).
template <class T>
Ref<T> asset(const Json& value, const std::function<std::unique_ptr<T>(const Json&)>& makeInline) {
    if (value.is_null()) return {};
    if (value.is_string()) {
        // A template read from a bundle names the bundle's own assets; otherwise a built-in resource path.
        auto found = AssetBundle::loadFromLoadingBundle(value.get<std::string>(), T::kind).template as<T>();
        if (!found) found = Resources::Load<T>(value.get<std::string>());
        if (!found) throw NodeTreeError("no " + std::string(T::kind.name) + " at \"" + value.get<std::string>() + "\"");
        return found;
    }
    if (!value.is_object()) throw NodeTreeError(std::string("a ") + T::kind.name + " reference must be a path or an object");
    return Engine::current().assets().add(makeInline(value));
}

}  // namespace engine::fields
