#pragma once
// Reading the editor panels' scene references: a field holds the path of an object of the scene ("" or a
// missing key: none). A path that names nothing is an error of the scene file, so it throws.
//
//   SettingPanel = editorRefs::object(fields, "SettingPanel", context);
//   Tag = editorRefs::component<engine::Text>(fields, "SettingClothingColorPanelTag", context);
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/NodeTree.h"

namespace avm::editorRefs {

inline engine::Ref<engine::GameObject> object(const nlohmann::ordered_json& fields, const char* key,
                                              const engine::NodeTreeContext& context) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string() || it->get<std::string>().empty()) return {};
    return context.resolve(it->get<std::string>());
}

template <class T>
engine::Ref<T> component(const nlohmann::ordered_json& fields, const char* key, const engine::NodeTreeContext& context) {
    auto go = object(fields, key, context);
    if (!go) return {};
    auto c = go->GetComponent<T>();
    if (!c) throw engine::NodeTreeError(std::string("\"") + key + "\" lacks the component it needs");
    return c;
}

}  // namespace avm::editorRefs
