#pragma once
// The face editor's detail panels that are tables over the panel kit: face shape, nose, mouth, eyes, pupils,
// eyebrows and make-up. Each sits on its root view (a sibling of the hub's "FacePanels"), starts the first time
// it is shown, and declares its lists, swatches, pickers, slider rows and page buttons in Start().
#include "avatar_editor_face/FacePanelKit.h"

namespace avm {

// Face shape, head size and skin colour. Choosing the head-size button holds the character in its A pose until
// the next button choice or back.
class FeaturePanelView : public FacePanelKit {
public:
    void Start() override;
    void SetLastButton(engine::Ref<engine::GameObject> button) override;
    void FeatureBack();
};

class NosePanelView : public FacePanelKit {
public:
    void Start() override;
};

class MouthPanelView : public FacePanelKit {
public:
    void Start() override;
};

class EyePanelView : public FacePanelKit {
public:
    void Start() override;
    void PanelsBack();
    void EyePanelsBack();
};

class PupilsPanelView : public FacePanelKit {
public:
    void Start() override;
    // Shows one page and tints the highlight colour button with the character's highlight colour.
    void PupilsBack(const char* page);
    void ClosePupilsPanels();
    // The hub tints it when it opens the panel.
    engine::Ref<engine::GameObject> eyeHighLightColorButton() const { return named("eyeHighLightColorButton"); }
};

class EyebrowPanelView : public FacePanelKit {
public:
    void Start() override;
};

// Upper eye shadow, blusher and head tattoo: lists with toggle-off, swatches and pickers.
class MakeupPanelView : public FacePanelKit {
public:
    void Start() override;
    // Tints the three colour buttons with the character's colours that are set.
    void ChangeMakeupColors();
    void PanelsBack();
};

}  // namespace avm
