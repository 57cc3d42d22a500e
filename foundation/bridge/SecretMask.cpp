/*
 * Replaces secret values in command and JSON texts so that the result can be logged. A cheap scan,
 * needsLook, lets most of the work be skipped; other texts go through Masker, a recursive parser
 * that copies its input while reading it. Values under keys containing "token" are replaced, and
 * strings that are themselves JSON are unwrapped, masked by a nested Masker and quoted again. The
 * parsing methods share one read position, pos_: each starts on the first character of its token
 * and leaves pos_ just behind it, and a syntax error anywhere voids the whole copy.
 */
#include "foundation/bridge/SecretMask.h"

#include <optional>

#include "engine/json/JsonWriter.h"
#include "engine/text/StringUtil.h"

namespace avm {
namespace {

using engine::text::icontains;
using engine::text::iequals;

// The quotes belong to the mask, so it stands as a complete JSON string wherever a value stood and
// the output still parses.
constexpr std::string_view kMasked = "\"***\"";
// Limits the recursion of value, object and array, so that deeply nested input ends as a syntax
// error before it can use up the stack.
constexpr int kMaxDepth = 256;

// One pass for both words: whether the text could hold a secret at all. A \u escape can spell either word
// in a key, so a text holding one is always looked at.
bool needsLook(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'u') return true;
        // 'T' is 0x54 and becomes 0x74, 't'. Other bytes may change into something meaningless,
        // which does no harm because iequals then compares the original text.
        char c = static_cast<char>(text[i] | 0x20);  // ASCII letters to lower case (a cheap first filter)
        if (c == 't' && iequals(text.substr(i, 5), "token")) return true;
        if (c == 'c' && iequals(text.substr(i, 9), "carrydata")) return true;
    }
    return false;
}

// Writes one code point as one to four UTF-8 bytes: 0xE9 is below 0x800 and gives 0xC3 0xA9.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Copies a JSON text while masking; any syntax error makes the whole result invalid.
class Masker {
public:
    explicit Masker(std::string_view in) : in_(in) {}

    // Whitespace, keys and unmasked values are copied exactly as written, so a text without
    // secrets comes out identical; stringValue relies on this when it compares the result with its
    // input. Anything left after the one top-level value is an error.
    std::optional<std::string> run() {
        std::string out;
        out.reserve(in_.size());
        space(out);
        if (!value(out, 0)) return std::nullopt;
        space(out);
        if (pos_ != in_.size()) return std::nullopt;
        return out;
    }

private:
    bool at(char c) const { return pos_ < in_.size() && in_[pos_] == c; }

    void space(std::string& out) {
        size_t start = pos_;
        while (pos_ < in_.size() && (in_[pos_] == ' ' || in_[pos_] == '\t' || in_[pos_] == '\n' || in_[pos_] == '\r'))
            ++pos_;
        out.append(in_.substr(start, pos_ - start));
    }

    // Reads a string token: `raw` is the token with its quotes. `decoded` gets its value only when an escape
    // could hide letters (\u); otherwise the raw text serves every look at it and `decoded` stays empty.
    bool string(std::string_view& raw, std::string& decoded, bool& escaped) {
        if (!at('"')) return false;
        size_t start = pos_;
        size_t end = start + 1;
        escaped = false;
        while (end < in_.size() && in_[end] != '"') {
            auto c = static_cast<unsigned char>(in_[end]);
            if (c < 0x20) return false;
            if (c == '\\') {
                if (end + 1 < in_.size() && in_[end + 1] == 'u') escaped = true;
                ++end;
            }
            ++end;
        }
        // The closing quote was not found, which includes a text ending in a lone backslash.
        if (end >= in_.size()) return false;
        if (!escaped) {
            pos_ = end + 1;
            raw = in_.substr(start, pos_ - start);
            return validEscapes(raw);
        }
        ++pos_;
        decoded.clear();
        while (pos_ < in_.size()) {
            char c = in_[pos_++];
            if (c == '"') {
                raw = in_.substr(start, pos_ - start);
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                decoded += c;
                continue;
            }
            if (pos_ >= in_.size()) return false;
            char e = in_[pos_++];
            switch (e) {
                case '"': case '\\': case '/': decoded += e; break;
                case 'b': decoded += '\b'; break;
                case 'f': decoded += '\f'; break;
                case 'n': decoded += '\n'; break;
                case 'r': decoded += '\r'; break;
                case 't': decoded += '\t'; break;
                case 'u': {
                    auto cp = hex4();
                    if (!cp) return false;
                    unsigned code = *cp;
                    if (code >= 0xD800 && code < 0xDC00 && in_.substr(pos_, 2) == "\\u") {
                        pos_ += 2;
                        auto low = hex4();
                        if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    }
                    appendUtf8(decoded, code);
                    break;
                }
                default: return false;
            }
        }
        return false;
    }

    // Escapes other than \u in a raw token: one of the simple letters after each backslash.
    static bool validEscapes(std::string_view raw) {
        for (size_t i = 1; i + 1 < raw.size(); ++i) {
            if (raw[i] != '\\') continue;
            if (std::string_view("\"\\/bfnrt").find(raw[i + 1]) == std::string_view::npos) return false;
            ++i;
        }
        return true;
    }

    // The value of a string token read by string(): decoded, or the raw text between the quotes.
    static std::string_view content(std::string_view raw, const std::string& decoded, bool escaped) {
        return escaped ? std::string_view(decoded) : raw.substr(1, raw.size() - 2);
    }

    // The full value of a raw token without \u escapes.
    static std::string unescapeSimple(std::string_view raw) {
        std::string out;
        for (size_t i = 1; i + 1 < raw.size(); ++i) {
            char c = raw[i];
            if (c == '\\') {
                // Relies on validEscapes having passed, so a character does follow the backslash;
                // a quote, backslash or slash stands for itself.
                char e = raw[++i];
                c = e == 'b' ? '\b' : e == 'f' ? '\f' : e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
            }
            out += c;
        }
        return out;
    }

    std::optional<unsigned> hex4() {
        // The length is checked once for all four digits. Each digit shifts the earlier ones up by
        // four bits, so 00e9 gives 0xE9.
        if (pos_ + 4 > in_.size()) return std::nullopt;
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = in_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        return v;
    }

    bool value(std::string& out, int depth) {
        // Containers pass depth + 1 to their members, so the members of the 256th nested container
        // are still read and those of a 257th are refused.
        if (depth > kMaxDepth || pos_ >= in_.size()) return false;
        char c = in_[pos_];
        if (c == '{') return object(out, depth + 1);
        if (c == '[') return array(out, depth + 1);
        if (c == '"') {
            std::string_view raw;
            std::string decoded;
            bool escaped = false;
            if (!string(raw, decoded, escaped)) return false;
            stringValue(out, raw, decoded, escaped, false);
            return true;
        }
        // Only the literal's own letters are consumed; in "truex" the caller then meets the x and
        // fails.
        for (std::string_view literal : {"true", "false", "null"}) {
            if (in_.substr(pos_, literal.size()) == literal) {
                pos_ += literal.size();
                out += literal;
                return true;
            }
        }
        size_t start = pos_;
        // A number is delimited and not fully checked: it must start with a minus sign or a digit,
        // and the run of number characters is copied with its spelling kept.
        while (pos_ < in_.size() && (std::string_view("+-.eE0123456789").find(in_[pos_]) != std::string_view::npos))
            ++pos_;
        if (pos_ == start || !(in_[start] == '-' || (in_[start] >= '0' && in_[start] <= '9'))) return false;
        out.append(in_.substr(start, pos_ - start));
        return true;
    }

    // A string value: kept as it is unless it is a JSON text holding a secret, or the carried data.
    static void stringValue(std::string& out, std::string_view raw, std::string& decoded, bool escaped,
                            bool carried) {
        // Ordinary strings leave here without being unescaped or parsed. Carried data goes on
        // regardless, because it also has to prove that it is JSON.
        if (!carried && !needsLook(content(raw, decoded, escaped))) {
            out += raw;
            return;
        }
        if (!escaped) decoded = unescapeSimple(raw);
        std::optional<std::string> inner = Masker(decoded).run();
        if (!inner) {
            // Not a JSON text: carried data is masked whole, while an ordinary string, such as a
            // sentence that mentions a token, is kept.
            out += carried ? kMasked : raw;
        } else if (*inner == decoded) {
            // Nothing was masked, so the original token is kept with its own choice of escapes
            // instead of being quoted anew.
            out += raw;
        } else {
            // Quoting restores the escapes that were removed for the nested pass:
            // "{\"token\":\"a\"}" comes out as "{\"token\":\"***\"}".
            engine::json::appendQuoted(out, *inner);
        }
    }

    bool object(std::string& out, int depth) {
        out += in_[pos_++];
        space(out);
        if (at('}')) {
            out += in_[pos_++];
            return true;
        }
        while (true) {
            std::string_view rawKey;
            std::string decodedKey;
            bool keyEscaped = false;
            if (!string(rawKey, decodedKey, keyEscaped)) return false;
            // The view points into the input or into decodedKey, which is declared inside the
            // loop, so it is valid for this member only.
            std::string_view key = content(rawKey, decodedKey, keyEscaped);
            out += rawKey;
            space(out);
            if (!at(':')) return false;
            out += in_[pos_++];
            space(out);
            // A match anywhere in the key counts, as in "accessToken". The value may be of any
            // type and is still parsed, into a string that is dropped, because pos_ has to move
            // past it: {"accessToken":{"a":1}} becomes {"accessToken":"***"}.
            if (icontains(key, "token")) {
                std::string discarded;
                if (!value(discarded, depth)) return false;
                out += kMasked;
            } else if (iequals(key, "carryData") && at('"')) {
                // Only a string is handled as carried data; an object or array under this key
                // takes the ordinary path below and is masked member by member.
                std::string_view raw;
                std::string decoded;
                bool escaped = false;
                if (!string(raw, decoded, escaped)) return false;
                stringValue(out, raw, decoded, escaped, true);
            } else if (!value(out, depth)) {
                return false;
            }
            space(out);
            // After a comma the loop demands another key, so {"a":1,} is an error.
            if (at(',')) {
                out += in_[pos_++];
                space(out);
                continue;
            }
            if (!at('}')) return false;
            out += in_[pos_++];
            return true;
        }
    }

    bool array(std::string& out, int depth) {
        out += in_[pos_++];
        space(out);
        if (at(']')) {
            out += in_[pos_++];
            return true;
        }
        while (true) {
            // An array has no keys of its own, so secrets are found inside its elements; a closing
            // bracket straight after a comma fails here.
            if (!value(out, depth)) return false;
            space(out);
            if (at(',')) {
                out += in_[pos_++];
                space(out);
                continue;
            }
            if (!at(']')) return false;
            out += in_[pos_++];
            return true;
        }
    }

    // A view and not a copy: the text has to outlive the Masker, as decoded does in stringValue.
    std::string_view in_;
    size_t pos_ = 0;
};

}  // namespace

namespace {

// A text already known to hold one of the words.
std::string maskLooked(std::string_view json) {
    // Without a successful parse there are no keys to mask by, so a text in which the word "token"
    // can be read is replaced as a whole.
    if (auto masked = Masker(json).run()) return *masked;
    return icontains(json, "token") ? "***" : std::string(json);
}

}  // namespace

std::string maskJsonSecrets(std::string_view json) {
    return needsLook(json) ? maskLooked(json) : std::string(json);
}

std::string maskCommandText(std::string_view text) {
    if (!needsLook(text)) return std::string(text);
    // The command name before the first colon is not JSON and would make the parse fail, so it is
    // split off and copied as it is.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return maskLooked(text);
    std::string out(text.substr(0, colon + 1));
    // The body is scanned again because the first hit may have been in the name: for
    // "TokenCheck:{}" the body {} needs no parsing.
    out += maskJsonSecrets(text.substr(colon + 1));
    return out;
}

}  // namespace avm
