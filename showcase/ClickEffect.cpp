/*
 * makeClickEffect prepares one hidden effect, and playClickEffect reuses it for each tap by moving
 * the holder and restarting the particles. Nothing here hides the holder again after a tap.
 */
#include "showcase/ClickEffect.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace avm {

engine::Ref<engine::GameObject> makeClickEffect(const engine::Ref<engine::GameObject>& holder) {
    auto effect = engine::Resources::Load<engine::ObjectTemplate>("effect/ClickEffetFX/ClickEffet");
    if (!effect) {
        engine::Log::warning("effect/ClickEffetFX/ClickEffet is missing");
        return {};
    }
    // Tested after the load, so a missing asset is logged even without a holder.
    if (!holder) return {};
    auto made = engine::Instantiate(effect->root(), &holder->transform(), false);
    made->transform().setLocalScale({100, 100, 100});
    holder->SetActive(false);
    return made;
}

void playClickEffect(const engine::Ref<engine::GameObject>& holder, const engine::Ref<engine::GameObject>& effect,
                     engine::Vector2 screenPosition) {
    if (!holder || !effect) return;
    holder->SetActive(true);
    // Scales each axis on its own: on a 2160 x 3840 screen both factors are 2, so a tap at (1080,
    // 1920) lands at (540, 960).
    if (auto rect = holder->GetComponent<engine::RectTransform>()) {
        const float sx = static_cast<float>(engine::Screen::width()) / 1080.0f;
        const float sy = static_cast<float>(engine::Screen::height()) / 1920.0f;
        rect->setAnchoredPosition({screenPosition.x / sx, screenPosition.y / sy});
    }
    if (auto particles = effect->GetComponentInChildren<engine::ParticleSystem>(true)) particles->Play();
}

}  // namespace avm
