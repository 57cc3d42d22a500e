/*
 * Lets the base scroll view finish the drag before the panel is told. Without a grandparent, or
 * without the panel component on it, the list still scrolls and nothing is requested.
 */
#include "avatar_editor/ScrollViewOnDrag2.h"

#include "avatar_editor/ClothingPanelView.h"
#include "engine/core/GameObject.h"

namespace avm {

void ScrollViewOnDrag2::Start() {
    auto* parent = gameObject().transform().parent();
    auto* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) clothingPanelView = grandparent->gameObject().GetComponent<ClothingPanelView>();
}

void ScrollViewOnDrag2::OnEndDrag(engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    if (clothingPanelView) clothingPanelView->NextJacketData();
}

}  // namespace avm
