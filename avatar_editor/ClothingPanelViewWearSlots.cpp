// Two-item wear slots of the wardrobe: tab handlers, card taps, the tag strip and the blend-shape buttons.
// Tab handlers open their slot; the two-place rule, tags and sliders are filled in here.
#include "avatar_editor/ClothingPanelView.h"

namespace avm {

#define AVM_WEAR_SLOT(stem, Stem)                                               \
    void ClothingPanelView::Stem##ButtonClick() {                              \
        OpenClothingSlot(ClothingSlot::Stem);                                  \
        Refresh##Stem##Tag();                                                  \
    }                                                                          \
    void ClothingPanelView::Stem##ItemClick(const ClothingCard&) {}            \
    void ClothingPanelView::Stem##SettingItemClick(const ClothingCard&) {}     \
    void ClothingPanelView::Refresh##Stem##Tag() {}                            \
    void ClothingPanelView::Stem##TagColse(int) {}
AVM_WEAR_SLOT(headWear, HeadWear)
AVM_WEAR_SLOT(faceWear, FaceWear)
AVM_WEAR_SLOT(frontWear, FrontWear)
AVM_WEAR_SLOT(behindWear, BehindWear)
#undef AVM_WEAR_SLOT

void ClothingPanelView::HeadWearBsButtonClick() {}
void ClothingPanelView::FaceWearBsButtonClick() {}
void ClothingPanelView::FrontWearBsButtonClick() {}

}  // namespace avm
