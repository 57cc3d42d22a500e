#pragma once
// A horizontally scrolling item row inside a vertically moving wardrobe page. The first move of a drag that
// leaves a 10-unit dead zone decides who gets the drag: a horizontal move lets the row scroll, a vertical one
// (which wins when both are exceeded at once) moves the page, i.e. the row's grandparent, instead.
//
//   row->OnEndDragAction = [panel] { panel->NextJacketData(); };   // runs at the end of every drag
#include <functional>

#include "engine/base/Vector2.h"
#include "engine/ui/ScrollRect.h"

namespace avm {

class ScrollViewOnDrag : public engine::ScrollRect {
public:
    std::function<void()> OnEndDragAction;
    engine::Vector2 Beginposition{};  // pointer position when the drag began, screen units
    int thisDrag = 0;                 // 0 undecided, 1 this row scrolls, 2 the page moves

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;

private:
    void movePage(float deltaY);
};

}  // namespace avm
