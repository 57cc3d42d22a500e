/*
 * Holds the non-template half of the writer: text escaping and the walk over an already parsed
 * nlohmann value. Both appendJsonValue overloads run one recursive template, which hands numbers
 * back to appendValue and texts and member names to appendQuoted, so a parsed document gets the
 * same number and text forms as a record field. Output is appended to the caller's string, which
 * is never cleared here.
 */
#include "engine/json/JsonWriter.h"

namespace engine::json {

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the bytes that need no escape
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because as negative signed chars the UTF-8 bytes from 0x80 up would pass for
        // control characters and be escaped.
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Flushes the plain bytes before the escape in one go. For a"b the quote at index 1 copies
        // a and sets run to 2; the append after the loop then copies b.
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

namespace {

// A template because json and ordered_json are distinct types: the first iterates its members
// sorted by key, the second in insertion order.
template <class J>
void appendJson(std::string& out, const J& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::discarded: out += "null"; break;
        case nlohmann::json::value_t::boolean: out += value.template get<bool>() ? "true" : "false"; break;
        case nlohmann::json::value_t::number_integer: appendValue(out, value.template get<int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned: appendValue(out, value.template get<uint64_t>()); break;
        case nlohmann::json::value_t::number_float: appendValue(out, value.template get<double>()); break;
        case nlohmann::json::value_t::string: appendQuoted(out, value.template get_ref<const std::string&>()); break;
        case nlohmann::json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                appendJson(out, item);
            }
            out += ']';
            break;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                appendQuoted(out, it.key());
                out += ':';
                appendJson(out, it.value());
            }
            out += '}';
            break;
        }
        case nlohmann::json::value_t::binary: out += "null"; break;
    }
}

}  // namespace

void appendJsonValue(std::string& out, const nlohmann::json& value) { appendJson(out, value); }
void appendJsonValue(std::string& out, const nlohmann::ordered_json& value) { appendJson(out, value); }

}  // namespace engine::json
