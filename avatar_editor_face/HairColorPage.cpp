/*
 * Lets the user recolour hair parts, hair ends and outline, and adjust two hair values with
 * sliders. init wires the buttons; a type button records what is being coloured in
 * changeColorType, the hair-end button sets isHairEndColor, and apply reads both to send a picked
 * colour to the right model call. Opening a picker takes a snapshot, picks then change the
 * character live, and cancel writes the snapshot back while affirm just closes the page. Going
 * back to the colour page calls ChangeHairColors to bring the button tints up to date.
 */
#include "avatar_editor_face/HairColorPage.h"

#include "avatar/AvatarModel.h"
#include "avatar_editor/ColorPick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace avm {

using namespace facekit;

namespace {

// These are compared with a material record's hairType; records of other types are ignored when
// the decorate and gradient buttons are tinted or counted.
constexpr int kGradient = 2;
constexpr int kDecorate = 3;

// The material records of a hair part; none when the part is absent.
const std::vector<MaterialsData>* hairList(const ModuleData& part) { return part ? &part->materialsDataList : nullptr; }
// Gives null for an absent part, a position past the end or a null record alike, so callers need a
// single test.
MaterialsData at(const ModuleData& part, size_t position) {
    auto* list = hairList(part);
    return list && position < list->size() ? (*list)[position] : nullptr;
}
RoleAvatarData* description() {
    auto* model = avatar();
    return model ? model->roleAvatarData.get() : nullptr;
}

// Position plus one is the colour type, so the order must match the cases in apply and the
// children of hairColorTagContent. For example, hairStrangeColorButton at position 5 is type 6,
// which apply sends to ChangeStrangeHairColor.
const char* const kTypeButtons[] = {"hairColorButton",
                                    "frontHairDecorateColorButton1",
                                    "frontHairDecorateColorButton2",
                                    "behindHairDecorateColorButton1",
                                    "behindHairDecorateColorButton2",
                                    "hairStrangeColorButton",
                                    "hairSpacColorButton"};

engine::Ref<engine::Slider> sliderOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Slider>() : engine::Ref<engine::Slider>{};
}

}  // namespace

void HairColorPage::Saved::take() {
    // Cleared first, so a snapshot never mixes with records from an earlier picker visit.
    records.clear();
    auto* d = description();
    if (!d) return;
    for (const ModuleData* part : {&d->frontHair, &d->behindHair, &d->stayHair})
        if (auto* list = hairList(*part))
            for (const auto& record : *list)
                if (record) records.emplace_back(record, *record);
    if (d->body && d->body->hairBase) records.emplace_back(d->body->hairBase, *d->body->hairBase);
    if (auto* model = avatar()) rendered.take(*model);
}

void HairColorPage::Saved::restore() const {
    // Writes into the same record objects instead of replacing the handles, so whatever else
    // shares a record sees the old values again. The rendered colours follow, since changing the
    // records alone does not recolour the materials.
    for (const auto& [record, copy] : records) *record = copy;
    rendered.restore();
}

void HairColorPage::apply(Color32 colour) {
    auto* model = avatar();
    if (!model) return;
    // Hair-end mode wins over the type: with changeColorType at 1 and the flag set, a pick changes
    // the end colour and leaves the main colour alone.
    if (isHairEndColor) {
        model->ChangeHairEndColor(colour);
        return;
    }
    switch (changeColorType) {
        case 1: model->ChangeHairColor(colour); break;
        // The first number picks the part (1 front, 2 behind) and the second the decorate
        // material, so type 4, the first behind button, becomes (2, 1).
        case 2: model->ChangeHairDecorateColor(1, 1, ColorPick::ToColor(colour)); break;
        case 3: model->ChangeHairDecorateColor(1, 2, ColorPick::ToColor(colour)); break;
        case 4: model->ChangeHairDecorateColor(2, 1, ColorPick::ToColor(colour)); break;
        case 5: model->ChangeHairDecorateColor(2, 2, ColorPick::ToColor(colour)); break;
        case 6: model->ChangeStrangeHairColor(colour); break;
        case 7: model->ChangeHairSpaceColor(colour); break;
        default: break;
    }
}

// The handlers capture this, so the page must live as long as those buttons can still be clicked.
void HairColorPage::init() {
    auto& p = panel_;
    auto hair = engine::Ref<engine::GameObject>(&p.gameObject());
    auto colourPage = [hair](bool on) { setActive(childAt(hair, 1), on); };
    for (int type = 1; type <= 7; ++type)
        onClick(p.named(kTypeButtons[type - 1]), [this, type] { ChangeHairColorType(type); });
    onClick(p.named("hairStrangeCancelColorButton"), [] {
        if (auto* model = avatar()) model->CancelStrangeHairColor();
    });
    onClick(p.named("hairEndColorButton"), [this, colourPage] {
        closeSliders();
        colourPage(false);
        setActive(panel_.named("hairSetEndColorPanle"), true);
        // Stays true while the picker is open, because both apply and leavePicker read it; the
        // back buttons below clear it.
        isHairEndColor = true;
    });
    // Both swatch pages share one handler, so it hides both and resets the flag whichever one was
    // open.
    for (const char* back : {"hairColorSetPanelBackButton", "hairEndColorPanelBackButton"})
        onClick(p.named(back), [this, colourPage] {
            colourPage(true);
            setActive(panel_.named("hairSetColorPanle"), false);
            setActive(panel_.named("hairSetEndColorPanle"), false);
            isHairEndColor = false;
            ChangeHairColors();
        });
    for (const char* show : {"showSetColorPanelBackButton", "showSetEndColorPanelButton"})
        onClick(p.named(show), [this] {
            setActive(panel_.named("hairSetColorPanle"), false);
            setActive(panel_.named("hairSetEndColorPanle"), false);
            setActive(panel_.named("setColorPanel"), true);
            // Has to happen on opening, before the picker can send a colour, or cancel would
            // restore an already changed one.
            saved_.take();
        });
    // Picks have already reached the character through apply, so affirm has nothing left to do but
    // switch pages, while cancel also undoes them.
    auto leavePicker = [this](bool cancel) {
        return [this, cancel] {
            setActive(panel_.named(isHairEndColor ? "hairSetEndColorPanle" : "hairSetColorPanle"), true);
            setActive(panel_.named("setColorPanel"), false);
            if (cancel) saved_.restore();
        };
    };
    onClick(p.named("setColorPanelBackButton"), leavePicker(true));
    onClick(p.named("setColorPanelAffirmButton"), leavePicker(false));
    if (auto page = p.named("setColorPanel"))
        if (auto pick = page->GetComponentInChildren<ColorPick>(true)) pick->action = [this](Color32 c) { apply(c); };
    onClick(p.named("hairColorPanelBackButton"), [this, hair] {
        setActive(hair, false);
        // Puts the panel back on child 0 before the hub returns, since the hub's hairSetPanels
        // entry opens it without choosing a child and would otherwise land on the colour page.
        setActive(childAt(hair, 0), true);
        setActive(childAt(hair, 1), false);
        setActive(panel_.facePanels(), true);
    });
    // Bound once: setting the value on opening applies it, as a move does.
    if (auto low = sliderOf(p.named("HairEndColorSlider")))
        low->onValueChanged.AddListener([](float v) {
            if (auto* model = avatar()) model->ChangeHairLowValue(v);
        });
    if (auto width = sliderOf(p.named("outLineWidthSlider")))
        width->onValueChanged.AddListener([](float v) {
            if (auto* model = avatar()) model->ChangeHairOutLineWidth(v);
        });
    onClick(p.named("hairLowValueButton"), [this] {
        auto* d = description();
        auto main = d ? at(d->frontHair, 0) : nullptr;
        // The front hair's first material stands for the whole hair here; without one the slider
        // opens at 0.
        showSlider("hairLowValueButton", "HairEndColorSlider", main ? main->hairLowValue : 0);
    });
    onClick(p.named("outLineWidthButton"), [this] {
        auto* d = description();
        auto main = d ? at(d->frontHair, 0) : nullptr;
        showSlider("outLineWidthButton", "outLineWidthSlider", main ? main->outLineWidth : 0);
    });
    onClick(p.named("outLineColorButton"), [this, colourPage] {
        colourPage(false);
        setActive(childAt(panel_.named("outLineWidthButton"), 2), false);
        setActive(panel_.named("outLineColorPanel"), true);
    });
    onClick(p.named("showSetOutLineColorPanelBackButton"), [this] {
        closeSliders();
        setActive(panel_.named("outLineColorPanel"), false);
        setActive(panel_.named("outLineSetColorPanel"), true);
        // The outline picker has its own snapshot, so it does not overwrite the one taken for the
        // swatch pages.
        savedOutline_.take();
    });
    auto leaveOutline = [this](bool cancel) {
        return [this, cancel] {
            setActive(panel_.named("outLineSetColorPanel"), false);
            setActive(panel_.named("outLineColorPanel"), true);
            if (cancel) savedOutline_.restore();
        };
    };
    onClick(p.named("setColorOutLinePanelBackButton"), leaveOutline(true));
    onClick(p.named("setColorOutLinePanelAffirmButton"), leaveOutline(false));
    if (auto page = p.named("outLineSetColorPanel"))
        if (auto pick = page->GetComponentInChildren<ColorPick>(true))
            pick->action = [](Color32 c) {
                if (auto* model = avatar()) model->ChangeHairOutLineColor(c);
            };
    onClick(p.named("outLineColorPanelBackButton"), [this, colourPage] {
        colourPage(true);
        setActive(panel_.named("outLineColorPanel"), false);
        ChangeHairColors();
    });
}

// Expects 1 to 7. The old tag is hidden before the new one is stored, and the tag is the child at
// type - 1, so type 3 lights child 2. The cancel button appears for type 6 alone.
void HairColorPage::ChangeHairColorType(int type) {
    setActive(lastHairColorType_, false);
    changeColorType = type;
    setActive(panel_.named("hairStrangeCancelColorButton"), type == 6);
    closeSliders();
    setActive(childAt(engine::Ref<engine::GameObject>(&panel_.gameObject()), 1), false);
    setActive(panel_.named("hairSetColorPanle"), true);
    lastHairColorType_ = childAt(panel_.named("hairColorTagContent"), type - 1);
    setActive(lastHairColorType_, true);
}

// Closes both sliders together, so calling it before opening one keeps at most one visible.
void HairColorPage::closeSliders() {
    mark(panel_.named("hairLowValueButton"), false);
    setActive(panel_.named("HairEndColorSlider"), false);
    mark(panel_.named("outLineWidthButton"), false);
    setActive(panel_.named("outLineWidthSlider"), false);
}

void HairColorPage::showSlider(const char* button, const char* slider, float value) {
    closeSliders();
    mark(panel_.named(button), true);
    // Setting the value runs the slider's listener, so it must be the value read from the
    // description, or merely opening the slider would change the hair.
    if (auto s = sliderOf(panel_.named(slider))) s->setValue(value);
    setActive(panel_.named(slider), true);
}

void HairColorPage::ChangeHairColors() {
    auto* d = description();
    if (!d) return;
    if (auto main = at(d->frontHair, 0)) {
        // A colour that is not set leaves the button's present tint instead of painting it with a
        // placeholder value.
        if (isSet(main->mainColor)) tintChild0(panel_.named("hairColorButton"), main->mainColor);
        if (isSet(main->hairEndColor)) tintChild0(panel_.named("hairEndColorButton"), main->hairEndColor);
        if (isSet(main->outLineColor)) tintChild0(panel_.named("outLineColorButton"), main->outLineColor);
    }
    auto walk = [&](const ModuleData& part, const char* first, const char* later) {
        auto* list = hairList(part);
        if (!list) return;
        int decorates = 0;
        for (const auto& record : *list) {
            if (!record) continue;
            if (record->hairType == kGradient) tintChild0(panel_.named("hairStrangeColorButton"), record->mainColor);
            // The counter moves on decorate records only, so in a list of types 2, 3, 3 the second
            // record tints the first button and the third record the other.
            if (record->hairType == kDecorate) tintChild0(panel_.named(decorates++ == 0 ? first : later), record->mainColor);
        }
    };
    walk(d->frontHair, "frontHairDecorateColorButton1", "frontHairDecorateColorButton2");
    // Runs after the front hair, so when both parts have a gradient material the button ends up
    // with the behind hair's colour.
    walk(d->behindHair, "behindHairDecorateColorButton1", "behindHairDecorateColorButton2");
}

// Counts first and shows afterwards. Front hair with types 3, 3 and 2 gives two decorates and a
// gradient, so both front buttons and the gradient button appear. Without a description the counts
// stay at zero and all five buttons are hidden.
void HairColorPage::SetChangeHairColorButton() {
    auto* d = description();
    int front = 0, behind = 0;
    bool gradient = false;
    auto count = [&](const ModuleData& part, int& decorates) {
        if (auto* list = hairList(part))
            for (const auto& record : *list) {
                if (!record) continue;
                decorates += record->hairType == kDecorate;
                gradient = gradient || record->hairType == kGradient;
            }
    };
    if (d) {
        count(d->frontHair, front);
        count(d->behindHair, behind);
    }
    // More than two decorate materials still have buttons for the first two.
    setActive(panel_.named("frontHairDecorateColorButton1"), front >= 1);
    setActive(panel_.named("frontHairDecorateColorButton2"), front >= 2);
    setActive(panel_.named("behindHairDecorateColorButton1"), behind >= 1);
    setActive(panel_.named("behindHairDecorateColorButton2"), behind >= 2);
    setActive(panel_.named("hairStrangeColorButton"), gradient);
}

}  // namespace avm
