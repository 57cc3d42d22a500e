/*
 * Sets up the detail panels of the face editor, mostly from data: each Start registers page
 * buttons, slider rows, texture lists, swatches and colour pickers with the shared panel kit. A
 * picker gets a function that reads the colour from the avatar body, one that writes it back and
 * the model method that applies it, and the swatches of the same page use that same model method.
 * The slider tables come first and the panels after them. The back handlers do more than return to
 * the hub: they also put the inner pages back to their first page, so that the panel opens there
 * next time.
 */
#include "avatar_editor_face/FaceDetailPanels.h"

#include "avatar/AvatarModel.h"
#include "engine/core/GameObject.h"

namespace avm {

using facekit::avatar;
using facekit::body;
using Body = AvatarModuleBodyData;

namespace {

// Reading and writing the colour of a material record of the body; an absent record reads as "not set".
#define AVM_RECORD_COLOUR(name, field)                                                             \
    Color32 load_##name(const Body& b) { return b.field ? b.field->mainColor : Color32{}; }      \
    void store_##name(Body& b, Color32 c) {                                                        \
        if (b.field) b.field->mainColor = c;                                                       \
    }
// For colours held directly in the body. There is no record that could be absent, so no test is
// needed and a store takes effect each time.
#define AVM_BODY_COLOUR(field)                                   \
    Color32 load_##field(const Body& b) { return b.field; }    \
    void store_##field(Body& b, Color32 c) { b.field = c; }

// The first argument names the function pair and the second the body field, and the two can
// differ: load_pupils reads the eye record. Storing into an absent record does nothing.
AVM_RECORD_COLOUR(skin, bodySkin)
AVM_RECORD_COLOUR(eyebrow, eyebrow)
AVM_RECORD_COLOUR(pupils, eye)
AVM_RECORD_COLOUR(highlight, eyeHighLight)
AVM_BODY_COLOUR(mouthColor)
AVM_BODY_COLOUR(eyelashColor)
AVM_BODY_COLOUR(eyeShadowColor)
AVM_BODY_COLOUR(blusherColor)
AVM_BODY_COLOUR(headTattooTexture1Color)
#undef AVM_RECORD_COLOUR
#undef AVM_BODY_COLOUR

// The skin colour lives in the body and the head records.
void store_skinBoth(Body& b, Color32 c) {
    // Both records must get the same colour, or the head and the body would no longer match. The
    // picker reads back only the body's record, so a head with another colour would go unnoticed
    // there.
    store_skin(b, c);
    if (b.headSkin) b.headSkin->mainColor = c;
}

// The record is a pointer-like value that can be absent; the lists then get an empty name instead
// of a failed access.
std::string textureOf(const MaterialsData& record) { return record ? record->textureName : std::string(); }

// Each row gives the button, the shape's key, the slider's minimum and maximum, and the distance
// to the partner shape for the negative half. A row with a distance starts at -100 and one without
// starts at 0; the two have to be changed together. The face shape page reuses these rows.
const std::vector<SliderRow> kNoseRows = {
    {"nose1Button", "Nose1", -100, 100, 46},
    {"nose2Button", "Nose2", 0, 100, 0},
    {"nose3Button", "Nose3", 0, 100, 0},
};

// Gives the face shape page eleven rows, its own eight and then the three nose rows, so a change
// to the nose table shows on both pages. The row face4 is the exception in its range, -30 to 28,
// and in its drive: it changes the head size and not a shape with a partner.
std::vector<SliderRow> featureRows() {
    std::vector<SliderRow> rows = {
        {"faceWidth", "FaceWidth", -100, 100, 1},
        {"faceLength", "FaceLength", -100, 100, 29},
        {"face3", "Face3", 0, 100, 0},
        {"face4", "headSize", -30, 28, 0, SliderDrive::HeadSize},
        {"jaw1", "Jaw1", -100, 100, 1},
        {"jaw2", "Jaw2", 0, 100, 0},
        {"jaw3", "Jaw3", 0, 100, 0},
        {"jaw4", "Jaw4", 0, 100, 0},
    };
    rows.insert(rows.end(), kNoseRows.begin(), kNoseRows.end());
    return rows;
}

// Keys and distances agree with the expression editor's table, for instance Mouth1 with 66 in
// both. A change in one place has to be made in the other, or the same slider position would move
// different shapes.
const std::vector<SliderRow> kMouthRows = {
    {"mouth1Button", "Mouth1", -100, 100, 66},
    {"mouth2Button", "Mouth2", -100, 100, 3},
    {"mouth3Button", "Mouth3", 0, 100, 0},
    {"mouth4Button", "Mouth4", -100, 100, 2},
};

// Eye1 has the one negative distance here: its partner lies 13 places before it. It is still a
// paired row and so starts at -100; the sign of the distance says nothing about the slider's
// range.
const std::vector<SliderRow> kEyeRows = {
    {"eye1Button", "Eye1", -100, 100, -13}, {"eye2Button", "Eye2", -100, 100, 67},
    {"eye3Button", "Eye3", 0, 100, 0},      {"eye4Button", "Eye4", 0, 100, 0},
    {"eye5Button", "Eye5", 0, 100, 0},      {"eye6Button", "Eye6", 0, 100, 0},
    {"eye7Button", "Eye7", -100, 100, 65},  {"eye8Button", "Eye8", -100, 100, 12},
    {"eye9Button", "Eye9", 0, 100, 0},      {"eye10Button", "Eye10", -100, 100, 1},
    {"eye11Button", "Eye11", 0, 100, 0},    {"eye12Button", "Eye12", -100, 100, 1},
    {"eye13Button", "Eye13", 0, 100, 0},    {"eye14Button", "Eye14", -100, 100, 6},
    {"eye15Button", "Eye15", -100, 100, 1},
};

// The last row has a drive of its own and runs from 0 to 1, not to 100, so its values can't be
// compared with those of the shape rows above it.
const std::vector<SliderRow> kPupilRows = {
    {"pupil1Button", "Pupil1", -100, 100, 1},
    {"pupil2Button", "Pupil2", -100, 100, 32},
    {"pupil3Button", "Pupil3", 0, 100, 0},
    {"pupil5Button", "Pupil5", -100, 100, 1},
    {"eyeWhiteSizeButton", "eyeWhiteSize", 0, 1, 0, SliderDrive::EyeWhite},
};

// Eyebrow6 is the only row without a partner shape, hence the only one that starts at 0.
const std::vector<SliderRow> kEyebrowRows = {
    {"eyebrow1Button", "Eyebrow1", -100, 100, 52}, {"eyebrow2Button", "Eyebrow2", -100, 100, 2},
    {"eyebrow3Button", "Eyebrow3", -100, 100, 1},  {"eyebrow4Button", "Eyebrow4", -100, 100, 48},
    {"eyebrow5Button", "Eyebrow5", -100, 100, 52}, {"eyebrow6Button", "Eyebrow6", 0, 100, 0},
};

}  // namespace

// ---- face shape ----

void FeaturePanelView::Start() {
    addSwatches({"featureColorPanelContent", 3, &AvatarModel::ChangeFeatureColor});
    // Reads with load_skin but writes with store_skinBoth, so that an edit of the body's colour
    // reaches the head record too.
    addPicker({"FeatureColorPanel", "FeatureSetColorPanel", "showFeatureSetColorPanelButton",
               "featureSetColorPanelBackButton", "featureSetColorPanelAffirmButton", load_skin, store_skinBoth,
               &AvatarModel::ChangeFeatureColor});
    // Has to come before the extra face4 action below: the slider row's own action moves the
    // highlight, which ends head-size editing, and the extra action then starts it again.
    addSliders("featureSlider", featureRows());
    // The head-size button starts head-size editing after its highlight, which ended it.
    addButton("face4", [] {
        if (auto* model = avatar()) model->ResetChangeHeadSizeAction();
    });
    addButton("FeaturePanelsBackButton", [this] { FeatureBack(); });
    addButton("FeatureColorPanelsBackButton", [this] { FeatureBack(); });
}

// Any move of the highlight on this page ends head-size editing. Pressing face4 therefore ends it
// and starts it anew, while pressing jaw1 just ends it.
void FeaturePanelView::SetLastButton(engine::Ref<engine::GameObject> button) {
    FacePanelKit::SetLastButton(std::move(button));
    if (auto* model = avatar()) model->ResetCloseHeadSizeAction();
}

// Serves the back buttons of both the slider page and the colour page. It shows FeaturePanel again
// and hides the colour page, so the next visit starts with the sliders whichever page was left.
void FeaturePanelView::FeatureBack() {
    pages({"FacePanels", "FeaturePanel"}, {"FeaturePanels", "FeatureColorPanel"});
    closeSlider();
}

// ---- nose ----

void NosePanelView::Start() {
    addButton("NosePanelsBackButton", [this] {
        pages({"FacePanels"}, {"NosePanels"});
        closeSlider();
    });
    // The same rows as on the face shape page, bound here to this panel's own slider object.
    addSliders("noseSlider", kNoseRows);
}

// ---- mouth ----

void MouthPanelView::Start() {
    addButton("MouthPanelsBackButton", [this] {
        pages({"FacePanels"}, {"MouthPanels"});
        closeSlider();
    });
    // The texture page is reached from MouthPanel, so its back button goes there and the mouth
    // panel stays open.
    addButton("MouthTextureBackButton", [this] { pages({"MouthPanel"}, {"MouthTexturePanel"}); });
    // Leaves the whole mouth panel, unlike the texture page's back button. MouthPanel is shown
    // again at the same time, so the panel doesn't reopen on the swatches.
    addButton("MouthColorPanelBackButton",
              [this] { pages({"FacePanels", "MouthPanel"}, {"MouthPanels", "MouthColorPanel"}); });
    addButton("mouthButton", [this] { pages({"MouthTexturePanel"}, {"MouthPanel"}); });
    addPicker({"MouthColorPanel", "MouthSetColorPanel", "showMouthSetColorPanelButton", "mouthSetColorPanelBackButton",
               "mouthSetColorPanelAffirmButton", load_mouthColor, store_mouthColor, &AvatarModel::ChangeMouthColor});
    addSliders("mouthSlider", kMouthRows);
    // The function at the end reads the texture name the body has now. This list also passes a
    // model method, CloseMouth, where the eye, pupil and eyebrow lists pass null.
    addList({"mouthTexturePanelContent", 12, "mouthButton", &AvatarModel::CloseMouth,
             [](const Body& b) -> std::string { return b.mouth; }});
    addSwatches({"mouthColorPanelContent", 9, &AvatarModel::ChangeMouthColor});
}

// ---- eyes ----

void EyePanelView::Start() {
    addButton("EyePanelsBackButton", [this] { EyePanelsBack(); });
    struct Tab {
        const char* button;
        const char* page;
    };
    static const Tab kTabs[] = {{"topEyelashButton", "topEyelashPanel"},     {"belowEyelashButton", "belowEyelashPanel"},
                                {"eyelashColorButton", "eyelashColorPanel"}, {"topEyeShadowButton", "topEyeShadowPanel"},
                                {"belowEyeShadowButton", "belowEyeShadowPanel"},
                                {"eyeShadowColorButton", "eyeShadowColorPanel"}};
    // The page name is copied into the lambda, since tab refers to an element only during the
    // loop. Each tab hides just eyePanel, which is enough because the tabs are reached from that
    // page.
    for (const Tab& tab : kTabs) addButton(tab.button, [this, page = tab.page] { pages({page}, {"eyePanel"}); });
    // These five return to eyePanel within the eye panel and leave the slider as it is.
    for (const char* back : {"topEyelashBackButton", "belowEyelashBackButton", "topEyeShadowBackButton",
                             "belowEyeShadowBackButton", "eyeShadowColorBackButton"})
        addButton(back, [this] { PanelsBack(); });
    // The eyelash-colour page is opened by the hub, so its back leads there.
    addButton("eyelashColorBackButton", [this] { EyePanelsBack(); });
    // Top and lower lashes share one colour field, so this picker covers both texture lists; the
    // eye shadow picker below does the same for its two lists.
    addPicker({"eyelashColorPanel", "eyelashSetColorPanel", "showEyelashSetColorPanelButton",
               "eyelashSetColorPanelBackButton", "eyelashSetColorPanelAffirmButton", load_eyelashColor,
               store_eyelashColor, &AvatarModel::ChangeEyelashColor});
    addPicker({"eyeShadowColorPanel", "eyeShadowSetColorPanel", "showEyeShadowSetColorPanelButton",
               "eyeShadowSetColorPanelBackButton", "eyeShadowSetColorPanelAffirmButton", load_eyeShadowColor,
               store_eyeShadowColor, &AvatarModel::ChangeEyeShadowColor});
    addSliders("eyeSlider", kEyeRows);
    addList({"topEyelashPanelContent", 5, "topEyelashButton", nullptr, [](const Body& b) -> std::string { return b.topEyelash; }});
    addList({"belowEyelashPanelContent", 6, "belowEyelashButton", nullptr, [](const Body& b) -> std::string { return b.belowEyelash; }});
    addSwatches({"eyelashColorPanelContent", 4, &AvatarModel::ChangeEyelashColor});
    addList({"topEyeShadowPanelContent", 7, "topEyeShadowButton", nullptr, [](const Body& b) -> std::string { return b.topEyeShadow; }});
    addList({"belowEyeShadowPanelContent", 8, "belowEyeShadowButton", nullptr,
             [](const Body& b) -> std::string { return b.belowEyeShadow; }});
    addSwatches({"eyeShadowColorPanelContent", 5, &AvatarModel::ChangeEyeShadowColor});
}

// Hides all six inner pages without asking which one was open, so any back button can use it. A
// new inner page has to be added here as well as to the tabs.
void EyePanelView::PanelsBack() {
    pages({"eyePanel"}, {"topEyelashPanel", "belowEyelashPanel", "eyelashColorPanel", "topEyeShadowPanel",
                         "belowEyeShadowPanel", "eyeShadowColorPanel"});
}

// Leaves for the hub and also resets the inner pages; without PanelsBack the eye panel would come
// up next time on the page that was open.
void EyePanelView::EyePanelsBack() {
    pages({"FacePanels"}, {"EyePanels"});
    PanelsBack();
    closeSlider();
}

// ---- pupils ----

void PupilsPanelView::Start() {
    // PupilsBack also serves to go forward: it shows whichever page it is given and hides the
    // rest.
    addButton("pupilsButton", [this] { PupilsBack("PupilsTexturePanel"); });
    addButton("eyeHighLightButton", [this] { PupilsBack("EyeHighLightTexturePanel"); });
    addButton("eyeHighLightColorButton", [this] { PupilsBack("EyeHighLightColorPanel"); });
    addButton("PupilsPanelsBackButton", [this] { ClosePupilsPanels(); });
    addButton("PupilsTextureBackButton", [this] { PupilsBack("PupilsPanel"); });
    // The pupil-colour page is opened by the hub, so its back leads there.
    addButton("PupilsColorPanelBackButton", [this] { ClosePupilsPanels(); });
    addButton("EyeHighLightTexturePanelBackButton", [this] { PupilsBack("PupilsPanel"); });
    addButton("EyeHighLightColorPanelBackButton", [this] { PupilsBack("PupilsPanel"); });
    addPicker({"PupilsColorPanel", "PupilsSetColorPanel", "showPupilsSetColorPanelButton",
               "pupilsSetColorPanelBackButton", "pupilsSetColorPanelAffirmButton", load_pupils, store_pupils,
               &AvatarModel::ChangePupilsColor});
    addPicker({"EyeHighLightColorPanel", "EyeHighLightSetColorPanel", "showEyeHighLightSetColorPanelButton",
               "eyeHighLightSetColorPanelBackButton", "eyeHighLightSetColorPanelAffirmButton", load_highlight,
               store_highlight, &AvatarModel::ChangeEyeHighLightColor});
    addSliders("pupilslider", kPupilRows);
    // The texture name and the pupil colour come from the same eye record, so if that record is
    // absent the list gets an empty name and the picker an unset colour.
    addList({"pupilsTexturePanelContent", 9, "pupilsButton", nullptr, [](const Body& b) { return textureOf(b.eye); }});
    addSwatches({"pupilsColorPanelContent", 6, &AvatarModel::ChangePupilsColor});
    addList({"eyeHighLightTexturePanelContent", 10, "eyeHighLightButton", nullptr,
             [](const Body& b) { return textureOf(b.eyeHighLight); }});
    addSwatches({"eyeHighLightColorPanelContent", 7, &AvatarModel::ChangeEyeHighLightColor});
}

// Hides the seven pages first and then shows the wanted one. The order matters because that page
// is itself among the seven: for "PupilsTexturePanel" the reverse order would leave nothing
// visible.
void PupilsPanelView::PupilsBack(const char* page) {
    for (const char* p : {"PupilsPanel", "PupilsTexturePanel", "PupilsColorPanel", "PupilsSetColorPanel",
                          "EyeHighLightTexturePanel", "EyeHighLightColorPanel", "EyeHighLightSetColorPanel"})
        facekit::setActive(named(p), false);
    facekit::setActive(named(page), true);
    if (auto* b = body()) {
        const Color32 highlight = load_highlight(*b);
        // Repeated on each page change, so a highlight colour just picked shows on its button upon
        // return. A colour that isn't set, or an absent record, leaves the button's tint alone.
        if (isSet(highlight)) facekit::tintChild0(named("eyeHighLightColorButton"), highlight);
    }
}

// Goes back to the first inner page before the panel is hidden, so it is the page shown at the
// next opening; the slider is closed last.
void PupilsPanelView::ClosePupilsPanels() {
    PupilsBack("PupilsPanel");
    pages({"FacePanels"}, {"PupilsPanels"});
    closeSlider();
}

// ---- eyebrows ----

void EyebrowPanelView::Start() {
    addButton("EyebrowPanelsBackButton", [this] {
        pages({"FacePanels"}, {"EyebrowPanels"});
        closeSlider();
    });
    // Stays inside the eyebrow panel, since the texture page is opened by eyebrowButton there.
    addButton("EyebrowTextureBackButton", [this] { pages({"EyebrowPanel"}, {"EyebrowTexturePanel"}); });
    // The swatch page is opened by the hub; leaving it keeps the slider and its highlight.
    addButton("EyebrowColorPanelBackButton",
              [this] { pages({"FacePanels", "EyebrowPanel"}, {"EyebrowPanels", "EyebrowColorPanel"}); });
    addButton("eyebrowButton", [this] { pages({"EyebrowTexturePanel"}, {"EyebrowPanel"}); });
    addPicker({"EyebrowColorPanel", "EyebrowSetColorPanel", "showEyebrowSetColorPanelButton",
               "eyebrowSetColorPanelBackButton", "eyebrowSetColorPanelAffirmButton", load_eyebrow, store_eyebrow,
               &AvatarModel::ChangeEyebrowColor});
    addSliders("eyebrowSlider", kEyebrowRows);
    // The texture name is read from the eyebrow record, the same one that holds the picker's
    // colour.
    addList({"eyebrowTexturePanelContent", 4, "eyebrowButton", nullptr,
             [](const Body& b) { return textureOf(b.eyebrow); }});
    addSwatches({"eyebrowColorPanelContent", 8, &AvatarModel::ChangeEyebrowColor});
}

// ---- make-up ----

void MakeupPanelView::Start() {
    // Each make-up page goes straight back to the hub, with no page of the panel in between, so
    // one handler serves all six buttons.
    for (const char* back : {"topEyeShadowBackButton", "eyeShadowColorBackButton", "blusherBackButton",
                             "blusherColorBackButton", "headTattooBackButton", "headTattooColorBackButton"})
        addButton(back, [this] { PanelsBack(); });
    addPicker({"eyeShadowColorPanel", "eyeShadowSetColorPanel", "showEyeShadowSetColorPanelButton",
               "eyeShadowSetColorPanelBackButton", "eyeShadowSetColorPanelAffirmButton", load_eyeShadowColor,
               store_eyeShadowColor, &AvatarModel::ChangeEyeShadowColor});
    addPicker({"blusherColorPanel", "blusherSetColorPanel", "blusherSetColorPanelButton",
               "blusherSetColorPanelBackButton", "blusherSetColorPanelAffirmButton", load_blusherColor,
               store_blusherColor, &AvatarModel::ChangeBlusherColor});
    addPicker({"headTattooColorPanel", "headTattooSetColorPanel", "headTattooSetColorPanelButton",
               "headTattooSetColorPanelBackButton", "headTattooSetColorPanelAffirmButton",
               load_headTattooTexture1Color, store_headTattooTexture1Color, &AvatarModel::ChangeHeadTattoo1Color});
    // Eye shadow is edited here and in the eye panel through the same body fields and the same
    // model colour method, so a change made in one shows up as the current value in the other.
    addList({"topEyeShadowPanelContent", 7, "topEyeShadowButton", &AvatarModel::CloseTopEyeShadow,
             [](const Body& b) -> std::string { return b.topEyeShadow; }});
    addSwatches({"eyeShadowColorPanelContent", 5, &AvatarModel::ChangeEyeShadowColor});
    addList({"blusherPanelContent", 11, "blusherButton", &AvatarModel::CloseBlusher,
             [](const Body& b) -> std::string { return b.blusher; }});
    addSwatches({"blusherColorPanelContent", 10, &AvatarModel::ChangeBlusherColor});
    // Works on the first head tattoo alone: texture name, colour field and model methods all carry
    // the 1 and must stay together.
    addList({"headTattooPanelContent", 19, "headTattooButton", &AvatarModel::CloseHeadTattoo1,
             [](const Body& b) -> std::string { return b.headTattooTextureName1; }, true});
    addSwatches({"headTattooColorPanelContent", 11, &AvatarModel::ChangeHeadTattoo1Color});
}

// Tints the three colour buttons with the body's present colours. An unset colour is skipped, so
// its button keeps the tint it had; with no body nothing changes.
void MakeupPanelView::ChangeMakeupColors() {
    auto* b = body();
    if (!b) return;
    const std::pair<const char*, Color32> buttons[] = {{"eyeShadowColorButton", b->eyeShadowColor},
                                                       {"blusherColorButton", b->blusherColor},
                                                       {"headTattooColorButton", b->headTattooTexture1Color}};
    for (const auto& [button, colour] : buttons)
        if (isSet(colour)) facekit::tintChild0(named(button), colour);
}

// Hides the panel and its nine pages whichever was open, then refreshes the tints, because the
// page being left may have changed a colour. There are no sliders in this panel, so none has to be
// closed.
void MakeupPanelView::PanelsBack() {
    pages({"FacePanels"}, {"MakeupPanels", "topEyeShadowPanel", "eyeShadowColorPanel", "eyeShadowSetColorPanel",
                           "blusherPanel", "blusherColorPanel", "blusherSetColorPanel", "headTattooPanel",
                           "headTattooColorPanel", "headTattooSetColorPanel"});
    ChangeMakeupColors();
}

}  // namespace avm
