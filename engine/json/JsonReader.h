#pragma once
// The record readers. nlohmann-json parses; the fields are filled by name from the record's field list.
//
// Two strengths share one mapping:
//  - Exact (the engine's utility reader, used for host command bodies): keys match field names exactly.
//  - Loose (JsonTool.Deserialize): a key that matches no field exactly is matched ignoring letter case, and a
//    JSON number or boolean read into a text field becomes its text (200 -> "200").
// In both, keys missing from the text leave the field at its initial value, unknown keys are ignored, null
// leaves a plain field at its initial value (an optional or pointer field becomes empty), and a value of the
// wrong kind is a JsonError naming the field. Enumerations read from a number or a numeric string.
//
//   std::optional<Rec> rec = engine::json::readExact<Rec>(body);   // empty body -> no record
//   std::optional<Rec> rec = engine::json::readLoose<Rec>(text);   // "" or "null" -> no record
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonError.h"
#include "engine/json/JsonWriter.h"
#include "engine/json/RawJson.h"
#include "engine/json/Record.h"

namespace engine::json {

enum class ReadMode { Exact, Loose };

// Parses a JSON text; a syntax error becomes a JsonError with the parser's message (position and reason, never
// the input text).
nlohmann::json parseDocument(std::string_view text);
// True when the text is a JSON document.
bool isValidJson(std::string_view text);

namespace detail {

[[noreturn]] void wrongKind(const char* expected, const nlohmann::json& got);
[[noreturn]] void rethrowInField(std::string_view key, const JsonError& inner);
const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key, ReadMode mode);
void numberOrBoolAsText(const nlohmann::json& j, std::string& out);

template <class I>
I readInteger(const nlohmann::json& j) {
    using Lim = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(Lim::max())) return static_cast<I>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if constexpr (std::is_signed_v<I>) {
            if (v >= static_cast<int64_t>(Lim::min()) && v <= static_cast<int64_t>(Lim::max())) return static_cast<I>(v);
        } else {
            if (v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(Lim::max())) return static_cast<I>(v);
        }
    } else if (j.is_number_float()) {
        double v = j.get<double>();
        // Range first: casting an out-of-range double is undefined.
        const double limit = std::ldexp(1.0, Lim::digits);  // max + 1, exact as a double
        const double low = std::is_signed_v<I> ? -limit : 0.0;
        if (v >= low && v < limit && std::trunc(v) == v) return static_cast<I>(v);
    } else {
        wrongKind("an integer", j);
    }
    throw JsonError("number out of range for an integer field");
}

std::optional<int64_t> integerFromText(const nlohmann::json& j);

}  // namespace detail

template <class T>
void readValue(const nlohmann::json& j, T& out, ReadMode mode);

template <Record T>
void readRecord(const nlohmann::json& j, T& out, ReadMode mode) {
    if (!j.is_object()) detail::wrongKind("an object", j);
    forEachField(out, [&](const auto& field, auto& member) {
        const nlohmann::json* value = detail::findMember(j, field.key, mode);
        if (!value) return;
        // An alias gives way to the field's own key wherever that stands.
        if (!field.aliasOf.empty() && detail::findMember(j, field.aliasOf, mode)) return;
        try {
            readValue(*value, member, mode);
        } catch (const JsonError& e) {
            detail::rethrowInField(field.key, e);
        }
    });
}

template <class K>
K readKey(const std::string& key) {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        auto v = detail::integerFromText(nlohmann::json(key));
        if (!v) throw JsonError("member name is not an integer");
        return static_cast<K>(*v);
    } else {
        return K(key);
    }
}

template <class T>
void readValue(const nlohmann::json& j, T& out, ReadMode mode) {
    using detail::IsMap, detail::IsOptional, detail::IsPointer, detail::IsVector;
    if constexpr (detail::IsNullable<T>::value) {
        if (j.is_null()) {
            out.setNull();
        } else {
            readValue(j, out.value(), mode);
            out.markValue();  // a value now, also when empty
        }
    } else if constexpr (std::is_same_v<T, RawJson>) {
        out.text.clear();
        if (!j.is_null()) appendJsonValue(out.text, j);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            readValue(j, value, mode);
            out = std::move(value);
        }
    } else if constexpr (IsPointer<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            auto value = std::make_unique<typename T::element_type>();
            readValue(j, *value, mode);
            out = std::move(value);
        }
    } else if (j.is_null()) {
        return;  // a plain field keeps its initial value
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) detail::wrongKind("true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) detail::wrongKind("a number", j);
        double v = j.get<double>();
        if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw JsonError("number out of range");
        out = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        if (j.is_string()) {
            auto v = detail::integerFromText(j);
            if (!v) detail::wrongKind("a number", j);
            out = static_cast<T>(detail::readInteger<U>(nlohmann::json(*v)));
        } else {
            out = static_cast<T>(detail::readInteger<U>(j));
        }
    } else if constexpr (std::is_integral_v<T>) {
        out = detail::readInteger<T>(j);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        if (!j.is_string()) detail::wrongKind("a date-time text", j);
        auto t = text::parseIso(j.get_ref<const std::string&>());
        if (!t) throw JsonError("not a date-time: expected the form 2024-01-29T12:34:56.1234567+08:00");
        out = *t;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string()) {
            out = j.get_ref<const std::string&>();
        } else if (mode == ReadMode::Loose && (j.is_number() || j.is_boolean())) {
            out.clear();
            detail::numberOrBoolAsText(j, out);
        } else {
            detail::wrongKind("a text", j);
        }
    } else if constexpr (Record<T>) {
        readRecord(j, out, mode);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) detail::wrongKind("an array", j);
        out.clear();
        out.reserve(j.size());
        size_t index = 0;
        for (const auto& item : j) {
            try {
                typename T::value_type value{};  // not emplace_back(): std::vector<bool> hands out proxies
                readValue(item, value, mode);
                out.push_back(std::move(value));
            } catch (const JsonError& e) {
                detail::rethrowInField("[" + std::to_string(index) + "]", e);
            }
            ++index;
        }
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) detail::wrongKind("an object", j);
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                readValue(it.value(), out[readKey<typename T::key_type>(it.key())], mode);
            } catch (const JsonError& e) {
                detail::rethrowInField(it.key(), e);
            }
        }
    } else {
        static_assert(detail::kUnsupported<T>, "field kind not supported by the JSON reader");
    }
}

// Reads a whole value of type T (usually a record) from a parsed document.
template <class T>
T fromJson(const nlohmann::json& j, ReadMode mode) {
    T value{};
    readValue(j, value, mode);
    return value;
}

template <class T>
std::optional<T> readExact(std::string_view text) {
    if (text.empty()) return std::nullopt;
    nlohmann::json doc = parseDocument(text);
    if (doc.is_null()) return std::nullopt;
    return fromJson<T>(doc, ReadMode::Exact);
}

template <class T>
std::optional<T> readLoose(std::string_view text) {
    if (text.empty()) return std::nullopt;
    nlohmann::json doc = parseDocument(text);
    if (doc.is_null()) return std::nullopt;
    return fromJson<T>(doc, ReadMode::Loose);
}

}  // namespace engine::json
