#pragma once
// Small scene helpers of the avatar editor's files (director and panels).
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace avm::editorScene {

inline void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
template <class C>
    requires std::is_base_of_v<engine::Component, C>
void setActive(const engine::Ref<C>& component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

// A built-in item template instantiated under a parent; none (logged) when the template or the parent is missing.
engine::Ref<engine::GameObject> instantiateTemplate(const char* path, const engine::Ref<engine::GameObject>& parent);

// The text of the object's child "Text".
void setChildText(engine::GameObject& object, const std::string& text);

// A decimal expression index; nothing when the text is not one.
std::optional<int> emojiIndex(std::string_view text);

// Parts joined by "_" into a screenshot name, or nothing when a part is not a safe file-name component.
std::optional<std::string> photoName(std::initializer_list<std::string_view> parts);

}  // namespace avm::editorScene
