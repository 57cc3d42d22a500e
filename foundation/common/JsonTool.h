#pragma once
// JSON text to record and back, for web replies, stored files and message payloads.
//
//   std::string text = JsonTool::Serialize(record);                 // compact, declaration order, null for absent
//   std::optional<Reply> reply = JsonTool::Deserialize<Reply>(text);  // "" or "null" -> nothing
//
// Deserialize matches keys by field name, then ignoring letter case; a number or boolean read into a text
// field becomes its text; missing keys keep the defaults and unknown keys are ignored. Text that is not JSON,
// or a value of the wrong kind, throws engine::json::JsonError: the caller's step stops there.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace avm {

class JsonTool {
public:
    template <class T>
    static std::string Serialize(const T& value) {
        return engine::json::write(value);
    }

    template <class T>
    static std::optional<T> Deserialize(std::string_view jsonString) {
        return engine::json::readLoose<T>(jsonString);
    }
};

}  // namespace avm
