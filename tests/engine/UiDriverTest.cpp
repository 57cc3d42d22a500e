#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/PointerHandlers.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Vector2;

engine::Ref<engine::GameObject> child(engine::GameObject& parent, const char* name) {
    auto go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    go->AddComponent<engine::RectTransform>();
    return go;
}

// Records the pointer events it receives, with the press position in its own local coordinates.
class PressArea : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler,
                  public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    std::vector<std::string> events;
    std::vector<Vector2> local;
    void record(const char* what, const engine::PointerEventData& d) {
        events.push_back(what);
        local.push_back(engine::RectTransformUtility::ScreenPointToLocalPoint(*gameObject().GetComponent<engine::RectTransform>(), d.position));
    }
    void OnPointerDown(engine::PointerEventData& d) override { record("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { record("up", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { record("begin", d); }
    void OnDrag(engine::PointerEventData& d) override {
        record("drag", d);
        events.back() += " " + std::to_string(static_cast<int>(d.delta.y));
    }
    void OnEndDrag(engine::PointerEventData& d) override { record("end", d); }
};

}  // namespace

TEST(UiDriver, TapRefusesWhatAPersonCouldNotPress) {
    struct Row {
        const char* name;
        const char* path;
        bool tapped;
    };
    const Row rows[] = {
        {"plain button", "Canvas/Ok", true},
        {"missing object", "Canvas/Nope", false},
        {"inactive parent", "Canvas/Hidden/Inner", false},
        {"inactive itself", "Canvas/Off", false},
        {"not interactable", "Canvas/Locked", false},
        {"button behaviour disabled", "Canvas/Disabled", false},
        {"object without a button still selects", "Canvas/Label", true},
    };
    for (const auto& row : rows) {
        engine::Engine engine;
        auto canvas = engine::GameObject::Create("Canvas");
        std::vector<std::string> clicks;
        auto button = [&](engine::GameObject& parent, const char* name) {
            auto b = child(parent, name)->AddComponent<engine::Button>();
            b->onClick.AddListener([&clicks, name] {
                // The selection is set before the click listeners run.
                auto selected = engine::EventSystem::current().currentSelectedGameObject();
                clicks.push_back(std::string(name) + (selected && selected->name() == name ? "" : " unselected"));
            });
            return b;
        };
        button(*canvas, "Ok");
        auto hidden = child(*canvas, "Hidden");
        button(*hidden, "Inner");
        hidden->SetActive(false);
        button(*canvas, "Off")->gameObject().SetActive(false);
        button(*canvas, "Locked")->setInteractable(false);
        button(*canvas, "Disabled")->setEnabled(false);
        child(*canvas, "Label");

        engine::testing::UiDriver ui;
        EXPECT_EQ(ui.tap(row.path), row.tapped) << row.name;
        auto selected = engine::EventSystem::current().currentSelectedGameObject();
        EXPECT_EQ(static_cast<bool>(selected), row.tapped) << row.name;
        if (std::string(row.path) == "Canvas/Ok") EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));
        else EXPECT_TRUE(clicks.empty()) << row.name;
    }
}

TEST(UiDriver, SelectionMovesFocusBetweenFieldsAndRunsTriggers) {
    engine::Engine engine;
    auto canvas = engine::GameObject::Create("Canvas");
    auto name = child(*canvas, "Name")->AddComponent<engine::InputField>();
    auto note = child(*canvas, "Note")->AddComponent<engine::InputField>();
    auto trigger = note->gameObject().AddComponent<engine::EventTrigger>();
    int selects = 0, clicks = 0;
    trigger->onSelect.AddListener([&] { ++selects; });
    trigger->onPointerClick.AddListener([&](engine::PointerEventData&) { ++clicks; });
    std::vector<std::string> ended, changed;
    name->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    name->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });

    engine::testing::UiDriver ui;
    ASSERT_TRUE(ui.type("Canvas/Name", "Li"));
    EXPECT_TRUE(name->isFocused());
    name->setText("Li");  // unchanged: no event
    name->setText("Lin");
    EXPECT_EQ(changed, (std::vector<std::string>{"Li", "Lin"}));

    name->MoveTextEnd(false);
    EXPECT_EQ(name->caretPosition(), 3);
    EXPECT_EQ(name->selectionAnchorPosition(), 3);

    ASSERT_TRUE(ui.tap("Canvas/Note"));
    EXPECT_FALSE(name->isFocused());
    EXPECT_TRUE(note->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Lin"}));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.text("Canvas/Name"), "Lin");

    note->setInteractable(false);
    EXPECT_FALSE(ui.type("Canvas/Note", "x"));
}

TEST(UiDriver, DragSendsPressDragAndReleaseInOrderInLocalCoordinates) {
    engine::Engine engine;
    auto canvas = engine::GameObject::Create("Canvas");
    auto areaObject = child(*canvas, "Square");
    auto rect = areaObject->GetComponent<engine::RectTransform>();
    rect->setSizeDelta({200, 200});
    rect->setAnchoredPosition({100, -300});  // centre at (640, 660) of the 1080 x 1920 canvas
    auto area = areaObject->AddComponent<PressArea>();
    auto inner = child(*areaObject, "Marker");  // events on a child go up to the area

    engine::testing::UiDriver ui;
    ASSERT_TRUE(ui.drag("Canvas/Square/Marker", {640, 660}, {{650, 670}, {650, 700}}, {700, 700}));
    EXPECT_EQ(area->events, (std::vector<std::string>{"down", "begin", "drag 10", "drag 30", "drag 0", "end", "up"}));
    EXPECT_EQ(area->local.front(), (Vector2{0, 0}));
    EXPECT_EQ(area->local[3], (Vector2{10, 40}));
    EXPECT_EQ(engine::RectTransformUtility::displayedSize(*rect), (Vector2{200, 200}));

    engine::Screen::setSize(540, 960);  // canvas scale 0.5: same local point at half the pixels
    EXPECT_EQ(engine::RectTransformUtility::ScreenPointToLocalPoint(*rect, {330, 340}), (Vector2{20, 20}));
    EXPECT_EQ(engine::RectTransformUtility::displayedSize(*rect), (Vector2{100, 100}));
    (void)inner;
}

TEST(UiDriver, SlidersAndReadersByPath) {
    engine::Engine engine;
    auto canvas = engine::GameObject::Create("Canvas");
    auto slider = child(*canvas, "Slider")->AddComponent<engine::Slider>();
    auto image = child(*canvas, "Icon")->AddComponent<engine::Image>();
    image->setColor({1, 0.5f, 0, 1});
    auto label = child(*canvas, "Label")->AddComponent<engine::Text>();
    label->setText("<color=#EEB606>Hair</color>");
    label->setFontStyle(engine::FontStyle::Bold);

    engine::testing::UiDriver ui;
    EXPECT_TRUE(ui.setSlider("Canvas/Slider", 0.3f));
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    slider->setInteractable(false);
    EXPECT_FALSE(ui.setSlider("Canvas/Slider", 0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);

    EXPECT_EQ(ui.colour("Canvas/Icon"), "#FF8000FF");
    EXPECT_EQ(ui.icon("Canvas/Icon"), "");
    EXPECT_EQ(ui.text("Canvas/Label"), "<color=#EEB606>Hair</color>");
    EXPECT_EQ(ui.fontStyle("Canvas/Label"), engine::FontStyle::Bold);
    EXPECT_TRUE(ui.active("Canvas/Label"));
    label->gameObject().SetActive(false);
    EXPECT_FALSE(ui.active("Canvas/Label"));
    EXPECT_EQ(ui.text("Canvas/Missing"), std::nullopt);
}
