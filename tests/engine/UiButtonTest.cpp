#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

TEST(UiButton, TapNeedsAnActiveInteractableButtonButInvokeAlwaysRuns) {
    engine::Engine engine;
    auto panel = engine::GameObject::Create("panel");
    auto go = engine::GameObject::Create("retryBtn");
    go->transform().SetParent(&panel->transform(), false);
    auto button = go->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_TRUE(button->Press());
    button->setInteractable(false);
    EXPECT_FALSE(button->Press());
    button->setInteractable(true);
    panel->SetActive(false);
    EXPECT_FALSE(button->Press());
    panel->SetActive(true);
    button->setEnabled(false);
    EXPECT_FALSE(button->Press());
    button->onClick.Invoke();  // a replayed tap runs whatever the state
    EXPECT_EQ(clicks, 2);
}

TEST(UiWidgets, TextKeepsRichTagsAndImageClampsFill) {
    engine::Engine engine;
    auto go = engine::GameObject::Create("label");
    auto text = go->AddComponent<engine::Text>();
    text->setText("<color=#EEB606>习惯动作</color>");
    text->setFontStyle(engine::FontStyle::Bold);
    EXPECT_EQ(text->text(), "<color=#EEB606>习惯动作</color>");
    auto image = engine::GameObject::Create("bar")->AddComponent<engine::Image>();
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
        image->setFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out);
    }
    // A clone carries the widget state of its template.
    auto copy = engine::Instantiate(*go);
    EXPECT_EQ(copy->GetComponent<engine::Text>()->text(), text->text());
    EXPECT_EQ(copy->GetComponent<engine::Text>()->fontStyle(), engine::FontStyle::Bold);
}
