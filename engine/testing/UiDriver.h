#pragma once
// Drives the UI as a person on the phone would, by object path (GameObject::Find paths), and reads it back.
//
//   UiDriver ui;
//   EXPECT_TRUE(ui.tap("AvatarCanvas/Panel/CloseButton"));
//   ui.drag("AvatarCanvas/List", {540, 900}, {{540, 950}, {540, 1000}}, {540, 1000});
//   EXPECT_EQ(ui.text("AvatarCanvas/Title"), "Hair");
//
// A tap or a slider change is refused (false, nothing sent) when the target is missing, inactive in the
// hierarchy, or a disabled or non-interactable control.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class GameObject;

namespace testing {

class UiDriver {
public:
    // Selects the object in the event system, then sends pointer down, up and click to it (and presses its
    // button). The pointer is at the centre of the object's rectangle.
    bool tap(std::string_view path);
    // The same on an object found otherwise (one of several items of one name).
    bool tap(const Ref<GameObject>& target);
    // Pointer down on the object and, later, the release (a hold across frames); refused like a tap.
    bool press(std::string_view path);
    bool release(std::string_view path);
    bool setSlider(std::string_view path, float value);
    // A press at `begin`, drag steps through `steps` and `end`, then the release (screen pixels). Each event
    // goes to the nearest object, from the target up, with a handler for it.
    bool drag(std::string_view path, Vector2 begin, const std::vector<Vector2>& steps, Vector2 end);
    // Sets an input field's text as typed; false when refused like a tap.
    bool type(std::string_view path, const std::string& text);

    bool exists(std::string_view path) const;
    bool active(std::string_view path) const;           // active in the hierarchy; false when missing
    std::optional<std::string> text(std::string_view path) const;  // a text or input field
    std::optional<std::string> colour(std::string_view path) const;  // "#RRGGBBAA" of a text or image
    std::optional<FontStyle> fontStyle(std::string_view path) const;
    std::optional<std::string> icon(std::string_view path) const;   // sprite or texture name, "" for none

    static std::string html(float r, float g, float b, float a);

private:
    static Ref<GameObject> find(std::string_view path);
    static bool usable(const GameObject& go);
};

}  // namespace testing
}  // namespace engine
