#include "engine/json/JsonReader.h"

#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"

namespace engine::json {

nlohmann::json parseDocument(std::string_view text) {
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {  // syntax errors, and numbers too large for a double
        // nlohmann's message ends with "; last read: '<input>'": keep the position and reason only, so that a
        // secret in the text never reaches a log line through the error.
        std::string message = e.what();
        if (auto cut = message.find("; last read:"); cut != std::string::npos) message.erase(cut);
        if (auto prefix = message.find("] "); prefix != std::string::npos) message.erase(0, prefix + 2);
        throw JsonError(message);
    }
}

bool isValidJson(std::string_view text) { return nlohmann::json::accept(text.begin(), text.end()); }

namespace detail {

void wrongKind(const char* expected, const nlohmann::json& got) {
    throw JsonError(std::string("expected ") + expected + ", found " + got.type_name());
}

void rethrowInField(std::string_view key, const JsonError& inner) {
    std::string message = inner.what();
    std::string prefix = key.front() == '[' ? std::string(key) : "'" + std::string(key) + "'";
    // Nested fields read outermost first: 'frames' [2] 'x': expected a number.
    throw JsonError(prefix + (message.front() == '\'' || message.front() == '[' ? " " : ": ") + message);
}

const nlohmann::json* findMember(const nlohmann::json& object, std::string_view key, ReadMode mode) {
    auto it = object.find(key);
    if (it != object.end()) return &*it;
    if (mode == ReadMode::Loose) {
        for (auto m = object.begin(); m != object.end(); ++m) {
            if (text::iequals(m.key(), key)) return &m.value();
        }
    }
    return nullptr;
}

void numberOrBoolAsText(const nlohmann::json& j, std::string& out) {
    if (j.is_boolean()) out += j.get<bool>() ? "true" : "false";
    else if (j.is_number_unsigned()) out += std::to_string(j.get<uint64_t>());
    else if (j.is_number_integer()) out += std::to_string(j.get<int64_t>());
    else text::appendJsonDouble(out, j.get<double>());
}

std::optional<int64_t> integerFromText(const nlohmann::json& j) {
    if (!j.is_string()) return std::nullopt;
    return text::tryParseInt64(j.get_ref<const std::string&>());
}

}  // namespace detail
}  // namespace engine::json
