#include "foundation/common/ConfigValue.h"

#include "engine/text/Parse.h"

namespace avm {

ConfigValue::ConfigValue(std::optional<std::string> data)
    : m_data(data.value_or(std::string())), m_isNull(!data || data->empty()) {}

int ConfigValue::toInt() const { return engine::text::tryParseInt32(m_data).value_or(0); }
float ConfigValue::toFloat() const { return engine::text::tryParseFloat(m_data).value_or(0.0f); }
double ConfigValue::toDouble() const { return engine::text::tryParseDouble(m_data).value_or(0.0); }
bool ConfigValue::toBool() const { return engine::text::tryParseBool(m_data).value_or(false); }

}  // namespace avm
