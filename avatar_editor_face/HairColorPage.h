#pragma once
// The colour page of the hair panel: seven colour types and the hair-end mode share one swatch list and one
// picker; the low-value and outline-width sliders; the outline colour page with its own picker. Cancelling a
// picker puts back every hair record and rendered colour as they were when it opened.
#include <utility>
#include <vector>

#include "avatar_editor_face/FacePanelKit.h"

namespace avm {

class HairColorPage {
public:
    explicit HairColorPage(FacePanelKit& panel) : panel_(panel) {}

    int changeColorType = 0;  // 1 to 7; 0 until a type is chosen
    bool isHairEndColor = false;

    // InitHairColorPanel and InitOutLinePanel.
    void init();
    void SetChangeHairColorButton();
    void ChangeHairColors();
    void ChangeHairColorType(int type);
    // Applies a colour by the hair-end mode or the chosen type.
    void apply(Color32 colour);

private:
    // The hair records as they were, with what the character showed.
    struct Saved {
        std::vector<std::pair<MaterialsData, AvatarModuleMaterialsData>> records;
        facekit::ColourSnapshot rendered;
        void take();
        void restore() const;
    };
    void closeSliders();
    void showSlider(const char* button, const char* slider, float value);

    FacePanelKit& panel_;
    engine::Ref<engine::GameObject> lastHairColorType_;
    Saved saved_;
    Saved savedOutline_;
};

}  // namespace avm
