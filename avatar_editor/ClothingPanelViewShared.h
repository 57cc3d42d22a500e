#pragma once
// What the wardrobe panel's source files share: the slots' traits, one slot's list fields by reference, and
// small lookups in the panel's object trees. Only for ClothingPanelView*.cpp.
#include <array>
#include <exception>
#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/DirectorScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"

namespace avm::clothingPanel {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

// The colour-setting buttons' places: below one slider, below two, and the second button's place over the first.
inline constexpr engine::Vector2 kSettingButtonLow{445, 550};
inline constexpr engine::Vector2 kSettingButtonMid{445, 725};
inline constexpr engine::Vector2 kSettingButtonHigh{445, 900};

// Jacket rows active at once; the rows after them are built inactive.
inline constexpr int kJacketWindow = 25;

// What differs between slots besides their fields.
struct SlotTraits {
    const char* moduleType;
    SceneBCameraEnum camera;
    int firstPageSize;
    int firstPageStep;  // pages the first request covers
};

inline constexpr std::array<SlotTraits, kClothingSlotCount> kTraits{{
    {"15", SceneBCameraEnum::Dress, 5, 1},
    {"13", SceneBCameraEnum::Jacket, 30, 6},
    {"14", SceneBCameraEnum::Trousers, 5, 1},
    {"16", SceneBCameraEnum::Stockings, 5, 1},
    {"17", SceneBCameraEnum::Foot, 5, 1},
    {"18", SceneBCameraEnum::HeadWear, 5, 1},
    {"21", SceneBCameraEnum::Head, 5, 1},
    {"22", SceneBCameraEnum::Jacket, 5, 1},
    {"23", SceneBCameraEnum::Back, 5, 1},
    {"24", SceneBCameraEnum::Main2, 5, 1},
    {"25", SceneBCameraEnum::Main2, 5, 1},
    {"26", SceneBCameraEnum::Main2, 5, 1},
}};

inline const SlotTraits& traits(ClothingSlot slot) { return kTraits[static_cast<size_t>(slot)]; }

// One slot's list fields, by reference.
struct SlotList {
    engine::Ref<engine::Button>& button;
    engine::Ref<engine::GameObject>& panel;
    engine::Ref<engine::GameObject>& content;
    engine::Ref<engine::RectTransform>& contentRect;
    engine::Ref<engine::GameObject>& loding;
    std::vector<ClothingProduct>& data;
    int& idex;
    bool& nextHave;
    bool& nextLoading;
    engine::Ref<engine::GameObject>& lastItem;
};

inline SlotList listOf(ClothingPanelView& v, ClothingSlot slot) {
    switch (slot) {
#define AVM_SLOT_LIST(stem, Stem)                                                                            \
    case ClothingSlot::Stem:                                                                                 \
        return {v.stem##Button,    v.stem##Panel, v.stem##PanelContent, v.stem##PanelContentRect,           \
                v.stem##PanelLoding, v.stem##Data, v.stem##Idex,        v.stem##NextHave,                   \
                v.stem##NextLoading, v.last##Stem##PanelItem};
        AVM_CLOTHING_SLOTS(AVM_SLOT_LIST)
#undef AVM_SLOT_LIST
    }
    throw std::logic_error("unknown wardrobe slot");
}

using editorScene::setActive;

template <class C>
bool shown(const engine::Ref<C>& component) {
    return component && component->gameObject().activeSelf();
}

// The descendant reached by child indices; none where the path runs out.
inline engine::Ref<engine::GameObject> childOf(engine::GameObject& object, std::initializer_list<int> path) {
    engine::Transform* t = &object.transform();
    for (int index : path) {
        if (index >= t->childCount()) return {};
        t = &t->GetChild(index);
    }
    return t->gameObject().ref();
}

template <class C>
engine::Ref<C> componentAt(engine::GameObject& object, std::initializer_list<int> path) {
    auto child = childOf(object, path);
    return child ? child->GetComponent<C>() : engine::Ref<C>();
}

template <class C>
void place(const engine::Ref<C>& component, engine::Vector2 position) {
    if (!component) return;
    if (auto rect = component->gameObject().template GetComponent<engine::RectTransform>())
        rect->setAnchoredPosition(position);
}

// The shape fix that an item's extra data carries, when it carries one.
inline std::optional<JacketBs> shapeFixOf(const AvatarModuleData& item) {
    if (item.loadJsonData.empty()) return std::nullopt;
    std::optional<JacketBs> fix;
    try {
        fix = JsonTool::Deserialize<JacketBs>(item.loadJsonData);
    } catch (const std::exception&) {
        return std::nullopt;  // not a shape fix text
    }
    if (!fix || fix->is_bs_fix != 1) return std::nullopt;
    return fix;
}

inline engine::Ref<AvatarCanvasDirector> director() { return Singleton<AvatarCanvasDirector>::Instance(); }

}  // namespace avm::clothingPanel
