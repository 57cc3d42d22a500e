/*
 * Wraps lookups and changes on scene objects so that callers can chain them without testing each
 * step. A lookup that fails gives an empty Ref, and the setters ignore an empty Ref, so a missing
 * child turns into no change. Creating an item is the exception: it logs an error, and callers
 * have to check the result.
 */
#include "storyboard_editor/EditorScene.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace avm::editor {

engine::Ref<engine::GameObject> part(const engine::Ref<engine::GameObject>& object, std::string_view path) {
    if (!object) return {};
    auto found = object->transform().Find(path);
    return found ? found->gameObject().ref() : engine::Ref<engine::GameObject>{};
}

// Checks the range before GetChild: with three children, 0 to 2 are valid, and -1 or 3 gives an
// empty Ref.
engine::Ref<engine::GameObject> childAt(const engine::Ref<engine::GameObject>& object, int index) {
    if (!object || index < 0 || index >= object->transform().childCount()) return {};
    return object->transform().GetChild(index).gameObject().ref();
}

void show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

bool shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

void setText(const engine::Ref<engine::GameObject>& object, const std::string& value) { setText(textAt(object), value); }

// A missing text reads as an empty string, so comparing it with a label is simply false.
std::string textOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

engine::Ref<engine::Text> textAt(const engine::Ref<engine::GameObject>& object, std::string_view path) {
    // An empty path means the object itself; otherwise the text is looked up on the part at that
    // path.
    auto target = path.empty() ? object : part(object, path);
    return target ? target->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
}

void onClick(const engine::Ref<engine::GameObject>& object, std::function<void()> fn) {
    if (!object) return;
    auto button = object->GetComponent<engine::Button>();
    if (!button) button = object->AddComponent<engine::Button>();
    // Clearing first leaves one handler per object: binding the same item again replaces the old
    // action instead of running both. It also drops listeners that other code added to this
    // button.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(fn));
}

namespace {
engine::Ref<engine::ObjectTemplate> load(const char* templatePath) {
    return engine::Resources::Load<engine::ObjectTemplate>(templatePath);
}
}  // namespace

engine::Ref<engine::GameObject> instantiate(const char* templatePath, const engine::Ref<engine::GameObject>& parent) {
    auto tpl = load(templatePath);
    // A missing parent is reported with the same message as a missing template, so check both when
    // it appears in the log.
    if (!tpl || !parent) {
        engine::Log::error(std::string("no item template ") + templatePath);
        return {};
    }
    return engine::Instantiate(tpl->root(), &parent->transform());
}

// Compares the template's id, not the object's name, so renamed items are still recognised. A
// template that does not load matches nothing.
bool madeFrom(const engine::GameObject& object, const char* templatePath) {
    auto tpl = load(templatePath);
    return tpl && object.templateId() == tpl->instanceId();
}

engine::Vector4 htmlColour(std::string_view html) {
    if (html.starts_with('#')) html.remove_prefix(1);
    auto byte = [&](size_t at) {
        // Reads two hex digits as 0 to 1 and takes 1 where the string is too short. "#323232"
        // gives 50 / 255, about 0.196, in each colour channel, with alpha 1; "#FFFFFF80" has eight
        // digits once the '#' is gone, so its alpha is 128 / 255, about 0.5. Digits that are not
        // hex read as 0.
        return at + 2 <= html.size() ? std::strtol(std::string(html.substr(at, 2)).c_str(), nullptr, 16) / 255.0f : 1.0f;
    };
    return {byte(0), byte(2), byte(4), html.size() >= 8 ? byte(6) : 1.0f};
}

void setColour(const engine::Ref<engine::GameObject>& object, engine::Vector4 colour) {
    if (!object) return;
    // Colours the graphic on this very object and does not search its children, so pass the part
    // that draws, such as an item's "Text".
    if (auto graphic = object->GetComponent<engine::Graphic>()) graphic->setColor(colour);
}

}  // namespace avm::editor
