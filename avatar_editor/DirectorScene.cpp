/*
 * Helpers that instantiate item templates, set label texts, parse expression indexes and build
 * screenshot names. They report failure through an empty reference or optional, or do nothing, so
 * callers must test the results.
 */
#include "avatar_editor/DirectorScene.h"

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/ui/Text.h"
#include "foundation/safeFileComponent.h"

namespace avm::editorScene {

engine::Ref<engine::GameObject> instantiateTemplate(const char* path, const engine::Ref<engine::GameObject>& parent) {
    auto tpl = engine::Resources::Load<engine::ObjectTemplate>(path);
    if (!tpl || !parent) {
        engine::Log::error(std::string("no item template ") + path);
        return {};
    }
    return engine::Instantiate(tpl->root(), &parent->transform());
}

void setChildText(engine::GameObject& object, const std::string& text) {
    auto child = object.transform().Find("Text");
    // An object without a "Text" child, or one whose child has no Text component, is left
    // unchanged.
    if (!child) return;
    if (auto label = child->gameObject().GetComponent<engine::Text>()) label->setText(text);
}

std::optional<int> emojiIndex(std::string_view text) { return engine::text::tryParseInt32(text); }

std::optional<std::string> photoName(std::initializer_list<std::string_view> parts) {
    std::string name;
    for (std::string_view part : parts) {
        // One rejected part rejects the whole name; nothing is replaced or shortened.
        if (!safeFileComponent(part)) return std::nullopt;
        // The separator goes in only once there is text before it: "4718" and "2" give "4718_2".
        if (!name.empty()) name += '_';
        name += part;
    }
    // The joined name must itself be one component (it can only grow too long).
    if (!safeFileComponent(name)) return std::nullopt;
    return name;
}

}  // namespace avm::editorScene
