#pragma once
// A settings text: one "key:value" per line. Lines are trimmed; empty lines and lines starting with '#' are
// skipped, elsewhere '#' starts a comment (the text before it is not trimmed again); the first ':' splits, and
// key and value are taken as they stand; a line without a key or without a value is skipped; the first of
// repeated keys wins (the others are logged as warnings).
#include <map>
#include <string>
#include <string_view>

#include "foundation/common/ConfigValue.h"

namespace avm {

class sysConfig {
public:
    sysConfig() = default;
    explicit sysConfig(std::string_view text) { parseStr(text); }

    // Reads a text again, after clearing the settings.
    void parseStr(std::string_view text);
    // The stored value, or an empty one for an unknown key.
    ConfigValue getData(std::string_view key) const;
    size_t size() const { return m_sysKey.size(); }

private:
    std::map<std::string, ConfigValue, std::less<>> m_sysKey;
};

}  // namespace avm
