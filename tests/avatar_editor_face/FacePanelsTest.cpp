// The detail panels of the face editor: their slider tables, the lists with toggle-off, the colour pickers.
#include "tests/avatar_editor_face/FaceSession.h"

#include "avatar_editor/ColorPick.h"
#include "avatar_editor_face/HairPanelView.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraPicture.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlPictureRenderer.h"
#include "tests/avatar_editor/PictureRegions.h"

namespace avm::face_testing {
namespace {

class FacePanelsTest : public FaceTest {
protected:
    // Opens a detail panel from the hub: its tab, then its entry button.
    void openPanel(const std::string& tab, const std::string& entry) {
        // The tab has to come first, because the entry button lies on that tab's page. The hub
        // must be showing, so a test that goes from panel to panel switches FacePanels back on
        // before calling this. The pump at the end lets the panel's replies arrive.
        ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/" + tab));
        ASSERT_TRUE(ui.tap(std::string(kHub) + entry));
        pump();
    }
};

// One slider button and what it should bind to. Several buttons share a slider, so range and value
// belong to the button last tapped and not to the slider.
struct Row {
    const char* tab;
    const char* entry;
    const char* button;  // below the face panel's root
    const char* slider;
    // Name of the shape in the character's description, where its index and stored value are read.
    const char* key;
    float min;
    float max;
    // Distance from the shape's index to that of its partner, which takes the negative side. It
    // may be negative itself: Eye1 has -13.
    int interval;  // 0 one-sided
};

// Each row is checked in three steps: the tap alone must change nothing, a positive value must go
// to the shape, and a negative one to its partner, or stop at 0 where there is none.
TEST_F(FacePanelsTest, EverySliderButtonBindsWithoutWritingAndDrivesItsShapeAndPair) {
    open("10");
    const Row rows[] = {
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/faceWidth", "FeaturePanels/FeaturePanel/featureSlider", "FaceWidth", -100, 100, 1},
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/faceLength", "FeaturePanels/FeaturePanel/featureSlider", "FaceLength", -100, 100, 29},
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/face3", "FeaturePanels/FeaturePanel/featureSlider", "Face3", 0, 100, 0},
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/jaw1", "FeaturePanels/FeaturePanel/featureSlider", "Jaw1", -100, 100, 1},
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/jaw4", "FeaturePanels/FeaturePanel/featureSlider", "Jaw4", 0, 100, 0},
        {"faceButton", "facePanel/featureSetPanels", "FeaturePanels/FeaturePanel/nose1Button", "FeaturePanels/FeaturePanel/featureSlider", "Nose1", -100, 100, 46},
        {"noseButton", "nosePanel/noseSetPanels", "NosePanels/NosePanel/nose2Button", "NosePanels/NosePanel/noseSlider", "Nose2", 0, 100, 0},
        {"noseButton", "nosePanel/noseSetPanels", "NosePanels/NosePanel/nose1Button", "NosePanels/NosePanel/noseSlider", "Nose1", -100, 100, 46},
        {"mouthButton", "mouthPanel/mouthSetPanels", "MouthPanels/MouthPanel/mouth1Button", "MouthPanels/MouthPanel/mouthSlider", "Mouth1", -100, 100, 66},
        {"mouthButton", "mouthPanel/mouthSetPanels", "MouthPanels/MouthPanel/mouth2Button", "MouthPanels/MouthPanel/mouthSlider", "Mouth2", -100, 100, 3},
        {"mouthButton", "mouthPanel/mouthSetPanels", "MouthPanels/MouthPanel/mouth3Button", "MouthPanels/MouthPanel/mouthSlider", "Mouth3", 0, 100, 0},
        {"mouthButton", "mouthPanel/mouthSetPanels", "MouthPanels/MouthPanel/mouth4Button", "MouthPanels/MouthPanel/mouthSlider", "Mouth4", -100, 100, 2},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye1Button", "EyePanels/eyePanel/eyeSlider", "Eye1", -100, 100, -13},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye2Button", "EyePanels/eyePanel/eyeSlider", "Eye2", -100, 100, 67},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye6Button", "EyePanels/eyePanel/eyeSlider", "Eye6", 0, 100, 0},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye7Button", "EyePanels/eyePanel/eyeSlider", "Eye7", -100, 100, 65},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye8Button", "EyePanels/eyePanel/eyeSlider", "Eye8", -100, 100, 12},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye14Button", "EyePanels/eyePanel/eyeSlider", "Eye14", -100, 100, 6},
        {"eyeButton", "eyePanel/eyeSetPanels", "EyePanels/eyePanel/eye15Button", "EyePanels/eyePanel/eyeSlider", "Eye15", -100, 100, 1},
        {"pupilsButton", "pupilsPanel/pupilsSetPanels", "PupilsPanels/PupilsPanel/pupil2Button", "PupilsPanels/PupilsPanel/pupilslider", "Pupil2", -100, 100, 32},
        {"pupilsButton", "pupilsPanel/pupilsSetPanels", "PupilsPanels/PupilsPanel/pupil3Button", "PupilsPanels/PupilsPanel/pupilslider", "Pupil3", 0, 100, 0},
        {"pupilsButton", "pupilsPanel/pupilsSetPanels", "PupilsPanels/PupilsPanel/pupil5Button", "PupilsPanels/PupilsPanel/pupilslider", "Pupil5", -100, 100, 1},
        {"eyebrowButton", "eyebrowPanel/eyebrowSetPanels", "EyebrowPanels/EyebrowPanel/eyebrow1Button", "EyebrowPanels/EyebrowPanel/eyebrowSlider", "Eyebrow1", -100, 100, 52},
        {"eyebrowButton", "eyebrowPanel/eyebrowSetPanels", "EyebrowPanels/EyebrowPanel/eyebrow4Button", "EyebrowPanels/EyebrowPanel/eyebrowSlider", "Eyebrow4", -100, 100, 48},
        {"eyebrowButton", "eyebrowPanel/eyebrowSetPanels", "EyebrowPanels/EyebrowPanel/eyebrow6Button", "EyebrowPanels/EyebrowPanel/eyebrowSlider", "Eyebrow6", 0, 100, 0},
    };
    // The entry whose panel is showing. Rows with the same entry stand together in the table, so
    // each panel is opened once and its rows are run in place.
    std::string opened;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        if (opened != row.entry) {
            // Back to the hub through the root views, then into the next panel.
            for (const char* root : {"FeaturePanels", "NosePanels", "MouthPanels", "EyePanels", "PupilsPanels", "EyebrowPanels"})
                if (auto go = engine::GameObject::Find(std::string(kFace) + root)) go->SetActive(false);
            // The hub is switched on again only after the panel roots are off, and openPanel needs
            // it there to tap the tab and the entry.
            engine::GameObject::Find(std::string(kFace) + "FacePanels")->SetActive(true);
            openPanel(row.tab, row.entry);
            opened = row.entry;
        }
        // Read before the tap, so that the checks after it compare with the state the button
        // found.
        const int index = shape(row.key).blendShapeIndex;
        const float stored = shape(row.key).blendShapeSliderValue;
        const float before = weight(index);
        ASSERT_TRUE(ui.tap(std::string(kFace) + row.button));
        const std::string sliderPath = std::string(kFace) + row.slider;
        // The limits are looked at after the tap, since the tap is what sets them on the shared
        // slider.
        auto& s = slider(sliderPath);
        EXPECT_TRUE(ui.active(sliderPath));
        EXPECT_EQ(s.minValue(), row.min);
        EXPECT_EQ(s.maxValue(), row.max);
        // The slider has to jump to the stored value without this counting as an edit. The next
        // line makes sure that the weight has not moved.
        EXPECT_EQ(s.value(), stored);
        EXPECT_EQ(weight(index), before);  // binding writes nothing
        EXPECT_TRUE(ui.active(std::string(kFace) + row.button + "/Mark"));

        // A positive value goes to the shape itself: 37 at the index, and 0 at the partner if
        // there is one.
        ASSERT_TRUE(ui.setSlider(sliderPath, 37));
        EXPECT_FLOAT_EQ(weight(index), 37);
        if (row.interval) {
            EXPECT_FLOAT_EQ(weight(index + row.interval), 0);
        }
        // -25 on a two-sided shape gives 0 at the index and 25 at the partner, while the
        // description keeps the signed -25. A one-sided slider starts at 0, so the same input ends
        // there.
        ASSERT_TRUE(ui.setSlider(sliderPath, -25));
        if (row.interval) {
            EXPECT_FLOAT_EQ(weight(index), 0);
            EXPECT_FLOAT_EQ(weight(index + row.interval), 25);
            EXPECT_FLOAT_EQ(shape(row.key).blendShapeSliderValue, -25);
        } else {
            EXPECT_FLOAT_EQ(weight(index), 0);  // stops at 0
            EXPECT_FLOAT_EQ(shape(row.key).blendShapeSliderValue, 0);
        }
    }
}

TEST_F(FacePanelsTest, HeadSizeHoldsTheAPoseAndStopsAtItsRange) {
    open("10");
    openPanel("faceButton", "facePanel/featureSetPanels");
    ASSERT_TRUE(ui.tap(std::string(kFace) + "FeaturePanels/FeaturePanel/face4"));
    // The animator needs a few frames to change clips, so the clip is read only after them.
    session().frames(3);
    EXPECT_EQ(editor_testing::bodyClip(avatar()), "Apose_girl");
    const std::string sliderPath = std::string(kFace) + "FeaturePanels/FeaturePanel/featureSlider";
    ASSERT_TRUE(ui.setSlider(sliderPath, 40));
    // 40 ends at 28 and -50 at -30. The two sides differ, so each has its own check.
    EXPECT_FLOAT_EQ(body().headSize, 28);
    ASSERT_TRUE(ui.setSlider(sliderPath, -50));
    EXPECT_FLOAT_EQ(body().headSize, -30);
    // Choosing a button that has nothing to do with the head's size must let go of the pose, and
    // the idle clip comes back.
    ASSERT_TRUE(ui.tap(std::string(kFace) + "FeaturePanels/FeaturePanel/faceWidth"));
    session().frames(3);
    EXPECT_EQ(editor_testing::bodyClip(avatar()), "Idel_girl");
}

// The same item is tapped twice in two lists. The first tap wears it and carts it. The second only
// takes it off: the field is empty, the icon gone, and no message goes to the host.
TEST_F(FacePanelsTest, ToggleOffListsTakeThePartOffWithoutTheCartAndClearTheEntryIcon) {
    open("10");
    struct List {
        const char* tab;
        const char* entry;
        const char* openList;  // a button that shows the list page, "" when the entry opens it
        const char* content;
        const char* entryButton;
        // Position of the item to tap. The mouth list needs its second item, because the first lip
        // is not the one expected below.
        int index;
        // A pointer to member, so one loop can read the mouth from one row and the blusher from
        // the other.
        Text AvatarModuleBodyData::*field;
        const char* worn;
    };
    const List lists[] = {
        {"mouthButton", "mouthPanel/mouthSetPanels", "MouthPanels/MouthPanel/mouthButton", "MouthPanels/MouthTexturePanel/mouthTexturePanelContent",
         "MouthPanels/MouthPanel/mouthButton", 1, &AvatarModuleBodyData::mouth, "lip2"},
        {"makeupButton", "makeupPanel/blusherPanels", "", "MakeupPanels/blusherPanel/blusherPanelContent",
         "FacePanels/makeupPanel/blusherButton", 0, &AvatarModuleBodyData::blusher, "rouge1"},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.content);
        openPanel(list.tab, list.entry);
        if (*list.openList) {
            ASSERT_TRUE(ui.tap(std::string(kFace) + list.openList));
        }
        pump();
        const std::string content = std::string(kFace) + list.content;
        // The item has to exist before it is tapped: index 1 needs at least two items.
        ASSERT_GT(itemCount(content), list.index);
        session().clearMessages();
        ASSERT_TRUE(tapItem(content, list.index));
        pump();
        EXPECT_EQ(body().*list.field, list.worn);
        ASSERT_EQ(session().withId("1200").size(), 1u);  // priced: into the cart
        EXPECT_EQ(session().withId("1200")[0]["data"]["content"], "下一步");
        EXPECT_TRUE(hasIcon(std::string(kFace) + list.entryButton));

        // Without this the message from the first tap would still be there and the check for none
        // would fail.
        session().clearMessages();
        ASSERT_TRUE(tapItem(content, list.index));
        session().frames(2);
        EXPECT_EQ(body().*list.field, "");
        EXPECT_FALSE(hasIcon(std::string(kFace) + list.entryButton));
        EXPECT_TRUE(session().withId("1200").empty());
        EXPECT_EQ(director()->products.size(), 1u);  // the cart keeps the item, as the toggle never calls it
        // Emptied by hand because the toggle leaves the item in. Otherwise the next list would end
        // with two items and the size check would fail.
        director()->products.clear();
        // Back to the hub for the next list.
        engine::GameObject::Find(std::string(kFace) + "MouthPanels")->SetActive(false);
        engine::GameObject::Find(std::string(kFace) + "MakeupPanels")->SetActive(false);
        // openPanel starts from the hub, so the panel roots go off and the hub comes on before the
        // next round.
        engine::GameObject::Find(std::string(kFace) + "FacePanels")->SetActive(true);
    }
}

// An item whose reply carries no material data is still listed, but tapping it does nothing: no
// message, no cart entry, no frame, and the lip from the start stays on.
TEST_F(FacePanelsTest, AnItemWithoutItsMaterialRecordIsIgnored) {
    open("10");
    // Set before the panel is opened, since the list is requested on the way in. The raw strings
    // stand side by side and are joined by the compiler into one JSON text.
    server->overrideReply("selectModuleProductList",
                          R"({"code":"200","data":[{"taProduct":{"flag":2,"productResponse":{"productId":5}},)"
                          R"("avatarModule":{"name":"lip9","moduleType":"12","partName":"lip9"}}]})",
                          1);
    openPanel("mouthButton", "mouthPanel/mouthSetPanels");
    ASSERT_TRUE(ui.tap(std::string(kFace) + "MouthPanels/MouthPanel/mouthButton"));
    const std::string content = std::string(kFace) + "MouthPanels/MouthTexturePanel/mouthTexturePanelContent";
    ASSERT_EQ(itemCount(content), 1);
    session().clearMessages();
    ASSERT_TRUE(tapItem(content, 0));
    session().frames(2);
    EXPECT_TRUE(session().withId("1200").empty());
    EXPECT_TRUE(director()->products.empty());
    EXPECT_FALSE(ui.active(content + "/ClothingItem(Clone)/Frame"));
    EXPECT_EQ(body().mouth, "lip1");
}

// Covers both starting points. A colour that was never set has to become unset again, in the
// description and on the materials, and one that was set has to come back as it was.
TEST_F(FacePanelsTest, CancellingAPickerRestoresTheDescriptionAndTheCharacterSetOrNot) {
    open("10");
    openPanel("mouthButton", "mouthPanel/mouthColorPanels");  // the lip colour was never set
    auto lip = [&] { return body().mouthColor; };
    // What the head's materials read for every colour property (an unset one reads zero).
    auto painted = [&]() -> std::map<std::string, engine::Vector4> {
        std::map<std::string, engine::Vector4> all;
        const auto& materials = avatar().headSkinnedMeshRenderer->materials();
        for (size_t n = 0; n < materials.size(); ++n)
            for (const char* name : {"_MainColor", "_LipColor", "_EyeLashColor", "_EyeShadowColor", "_RougeColor"})
                all[std::to_string(n) + name] = materials[n]->GetColor(name);
        return all;
    };
    // show lies below page and back lies below picker, while page and picker themselves lie below
    // the face root.
    struct Case {
        const char* page;      // the swatch page, below the face root
        const char* show;
        const char* picker;
        const char* back;
    };
    const Case mouth{"MouthPanels/MouthColorPanel", "showMouthSetColorPanelButton", "MouthPanels/MouthSetColorPanel",
                     "mouthSetColorPanelBackButton"};
    const auto colours = painted();
    const Color32 before = lip();
    // The first half depends on this. If the sample had a lip colour, cancelling would just be the
    // second half over again.
    ASSERT_FALSE(isSet(before));
    ASSERT_TRUE(ui.tap(std::string(kFace) + mouth.page + "/" + mouth.show));
    auto pick = engine::GameObject::Find(std::string(kFace) + mouth.picker)->GetComponent<ColorPick>();
    // The picker's callback is called directly in place of a drag on the palette. It is there only
    // once the picker has been opened, hence the check.
    ASSERT_TRUE(pick && pick->action);
    // Two picks on purpose. Cancel must go back to the colour from before the first one, so a
    // value remembered anew at each pick would bring back {10, 200, 30} and fail.
    pick->action({10, 200, 30, 255});
    pick->action({40, 50, 60, 255});
    EXPECT_EQ(lip(), (Color32{40, 50, 60, 255}));
    ASSERT_TRUE(ui.tap(std::string(kFace) + mouth.picker + "/" + mouth.back));
    EXPECT_EQ(lip(), before);
    EXPECT_EQ(painted(), colours);  // the lips no longer show the cancelled pick
    EXPECT_TRUE(ui.active(std::string(kFace) + mouth.page));

    // With a colour that was set, cancel puts that colour back.
    engine::GameObject::Find(std::string(kFace) + "MouthPanels")->SetActive(false);
    engine::GameObject::Find(std::string(kFace) + "FacePanels")->SetActive(true);
    openPanel("eyebrowButton", "eyebrowPanel/eyebrowColorPanels");
    // Taken by value before the pick, because the pick writes to this very field.
    const Color32 brow = body().eyebrow->mainColor;
    ASSERT_TRUE(isSet(brow));
    ASSERT_TRUE(ui.tap(std::string(kFace) + "EyebrowPanels/EyebrowColorPanel/showEyebrowSetColorPanelButton"));
    auto browPick = engine::GameObject::Find(std::string(kFace) + "EyebrowPanels/EyebrowSetColorPanel")->GetComponent<ColorPick>();
    browPick->action({1, 2, 3, 255});
    EXPECT_EQ(body().eyebrow->mainColor, (Color32{1, 2, 3, 255}));
    ASSERT_TRUE(ui.tap(std::string(kFace) + "EyebrowPanels/EyebrowSetColorPanel/eyebrowSetColorPanelBackButton"));
    EXPECT_EQ(body().eyebrow->mainColor, brow);
    // The description alone is not enough: the material must show the old colour too. It holds
    // floats, so it is converted to bytes before the comparison.
    const auto m = avatar().headSkinnedMeshRenderer->materials()[body().eyebrow->materialIndex]->GetColor("_MainColor");
    EXPECT_EQ(ColorPick::ToColor32(m), brow);
}

}  // namespace
}  // namespace avm::face_testing

namespace avm::face_testing {
namespace {

class HairColourTest : public FaceTest {
protected:
    std::string hair(const std::string& rest) { return std::string(kFace) + "HairPanels/" + rest; }
    // Entry 0 of the list is the hair's main material, and the decorate materials follow it. Front
    // and behind hair each have a list of their own.
    Color32 frontMain() { return avatar().roleAvatarData->frontHair->materialsDataList[0]->mainColor; }
    Color32 behindMain() { return avatar().roleAvatarData->behindHair->materialsDataList[0]->mainColor; }
    void openColours() {
        ASSERT_TRUE(ui.tap(std::string(kHub) + "hairPanel/hairColorPanels"));
        pump();
    }
};

// One picker serves every colour of the hair, and the chosen type decides where a pick goes. The
// test walks through three targets: the whole hair, a single decorate material, and the hair ends.
TEST_F(HairColourTest, EachTypeRoutesToItsOperationAndCancelPutsBackEveryPart) {
    open("10");
    openColours();
    // Two front decorate materials and a behind gradient: both front buttons, no behind ones, the gradient one.
    EXPECT_TRUE(ui.active(hair("HairColorPanel/frontHairDecorateColorButton2")));
    EXPECT_FALSE(ui.active(hair("HairColorPanel/behindHairDecorateColorButton1")));
    EXPECT_TRUE(ui.active(hair("HairColorPanel/hairStrangeColorButton")));

    // Both parts are remembered separately. A cancel that put one colour back on both would pass
    // on the front hair and fail on the behind one.
    const Color32 front = frontMain(), behind = behindMain();
    ASSERT_TRUE(ui.tap(hair("HairColorPanel/hairColorButton")));
    EXPECT_TRUE(ui.active(hair("hairSetColorPanle")));
    EXPECT_TRUE(engine::GameObject::Find(hair("HairColorPanel/hairColorTagContent/TypeMark1"))->activeSelf());
    ASSERT_TRUE(ui.tap(hair("hairSetColorPanle/showSetColorPanelBackButton")));
    // The same component is used for all three targets below, so it is looked up once, after its
    // page has been opened.
    auto pick = engine::GameObject::Find(hair("setColorPanel"))->GetComponent<ColorPick>();
    pick->action({250, 250, 0, 255});
    EXPECT_EQ(frontMain(), (Color32{250, 250, 0, 255}));
    EXPECT_EQ(behindMain(), (Color32{250, 250, 0, 255}));
    ASSERT_TRUE(ui.tap(hair("setColorPanel/setColorPanelBackButton")));
    EXPECT_EQ(frontMain(), front);
    EXPECT_EQ(behindMain(), behind);  // its own colour, not the front hair's

    // Type 3: the second front decorate material only.
    ASSERT_TRUE(ui.tap(hair("hairSetColorPanle/hairColorSetPanelBackButton")));
    ASSERT_TRUE(ui.tap(hair("HairColorPanel/frontHairDecorateColorButton2")));
    ASSERT_TRUE(ui.tap(hair("hairSetColorPanle/showSetColorPanelBackButton")));
    pick->action({1, 2, 3, 255});
    // The second decorate material is entry 2, after the main material at 0 and the first decorate
    // at 1. The main colour must not follow.
    EXPECT_EQ(avatar().roleAvatarData->frontHair->materialsDataList[2]->mainColor, (Color32{1, 2, 3, 255}));
    EXPECT_EQ(frontMain(), front);
    // Confirmed, not cancelled, so that the colour stays and the last check can tell whether a
    // later pick touched it.
    ASSERT_TRUE(ui.tap(hair("setColorPanel/setColorPanelAffirmButton")));

    // The hair-end page overrides the chosen type.
    ASSERT_TRUE(ui.tap(hair("hairSetColorPanle/hairColorSetPanelBackButton")));
    ASSERT_TRUE(ui.tap(hair("HairColorPanel/hairEndColorButton")));
    ASSERT_TRUE(ui.tap(hair("hairSetEndColorPanle/showSetEndColorPanelButton")));
    // Type 3 was the last one chosen, so this pick would land on entry 2 if the page did not take
    // over. Entry 2 still reading {1, 2, 3} shows that it did.
    pick->action({9, 9, 9, 255});
    EXPECT_EQ(avatar().roleAvatarData->frontHair->materialsDataList[0]->hairEndColor, (Color32{9, 9, 9, 255}));
    EXPECT_EQ(avatar().roleAvatarData->frontHair->materialsDataList[2]->mainColor, (Color32{1, 2, 3, 255}));
}

TEST_F(HairColourTest, OpeningTheOutlineWidthSliderAppliesTheStoredWidthToEveryPart) {
    open("10");
    openColours();
    ASSERT_TRUE(ui.tap(hair("HairColorPanel/outLineWidthButton")));
    EXPECT_TRUE(ui.active(hair("HairColorPanel/outLineWidthSlider")));
    EXPECT_FLOAT_EQ(slider(hair("HairColorPanel/outLineWidthSlider")).value(), 0.2f);
    // The slider has not been moved yet. Opening it is enough to bring the behind hair to the
    // stored width.
    EXPECT_FLOAT_EQ(avatar().roleAvatarData->behindHair->materialsDataList[0]->outLineWidth, 0.2f);
    ASSERT_TRUE(ui.setSlider(hair("HairColorPanel/outLineWidthSlider"), 0.6f));
    // Entry 1 is a decorate material, so the width reaches more than the main material.
    EXPECT_FLOAT_EQ(avatar().roleAvatarData->frontHair->materialsDataList[1]->outLineWidth, 0.6f);
}

}  // namespace
}  // namespace avm::face_testing

namespace avm::face_testing {
namespace {

class HairColourButtonsTest : public FaceTest {};

// Changes the description into something the sample doesn't offer, three front decorates and no
// behind hair, and opens the colour page on it.
TEST_F(HairColourButtonsTest, MissingPartsReadAsUnsetAndMoreThanTwoDecoratesShowBothButtons) {
    open("10");
    auto& d = *avatar().roleAvatarData;
    auto extra = std::make_shared<AvatarModuleMaterialsData>();
    // Type 3 on top of the sample's two decorates makes three, while the page has just two front
    // buttons. Both must show, and the third material must not upset it.
    extra->hairType = 3;
    d.frontHair->materialsDataList.push_back(extra);  // a third decorate material
    // Removed before the page opens, because the page reads the parts then to decide which buttons
    // to show.
    d.behindHair = nullptr;
    const std::string page = std::string(kFace) + "HairPanels/HairColorPanel/";
    ASSERT_TRUE(ui.tap(std::string(kHub) + "hairPanel/hairColorPanels"));
    pump();
    EXPECT_TRUE(ui.active(page + "frontHairDecorateColorButton1"));
    EXPECT_TRUE(ui.active(page + "frontHairDecorateColorButton2"));
    EXPECT_FALSE(ui.active(page + "behindHairDecorateColorButton1"));
    EXPECT_FALSE(ui.active(page + "hairStrangeColorButton"));
    // Type 4 (the behind hair's first decorate) with no behind hair: the pick and its cancel change nothing.
    auto& hair = *engine::FindObjectOfType<HairPanelView>();
    // Called directly, since the button that would choose type 4 is hidden when there is no behind
    // hair.
    hair.colourPage().ChangeHairColorType(4);
    ASSERT_TRUE(ui.tap(std::string(kFace) + "HairPanels/hairSetColorPanle/showSetColorPanelBackButton"));
    hair.colourPage().apply({5, 5, 5, 255});
    ASSERT_TRUE(ui.tap(std::string(kFace) + "HairPanels/setColorPanel/setColorPanelBackButton"));
    // The swatch page showing again means that pick and cancel both ran through to the end without
    // the missing part.
    EXPECT_TRUE(ui.active(std::string(kFace) + "HairPanels/hairSetColorPanle"));
}

}  // namespace
}  // namespace avm::face_testing

namespace avm::face_testing {
namespace {

class FaceValuesTest : public FaceTest {};

TEST_F(FaceValuesTest, ANewTattooStartsAtTheOriginAndTheEyeWhiteSliderSetsTheHeadShader) {
    open("10");
    // Moved off zero first; otherwise the check for the origin would hold without anything having
    // been reset.
    body().headTattooTextureName1X = 0.3f;
    body().headTattooTextureName1Y = -0.2f;
    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/makeupButton"));
    ASSERT_TRUE(ui.tap(std::string(kHub) + "makeupPanel/tattooPanels"));
    pump();
    ASSERT_TRUE(tapItem(std::string(kFace) + "MakeupPanels/headTattooPanel/headTattooPanelContent", 0));
    EXPECT_FLOAT_EQ(body().headTattooTextureName1X, 0);
    EXPECT_FLOAT_EQ(body().headTattooTextureName1Y, 0);
    EXPECT_EQ(body().headTattooTextureName1, "tattoo1");
    // Leaves the tattoo panel, because the next tab is tapped on the hub.
    ASSERT_TRUE(ui.tap(std::string(kFace) + "MakeupPanels/headTattooPanel/headTattooBackButton"));

    ASSERT_TRUE(ui.tap(std::string(kHub) + "Tabs/pupilsButton"));
    ASSERT_TRUE(ui.tap(std::string(kHub) + "pupilsPanel/pupilsSetPanels"));
    pump();
    ASSERT_TRUE(ui.tap(std::string(kFace) + "PupilsPanels/PupilsPanel/eyeWhiteSizeButton"));
    const std::string path = std::string(kFace) + "PupilsPanels/PupilsPanel/pupilslider";
    // The pupil buttons use this same slider with a range up to 100. Here the limit has to be 1,
    // so the eye-white button must have set its own.
    EXPECT_EQ(slider(path).maxValue(), 1);
    ASSERT_TRUE(ui.setSlider(path, 0.4f));
    EXPECT_FLOAT_EQ(body().eyeWhiteSize, 0.4f);
    // The value has to reach the shader too. It is read from the head's material at index 2.
    EXPECT_FLOAT_EQ(avatar().headSkinnedMeshRenderer->materials()[2]->GetFloat("_DiffuseCelMid"), 0.4f);
}

// Takes a picture before and after one mouth edit and compares them twice: inside a box around the
// head they must differ, and outside it they must be the same to the pixel.
TEST_F(FacePanelsTest, AFaceEditChangesThePictureOfTheHeadOnly) {
    ASSERT_TRUE(engine::GlPictureRenderer::available()) << "this machine has Mesa's EGL: scripts/setup installs it";
    open("10");
    // Has to be set before the first picture, so that both are drawn in the same mode.
    director()->gameObject().engine().service<engine::PictureSettings>().mode = engine::PictureMode::Shaded;
    openPanel("mouthButton", "mouthPanel/mouthSetPanels");
    ASSERT_TRUE(ui.tap(std::string(kFace) + "MouthPanels/MouthPanel/mouth1Button"));
    constexpr int kW = 270, kH = 480;
    auto& camera = *director()->mainCamera;
    // Places the camera anew for each picture. If it moved in the frames between the two, the
    // whole picture would differ and the check outside the head would fail.
    auto shoot = [&] {
        // The whole character in view, so that what lies outside the head can be seen not to move.
        camera.transform().setPosition({0, 1.42f, 4.25f});
        camera.transform().setEulerAngles({5, -180, 0});
        return engine::ScreenCapture::capture(camera, kW, kH);
    };
    // Taken after the mouth button was tapped, so the slider's move is the only edit between the
    // two pictures.
    auto before = shoot();
    ASSERT_TRUE(ui.setSlider(std::string(kFace) + "MouthPanels/MouthPanel/mouthSlider", 100));
    session().frames(2);
    auto after = shoot();
    // A box about the point at height 1.8, turned into picture coordinates with the camera as
    // shoot left it. It needs the same width and height as the pictures.
    const editor_testing::Box head = editor_testing::around(camera, {0, 1.8f, 0}, 0.3f, 0.3f, kW, kH);
    EXPECT_GT(editor_testing::difference(*before, *after, head), 0.0) << "the mouth moved";
    // The last argument turns the comparison round to everything outside the box.
    EXPECT_EQ(editor_testing::difference(*before, *after, head, false), 0.0) << "nothing outside the head moves";
}

}  // namespace
}  // namespace avm::face_testing
