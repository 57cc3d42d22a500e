/*
 * A vector key may be left out, which gives the caller's fallback, but one that is present must be
 * an array of the exact length or the read throws. The writers pass each component through
 * number().
 */
#include "engine/render/FieldJson.h"

#include <charconv>
#include <cstdlib>

namespace engine::fields {

namespace {

float at(const Json& array, size_t i) { return array.at(i).get<float>(); }

// Null means the key is absent; a JSON null stored under the key still throws.
const Json* numbers(const Json& fields, const char* key, size_t count) {
    auto it = fields.find(key);
    if (it == fields.end()) return nullptr;
    if (!it->is_array() || it->size() != count)
        throw NodeTreeError(std::string("\"") + key + "\" must hold " + std::to_string(count) + " numbers");
    return &*it;
}

}  // namespace

Vector2 vec2(const Json& fields, const char* key, Vector2 fallback) {
    const Json* a = numbers(fields, key, 2);
    return a ? Vector2{at(*a, 0), at(*a, 1)} : fallback;
}

Vector3 vec3(const Json& fields, const char* key, Vector3 fallback) {
    const Json* a = numbers(fields, key, 3);
    return a ? Vector3{at(*a, 0), at(*a, 1), at(*a, 2)} : fallback;
}

Vector4 vec4(const Json& fields, const char* key, Vector4 fallback) {
    const Json* a = numbers(fields, key, 4);
    return a ? Vector4{at(*a, 0), at(*a, 1), at(*a, 2), at(*a, 3)} : fallback;
}

Json number(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0.0" in canonical texts
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf - 1, value).ptr;
    *end = '\0';
    // Parsing the short text gives the double nearest 0.3 for 0.3f; widening the float directly
    // would give 0.30000001192092896.
    return std::strtod(buf, nullptr);
}

Json write(Vector2 v) { return Json::array({number(v.x), number(v.y)}); }
Json write(Vector3 v) { return Json::array({number(v.x), number(v.y), number(v.z)}); }
Json write(Vector4 v) { return Json::array({number(v.x), number(v.y), number(v.z), number(v.w)}); }

}  // namespace engine::fields
