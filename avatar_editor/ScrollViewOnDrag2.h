#pragma once
// The jacket list's own scroll view: at the end of every drag it asks the wardrobe panel (found on its
// grandparent when it starts) for the jacket list's next page and window step.
#include "engine/core/Ref.h"
#include "engine/ui/ScrollRect.h"

namespace avm {

class ClothingPanelView;

class ScrollViewOnDrag2 : public engine::ScrollRect {
public:
    engine::Ref<ClothingPanelView> clothingPanelView;

    void Start() override;
    void OnEndDrag(engine::PointerEventData& data) override;
};

}  // namespace avm
