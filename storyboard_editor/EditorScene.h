#pragma once
// Small helpers of the editor's panels over scene objects that may be missing: parts by path, visibility,
// texts, click wiring and item templates.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/base/Vector4.h"
#include "engine/ui/Text.h"


namespace avm::editor {

// The descendant at the path below the object ("A/B"), or none.
engine::Ref<engine::GameObject> part(const engine::Ref<engine::GameObject>& object, std::string_view path);
// The child at the index, or none.
engine::Ref<engine::GameObject> childAt(const engine::Ref<engine::GameObject>& object, int index);
void show(const engine::Ref<engine::GameObject>& object, bool visible);
bool shown(const engine::Ref<engine::GameObject>& object);
void setText(const engine::Ref<engine::Text>& text, const std::string& value);
void setText(const engine::Ref<engine::GameObject>& object, const std::string& value);
std::string textOf(const engine::Ref<engine::Text>& text);
engine::Ref<engine::Text> textAt(const engine::Ref<engine::GameObject>& object, std::string_view path = {});
// Runs fn when the object's button is clicked (its earlier listeners are removed).
void onClick(const engine::Ref<engine::GameObject>& object, std::function<void()> fn);
// An instance of the item template under the parent; none (logged) when the template is missing.
engine::Ref<engine::GameObject> instantiate(const char* templatePath, const engine::Ref<engine::GameObject>& parent);
// Whether the object was made from the item template.
bool madeFrom(const engine::GameObject& object, const char* templatePath);
// "#RRGGBB" as a colour.
engine::Vector4 htmlColour(std::string_view html);
void setColour(const engine::Ref<engine::GameObject>& object, engine::Vector4 colour);

}  // namespace avm::editor
