/*
 * Loads two built-in texts at start and answers lookups by expression name from what it parsed.
 * The JSON text becomes definitions of timed steps; the segment text becomes a map of values and a
 * list of them. Before Start the lookups find nothing. getMorph hands out a pointer into the map,
 * so a player copies the definition before running its clock.
 */
#include "avatar/morph/TavioMorphManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/common/JsonTool.h"

namespace avm {

namespace {

std::string builtInText(const char* path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    return asset ? std::string(asset->text()) : std::string();
}

std::string trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

void TavioMorphManager::Register() { engine::ComponentRegistry::instance().add<TavioMorphManager>("TavioMorphManager"); }

void TavioMorphManager::Start() {
    InitData(builtInText("config/MorphJson"));
    InitData2(builtInText("config/MorphConfig"));
}

void TavioMorphManager::InitData(const std::string& jsonData) {
    std::optional<jsonMorphData> root;
    try {
        root = JsonTool::Deserialize<jsonMorphData>(jsonData);
    } catch (const engine::json::JsonError& e) {
        engine::Log::error(std::string("MorphJson: ") + e.what());
        return;
    }
    if (!root) return;
    for (auto& info : root->data) {
        if (info.morphname.empty()) continue;
        // PlayMorphInfo declares a copy constructor and so has no move constructor: this copies,
        // and the stored clock is 0 whatever "_curtime" says.
        _morphdata.try_emplace(info.morphname, std::move(info));
    }
}

void TavioMorphManager::InitData2(const std::string& data) {
    const std::string_view text = data;
    for (size_t pos = 0; pos <= text.size();) {
        // The minimum turns "not found" into the text's end, so a last segment without ';' is
        // still read and the loop then stops.
        const size_t end = std::min(text.find(';', pos), text.size());
        const std::string_view segment = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t slash = segment.find('/');
        if (slash == std::string_view::npos) continue;
        const std::string_view after = segment.substr(slash + 1);
        // The value ends at a second slash: "a / x /y" gives name "a" and value "x".
        std::string value = trimmed(after.substr(0, after.find('/')));
        _morphdata2[trimmed(segment.substr(0, slash))] = value;
        _morphdata3.push_back(std::move(value));
    }
}

const PlayMorphInfo* TavioMorphManager::getMorph(const std::string& name) const {
    auto it = _morphdata.find(name);
    return it == _morphdata.end() ? nullptr : &it->second;
}

std::string TavioMorphManager::getMorph2(const std::string& name) const {
    auto it = _morphdata2.find(name);
    return it == _morphdata2.end() ? std::string() : it->second;
}

}  // namespace avm
