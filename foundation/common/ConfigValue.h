#pragma once
// One looked-up setting or table cell. Absent and empty texts are both "null"; conversions of a text that does
// not parse give 0, 0.0 or false.
#include <optional>
#include <string>

namespace avm {

class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::optional<std::string> data);

    bool isNull() const { return m_isNull; }
    const std::string& toString() const { return m_data; }
    int toInt() const;
    float toFloat() const;
    double toDouble() const;
    bool toBool() const;

private:
    std::string m_data;
    bool m_isNull = true;
};

}  // namespace avm
