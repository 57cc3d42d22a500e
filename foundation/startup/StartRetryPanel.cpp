/*
 * Shows and hides the retry panel of the start canvas, wiring its button to the caller's retry
 * function. Both methods look the panel up anew on each call and do nothing when it is not found.
 */
#include "foundation/startup/StartRetryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace avm {

namespace {

engine::Transform* panelOf(engine::GameObject& canvas) {
    // Checks the child counts before indexing: the panel is the canvas's second child and needs
    // three children, as Show and Hide use indices 1 and 2.
    if (canvas.transform().childCount() < 2) return nullptr;
    auto& panel = canvas.transform().GetChild(1);
    return panel.childCount() >= 3 ? &panel : nullptr;
}

}  // namespace

bool StartRetryPanel::Show(std::function<void()> retry) {
    auto canvas = engine::GameObject::Find("StartCanvas");
    if (!canvas) return false;
    auto* panel = panelOf(*canvas);
    if (!panel) return false;
    panel->gameObject().SetActive(true);
    if (auto text = panel->GetChild(1).gameObject().GetComponent<engine::Text>()) text->setText(kText);
    auto& buttonObject = panel->GetChild(2).gameObject();
    if (auto button = buttonObject.GetComponent<engine::Button>()) {
        // Show can run again after another failure; without this, one click would start the
        // earlier retries too.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([retry = std::move(retry)] {
            // The retry may show the panel again (it failed once more), so it runs after hiding.
            Hide();
            retry();
        });
    }
    buttonObject.SetActive(true);
    return true;
}

void StartRetryPanel::Hide() {
    auto canvas = engine::GameObject::Find("StartCanvas");
    if (!canvas) return;
    auto* panel = panelOf(*canvas);
    if (!panel) return;
    if (auto button = panel->GetChild(2).gameObject().GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    panel->gameObject().SetActive(false);
}

}  // namespace avm
