#include "foundation/common/sysConfig.h"

#include "engine/base/Log.h"
#include "engine/text/StringUtil.h"

namespace avm {

void sysConfig::parseStr(std::string_view text) {
    m_sysKey.clear();
    for (std::string_view line : engine::text::split(text, '\n')) {
        line = engine::text::trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon + 1 == line.size()) continue;
        std::string_view key = line.substr(0, colon);
        if (m_sysKey.contains(key)) {
            engine::Log::warning("sysConfig parseStr waring key has the same key-->" + std::string(key));
            continue;
        }
        m_sysKey.emplace(std::string(key), ConfigValue(std::string(line.substr(colon + 1))));
    }
}

ConfigValue sysConfig::getData(std::string_view key) const {
    auto it = m_sysKey.find(key);
    return it == m_sysKey.end() ? ConfigValue() : it->second;
}

}  // namespace avm
