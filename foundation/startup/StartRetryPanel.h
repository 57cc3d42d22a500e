#pragma once
// The start screen's retry display: the second child of "StartCanvas" is the panel, its second child the
// text and its third child the button. Start-up shows it when the environment or the resource manifest
// could not be fetched; the button runs the given retry once, then hides the panel again.
#include <functional>

namespace avm {

class StartRetryPanel {
public:
    static constexpr const char* kText = "网络出现了问题,重新尝试一下吧~";

    // Shows the panel with its text and makes the button run `retry`. False when no start screen is shown
    // (any scene but the start scene) or it lacks the panel.
    static bool Show(std::function<void()> retry);
    // Hides the panel and removes the button's handlers.
    static void Hide();
};

}  // namespace avm
