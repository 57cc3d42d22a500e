#pragma once
// The tab-separated configuration tables, reached as Singleton<ConfigMgr>::Instance().
//
// A table text: leading lines starting with '#' are skipped, the first other line names the columns (tabs
// between), every later line is a row whose key is its first cell. Lines and cells are trimmed. A repeated
// column or row key stops the loading of that table (logged) and it is not registered.
//
//   ConfigMgr::loadConfig("plotcolor", text);
//   ConfigValue v = Singleton<ConfigMgr>::Instance()->getData("PlotColor", "3", "r");
//
// Look-ups lower the table name and find nothing until every table has loaded (IsInit). The tables come from
// the resource pool: initAllConfig takes the loader that reads a configuration text by name (the pool's
// LoadConfig), asks it for "configs", the list of table names, and then for each table.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "foundation/common/ConfigValue.h"

namespace avm {

class ConfigMgr : public engine::Behaviour {
public:
    struct ConfigLine {
        std::map<std::string, std::string, std::less<>> m_lines;  // column name -> cell
    };
    struct Config {
        std::vector<std::string> m_header;
        std::map<std::string, ConfigLine, std::less<>> m_data;  // row key -> row
    };
    // Reads the configuration text of that name and calls back with it, or with nothing when it is missing.
    using TextLoader =
        std::function<void(const std::string& name, std::function<void(std::optional<std::string>)> done)>;

    bool IsInit() const { return m_isInit; }
    ConfigValue getData(std::string_view file, std::string_view line, std::string_view cloum) const;
    ConfigValue getDataByindex(std::string_view file, int line, std::string_view cloum) const;

    void initAllConfig(const TextLoader& load);
    // Parses one table and registers it under the name without any "res/config/".
    void loadConfig(std::string name, std::string_view text);

    // Parses a table text; nothing (and an error line naming the table) when a key repeats.
    static std::optional<Config> parseTable(std::string_view name, std::string_view text);

private:
    void tableArrived(const std::string& name, std::optional<std::string> text, size_t total);

    std::map<std::string, Config, std::less<>> m_configs;
    bool m_isInit = false;
    bool m_initing = false;
    size_t m_done = 0;
};

}  // namespace avm
