#include "foundation/common/ConfigMgr.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/text/StringUtil.h"

namespace avm {

using engine::text::split;
using engine::text::trim;

std::optional<ConfigMgr::Config> ConfigMgr::parseTable(std::string_view name, std::string_view text) {
    Config table;
    bool header = false;
    for (std::string_view line : split(text, '\n')) {
        line = trim(line);
        if (!header) {
            if (!line.empty() && line.front() == '#') continue;
            header = true;
            for (std::string_view column : split(line, '\t')) {
                std::string c(trim(column));
                for (const auto& existing : table.m_header) {
                    if (existing == c) {
                        engine::Log::error("ConfigMgr table " + std::string(name) + " has the same column->" + c);
                        return std::nullopt;
                    }
                }
                table.m_header.push_back(std::move(c));
            }
            continue;
        }
        std::vector<std::string_view> cells = split(line, '\t');
        ConfigLine row;
        for (size_t i = 0; i < cells.size() && i < table.m_header.size(); ++i) {
            row.m_lines.emplace(table.m_header[i], std::string(trim(cells[i])));
        }
        std::string key(cells.empty() ? std::string_view() : trim(cells.front()));
        if (!table.m_data.emplace(key, std::move(row)).second) {
            engine::Log::error("ConfigMgr table " + std::string(name) + " has the same key->" + key);
            return std::nullopt;
        }
    }
    return table;
}

void ConfigMgr::loadConfig(std::string name, std::string_view text) {
    name = engine::text::replaceAll(name, "res/config/", "");
    if (m_configs.contains(name)) {
        engine::Log::error("ConfigMgr::loadConfig has same config->" + name);
        return;
    }
    if (auto table = parseTable(name, text)) m_configs.emplace(std::move(name), std::move(*table));
}

ConfigValue ConfigMgr::getData(std::string_view file, std::string_view line, std::string_view cloum) const {
    if (!m_isInit) return {};
    auto table = m_configs.find(engine::text::toLower(file));
    if (table == m_configs.end()) return {};
    auto row = table->second.m_data.find(line);
    if (row == table->second.m_data.end()) return {};
    auto cell = row->second.m_lines.find(cloum);
    if (cell == row->second.m_lines.end()) return {};
    return ConfigValue(cell->second);
}

ConfigValue ConfigMgr::getDataByindex(std::string_view file, int line, std::string_view cloum) const {
    return getData(file, std::to_string(line), cloum);
}

void ConfigMgr::initAllConfig(const TextLoader& load) {
    if (m_isInit || m_initing) return;
    m_initing = true;
    engine::Ref<ConfigMgr> self(this);
    load("configs", [self, load](std::optional<std::string> list) {
        if (!self || !list) return;
        std::vector<std::string> names;
        for (std::string_view line : split(*list, '\n')) names.emplace_back(trim(line));
        size_t total = names.size();
        self->m_done = 0;
        for (const std::string& name : names) {
            if (name.empty()) {
                self->tableArrived(name, std::string(), total);
                continue;
            }
            try {
                load(name, [self, name, total](std::optional<std::string> text) {
                    if (self) self->tableArrived(name, std::move(text), total);
                });
            } catch (const std::exception&) {
                // a table that cannot be asked for is skipped
            }
        }
    });
}

void ConfigMgr::tableArrived(const std::string& name, std::optional<std::string> text, size_t total) {
    if (!name.empty()) {
        if (!text) {
            engine::Log::error("读取失败:" + name);
            engine::Log::error("ConfigMgr load file:" + name + "  failed!!!");
            m_initing = false;
            return;
        }
        loadConfig(name, *text);
    }
    if (++m_done == total) {
        m_isInit = true;
        m_initing = false;
    }
}

}  // namespace avm
