#include "foundation/pool/DownFileUI.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace avm {

void DownFileUI::setUp(const char* templatePath, const char* parentPath, bool hideParent,
                       std::function<void()> onRetry) {
    if (!downFileUI && !downFileTemplate) downFileTemplate = engine::Resources::Load<engine::ObjectTemplate>(templatePath);
    auto parent = engine::GameObject::Find(parentPath);
    if (!parent) {
        engine::Log::info("LoadDownUI not found uicanvans");
        return;
    }
    try {
        const engine::GameObject* source = downFileUI         ? downFileUI.get()
                                           : downFileTemplate ? &downFileTemplate->root()
                                                              : nullptr;
        if (!source) throw std::runtime_error(std::string("no template ") + templatePath);
        auto instance = engine::Instantiate(*source, &parent->transform());
        instance->transform().SetAsFirstSibling();
        downFileUI = instance;
        auto part = [&](const char* name) { return instance->findDescendant(name); };
        if (auto o = part("loadingImage")) downFileProcess = o->GetComponent<engine::Slider>();
        if (auto o = part("process")) downFileProcessTips = o->GetComponent<engine::Text>();
        if (auto o = part("loading")) downFileLoadingTips = o->GetComponent<engine::Text>();
        if (auto o = part("retryBtn")) downFileRetryBtn = o->GetComponent<engine::Button>();
        if (downFileRetryBtn) downFileRetryBtn->onClick.AddListener(std::move(onRetry));
    } catch (const std::exception& e) {
        engine::Log::info(std::string("LoadDownUI failed msg ->") + e.what());
    }
    setVisible(false);
    if (hideParent) parent->SetActive(false);
}

void DownFileUI::setVisible(bool visible) {
    if (downFileUI) downFileUI->SetActive(visible);
}

bool DownFileUI::visible() const { return downFileUI && downFileUI->activeSelf(); }

void DownFileUI::showRetry(bool shown) {
    if (!downFileRetryBtn) return;
    downFileRetryBtn->gameObject().SetActive(shown);
    downFileRetryBtn->setInteractable(shown);
}

bool DownFileUI::retryShown() const { return downFileRetryBtn && downFileRetryBtn->gameObject().activeSelf(); }

void DownFileUI::setLabel(std::string text) {
    if (downFileLoadingTips) downFileLoadingTips->setText(std::move(text));
}

std::string DownFileUI::labelFor(std::string_view firstDependency) {
    if (firstDependency.find("config") != std::string_view::npos) return "配置文件下载中";
    if (firstDependency.find("scene") != std::string_view::npos) return "场景资源下载中";
    if (firstDependency.find("mat") != std::string_view::npos) return "角色资源下载中";
    if (firstDependency.find("anim") != std::string_view::npos) return "动作资源下载中";
    return "资源下载中";
}

std::string DownFileUI::dots(float tempTime) {
    const float phase = std::fmod(tempTime, 3.0f);
    if (phase >= 2) return "...";
    if (phase >= 1) return ".. ";
    return ".  ";
}

std::string DownFileUI::percentText(float value) {
    // Whole percent, halves away from zero.
    return std::to_string(static_cast<long>(std::lround(value * 100.0f))) + "%";
}

void DownFileUI::show(float value) {
    shown_ = value;
    if (downFileProcess) downFileProcess->setValue(value);
    if (downFileProcessTips) downFileProcessTips->setText(percentText(value));
}

}  // namespace avm
