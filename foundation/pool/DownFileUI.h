#pragma once
// The resource pool's download progress display: an instance of a built-in template in the current scene,
// with its bar ("loadingImage"), percentage ("process"), label ("loading") and retry button ("retryBtn"),
// and the texts it shows.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/ObjectTemplate.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace avm {

class DownFileUI {
public:
    // The instance in the current scene (gone with its scene), and the template it is made from.
    engine::Ref<engine::GameObject> downFileUI;
    engine::Ref<engine::ObjectTemplate> downFileTemplate;
    engine::Ref<engine::Slider> downFileProcess;
    engine::Ref<engine::Text> downFileProcessTips;
    engine::Ref<engine::Text> downFileLoadingTips;
    engine::Ref<engine::Button> downFileRetryBtn;
    float TempTime = 0;

    // Makes a hidden instance of the template as the first child of the object at `parentPath`; the retry
    // button calls `onRetry`. Logs and makes nothing when the parent is missing.
    void setUp(const char* templatePath, const char* parentPath, bool hideParent, std::function<void()> onRetry);
    // Set up in some scene (also when its parent was missing and only the template is held).
    bool exists() const { return downFileUI || downFileTemplate; }
    void setVisible(bool visible);
    bool visible() const;
    void showRetry(bool shown);
    bool retryShown() const;
    void setLabel(std::string text);

    // The label by the first dependency's name, before the dots.
    static std::string labelFor(std::string_view firstDependency);
    // One to three dots, padded to three characters, changing once a second.
    static std::string dots(float tempTime);
    // The value as a whole percentage, e.g. "40%".
    static std::string percentText(float value);

    // Shows the bar's value and its percentage.
    void show(float value);
    float shown() const { return shown_; }

private:
    float shown_ = 0;
};

}  // namespace avm
