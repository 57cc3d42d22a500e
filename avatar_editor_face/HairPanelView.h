#pragma once
// The hair panel on the hair root "HairPanels": the style page (front, behind and stay hair tabs, each list
// asked for by its tab while empty; the stay hair can be taken off), the hair-base presets (page 9), the
// material values of the hair shader on one slider (page 7) and the base maps (page 8).
#include <vector>

#include "avatar_editor_face/FacePanelKit.h"
#include "avatar_editor_face/FaceRecords.h"
#include "avatar_editor_face/HairColorPage.h"

namespace avm {

class HairPanelView : public FacePanelKit {
public:
    engine::Ref<engine::GameObject> lastSelectButton;  // the marked style tab
    engine::Ref<engine::GameObject> lasthairCustom3Item;
    engine::Ref<engine::GameObject> lastHairBaseMapBackItem;
    engine::Ref<engine::GameObject> lasthairCustom2Item;

    void Start() override;
    // Called by the hub when it opens the colour page (before this panel has started, the first time).
    void SetChangeHairColorButton() { colour_.SetChangeHairColorButton(); }
    void ChangeHairColors() { colour_.ChangeHairColors(); }
    HairColorPage& colourPage() { return colour_; }
    void SethairCustom2LastButton(engine::Ref<engine::GameObject> button);

private:
    void tabClick(int tab);
    void buildStyle(int tab, const std::vector<ProductPtr>& products);
    void buildBaseMaps(const std::vector<ProductPtr>& products);
    void buildHairBases(const std::vector<HairCustomPrefab>& presets);
    void bindValue(int row);

    std::vector<std::vector<ProductPtr>> styleData_ = std::vector<std::vector<ProductPtr>>(3);
    std::vector<engine::Ref<engine::GameObject>> lastStyleItems_ = std::vector<engine::Ref<engine::GameObject>>(3);
    std::vector<std::shared_ptr<facekit::Pending>> stylePending_;
    std::vector<ProductPtr> hairBaseMapData_;
    std::vector<HairCustomPrefab> hairCustom3Data_;
    HairColorPage colour_{*this};
};

}  // namespace avm
