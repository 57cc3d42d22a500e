#pragma once
// Records: plain structs whose JSON keys are their field names, declared once for the readers and the writer.
//
//   struct CmdU2MSetBusinessSceneB : CmdU2MBase {
//       std::string userToken;
//       std::optional<std::string> roleAvatarDataJson;   // null and "" differ on the wire
//   };
//   AVM_RECORD(CmdU2MSetBusinessSceneB, userToken, roleAvatarDataJson)
//
// AVM_RECORD goes at namespace scope in the record's own namespace, right after the struct. A record that adds
// fields to a record base lists its base first: AVM_RECORD_DERIVED(Reply, ReplyBase, data). Inside a struct
// (for records nested in a class) use AVM_RECORD_MEMBERS(Type, fields...). Alias keys, written after the fields
// with the values of the fields they stand for: AVM_RECORD_ALIASES(RoleInfo, (m_name, m_action), (Action, m_action)).
// A key that is not a valid C++ name is declared by hand with the same function the macros write:
//   inline auto avmRecordFields(std::type_identity<Weird>) {
//       return std::make_tuple(engine::json::field("class", &Weird::klass));
//   }
// A derived struct is not a record until it declares its own list (its base's list is never used for it).
//
// Field kinds: std::string, std::optional<T> (null when empty), bool, integers, float (written as float32's
// shortest text), double, enums (as integers; numeric strings are read too), nested records, std::vector<T>,
// std::map<std::string, T>, std::map<integer, T> (decimal member names), std::unique_ptr<T> (null when empty),
// engine::DateTime (ISO text), engine::json::RawJson (any JSON value kept as its text), nlohmann::json, and
// engine::json::Nullable<T> of a text, list or map (null and empty kept apart, Nullable.h).
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine::json {

template <class C, class M>
struct Field {
    std::string_view key;
    M C::*member;
    // For an alias key: the key of the field it stands for. The writer writes the value again under the alias;
    // a reader takes the alias only when the object lacks the field's own key.
    std::string_view aliasOf = {};
};

template <class C, class M>
constexpr Field<C, M> field(std::string_view key, M C::*member) {
    return {key, member};
}

template <class C, class M>
constexpr Field<C, M> alias(std::string_view key, std::string_view fieldKey, M C::*member) {
    return {key, member, fieldKey};
}

// Found by argument-dependent lookup in the record's namespace.
void avmRecordFields() = delete;

template <class T>
concept Record = requires { avmRecordFields(std::type_identity<T>{}); };

template <Record T>
constexpr auto fieldsOf() {
    return avmRecordFields(std::type_identity<T>{});
}

// Calls fn(field descriptor, member reference) for every field in declaration order.
template <class T, class Fn>
    requires Record<std::remove_const_t<T>>
void forEachField(T& record, Fn&& fn) {
    std::apply([&](const auto&... f) { (fn(f, record.*(f.member)), ...); }, fieldsOf<std::remove_const_t<T>>());
}

}  // namespace engine::json

// A for-each over macro arguments (up to 256).
#define AVM_JSON_PARENS ()
#define AVM_JSON_EXPAND(...) AVM_JSON_EXPAND3(AVM_JSON_EXPAND3(AVM_JSON_EXPAND3(AVM_JSON_EXPAND3(__VA_ARGS__))))
#define AVM_JSON_EXPAND3(...) AVM_JSON_EXPAND2(AVM_JSON_EXPAND2(AVM_JSON_EXPAND2(AVM_JSON_EXPAND2(__VA_ARGS__))))
#define AVM_JSON_EXPAND2(...) AVM_JSON_EXPAND1(AVM_JSON_EXPAND1(AVM_JSON_EXPAND1(AVM_JSON_EXPAND1(__VA_ARGS__))))
#define AVM_JSON_EXPAND1(...) __VA_ARGS__
#define AVM_JSON_FOR_EACH(macro, T, ...) __VA_OPT__(AVM_JSON_EXPAND(AVM_JSON_FOR_EACH_HELPER(macro, T, __VA_ARGS__)))
#define AVM_JSON_FOR_EACH_HELPER(macro, T, a1, ...) \
    macro(T, a1) __VA_OPT__(, AVM_JSON_FOR_EACH_AGAIN AVM_JSON_PARENS(macro, T, __VA_ARGS__))
#define AVM_JSON_FOR_EACH_AGAIN() AVM_JSON_FOR_EACH_HELPER
#define AVM_JSON_FIELD(T, name) ::engine::json::field(#name, &T::name)

#define AVM_RECORD(Type, ...)                                                              \
    [[maybe_unused]] inline constexpr auto avmRecordFields(std::type_identity<Type>) {                 \
        return std::make_tuple(AVM_JSON_FOR_EACH(AVM_JSON_FIELD, Type, __VA_ARGS__));    \
    }

#define AVM_RECORD_DERIVED(Type, Base, ...)                                                   \
    [[maybe_unused]] inline constexpr auto avmRecordFields(std::type_identity<Type>) {                    \
        return std::tuple_cat(avmRecordFields(std::type_identity<Base>{}),            \
                              std::make_tuple(AVM_JSON_FOR_EACH(AVM_JSON_FIELD, Type, __VA_ARGS__))); \
    }

// Alias keys after the fields: AVM_RECORD_ALIASES(RoleInfo, (m_name, m_action), (Action, m_action))
#define AVM_JSON_UNPAREN(...) __VA_ARGS__
#define AVM_JSON_ALIAS(T, pair) AVM_JSON_ALIAS_I(T, AVM_JSON_UNPAREN pair)
#define AVM_JSON_ALIAS_I(...) AVM_JSON_ALIAS_II(__VA_ARGS__)
#define AVM_JSON_ALIAS_II(T, aliasName, name) ::engine::json::alias(#aliasName, #name, &T::name)
#define AVM_RECORD_ALIASES(Type, fields, ...)                                                       \
    [[maybe_unused]] inline constexpr auto avmRecordFields(std::type_identity<Type>) {             \
        return std::make_tuple(AVM_JSON_FOR_EACH(AVM_JSON_FIELD, Type, AVM_JSON_UNPAREN fields), \
                               AVM_JSON_FOR_EACH(AVM_JSON_ALIAS, Type, __VA_ARGS__));             \
    }

#define AVM_RECORD_MEMBERS(Type, ...)                                                      \
    friend constexpr auto avmRecordFields(std::type_identity<Type>) {                                  \
        return std::make_tuple(AVM_JSON_FOR_EACH(AVM_JSON_FIELD, Type, __VA_ARGS__));    \
    }
