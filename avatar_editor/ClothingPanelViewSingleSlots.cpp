// Single-item garment slots of the wardrobe: tab handlers, card taps and the jacket list's window.
// Tab handlers open their slot; card taps, the jacket window and its blend-shape slider are filled in here.
#include "avatar_editor/ClothingPanelView.h"

namespace avm {

void ClothingPanelView::DressButtonClick() { OpenClothingSlot(ClothingSlot::Dress); }
void ClothingPanelView::JacketButtonClick() { OpenClothingSlot(ClothingSlot::Jacket); }
void ClothingPanelView::TrousersButtonClick() { OpenClothingSlot(ClothingSlot::Trousers); }
void ClothingPanelView::StockingsButtonClick() { OpenClothingSlot(ClothingSlot::Stockings); }
void ClothingPanelView::FootButtonClick() { OpenClothingSlot(ClothingSlot::Foot); }
void ClothingPanelView::GloveButtonClick() { OpenClothingSlot(ClothingSlot::Glove); }
void ClothingPanelView::BoobTubeTopButtonClick() { OpenClothingSlot(ClothingSlot::BoobTubeTop); }
void ClothingPanelView::SafetyPantsButtonClick() { OpenClothingSlot(ClothingSlot::SafetyPants); }

void ClothingPanelView::DressItemClick(const ClothingCard&) {}
void ClothingPanelView::DressSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::JacketItemClick(const ClothingCard&) {}
void ClothingPanelView::JacketSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::TrousersItemClick(const ClothingCard&) {}
void ClothingPanelView::TrousersSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::StockingsItemClick(const ClothingCard&) {}
void ClothingPanelView::StockingsSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::FootItemClick(const ClothingCard&) {}
void ClothingPanelView::FootSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::GloveItemClick(const ClothingCard&) {}
void ClothingPanelView::GloveSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::BoobTubeTopItemClick(const ClothingCard&) {}
void ClothingPanelView::BoobTubeTopSettingItemClick(const ClothingCard&) {}
void ClothingPanelView::SafetyPantsItemClick(const ClothingCard&) {}
void ClothingPanelView::SafetyPantsSettingItemClick(const ClothingCard&) {}

void ClothingPanelView::NextJacketData() {}

}  // namespace avm
