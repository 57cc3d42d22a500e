/*
 * Turns a value into JSON text, choosing the form at compile time from the value's static type.
 * write starts an empty string and passes it to appendValue, which picks one branch; nested values
 * come back to appendValue through appendRecord, appendKey and the container branches. The one
 * output string is shared by the whole recursion, so each step must append exactly its own piece,
 * and the enclosing level adds the commas and colons.
 */
#pragma once
// The record writer: compact (no white space), fields in declaration order, null for an absent value, nested
// records as objects, texts with standard escaping and non-ASCII characters as they are, integers plain, float32
// as its own shortest text and always with a decimal point (0.93f -> 0.93, 1.0f -> 1.0), integer-keyed maps as
// objects with decimal member names, date-times in the ISO form "2024-01-29T12:34:56.1234567+08:00".
//
//   std::string text = engine::json::write(record);
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/Nullable.h"
#include "engine/json/RawJson.h"
#include "engine/json/Record.h"
#include "engine/text/DateFormat.h"
#include "engine/text/FloatText.h"
#include "engine/time/DateTime.h"

namespace engine::json {

// Appends `text` as a JSON string (with its quotes).
void appendQuoted(std::string& out, std::string_view text);
void appendJsonValue(std::string& out, const nlohmann::json& value);
void appendJsonValue(std::string& out, const nlohmann::ordered_json& value);

namespace detail {
// These traits match the exact template only, not classes derived from it: IsVector is false for
// Nullable<std::vector<int>>.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsMap : std::false_type {};
template <class K, class V, class C, class A> struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A> struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T> struct IsPointer : std::false_type {};
template <class T, class D> struct IsPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsPointer<std::shared_ptr<T>> : std::true_type {};
// Depends on a template parameter, so a static_assert on it fires only when a branch is
// instantiated for an unsupported type, not when the template is merely defined.
template <class> inline constexpr bool kUnsupported = false;
}  // namespace detail

// Declared ahead because appendRecord and appendKey call it, and it calls both of them.
template <class T>
void appendValue(std::string& out, const T& value);

template <Record T>
void appendRecord(std::string& out, const T& record) {
    out += '{';
    bool first = true;
    forEachField(record, [&](const auto& field, const auto& member) {
        if (!first) out += ',';
        first = false;
        appendQuoted(out, field.key);
        out += ':';
        appendValue(out, member);
    });
    out += '}';
}

// JSON member names must be strings, so an integer or enum key gets quotes around its number: 7
// becomes "7", which readKey turns back into 7.
template <class K>
void appendKey(std::string& out, const K& key) {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        out += '"';
        appendValue(out, key);
        out += '"';
    } else {
        appendQuoted(out, key);
    }
}

template <class T>
void appendValue(std::string& out, const T& value) {
    using detail::IsMap, detail::IsOptional, detail::IsPointer, detail::IsVector;
    // The order of the branches matters. Nullable comes first because it derives from its T: a
    // Nullable<std::string> would otherwise match the text branch and a null would be written as
    // "". value() returns the base T, so the inner call does not come back to this branch.
    // Likewise bool must precede the integral branch, since it counts as an integral type.
    if constexpr (detail::IsNullable<T>::value) {
        if (value.isNull()) out += "null";
        else appendValue(out, value.value());
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        text::appendJsonFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        text::appendJsonDouble(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        appendValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out
        // of room and its error code needs no check.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, r.ptr);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        appendQuoted(out, value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        appendQuoted(out, text::formatIso(value));
    } else if constexpr (std::is_same_v<T, RawJson>) {
        // Goes in without quotes or escaping, so the text must already be one complete JSON value.
        // Both arms are string_views to give the conditional one type without copying the text.
        out += value.text.empty() ? std::string_view("null") : std::string_view(value.text);
    } else if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>) {
        appendJsonValue(out, value);
    } else if constexpr (IsOptional<T>::value || IsPointer<T>::value) {
        if (value) appendValue(out, *value);
        else out += "null";
    } else if constexpr (Record<T>) {
        appendRecord(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            appendValue(out, item);
        }
        out += ']';
    } else if constexpr (IsMap<T>::value) {
        out += '{';
        bool first = true;
        // A std::map gives its members in key order; an unordered_map gives no fixed order, so
        // equal maps may produce different texts.
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            appendKey(out, key);
            out += ':';
            appendValue(out, item);
        }
        out += '}';
    } else {
        static_assert(detail::kUnsupported<T>, "field kind not supported by the JSON writer");
    }
}

template <class T>
std::string write(const T& value) {
    std::string out;
    // Only spares small records the first reallocations; longer output grows as usual.
    out.reserve(128);
    appendValue(out, value);
    return out;
}

}  // namespace engine::json
