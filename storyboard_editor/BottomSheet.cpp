/*
 * Lays out the lower half of the storyboard editor: a sheet that slides between fixed stops, the
 * preview above it and the tab panels inside it. DragCanvas moves the sheet and passes the height
 * left above it to view, which resizes the preview window; ScreenAdapter reads that window's
 * height every frame and gives the panels the rest of the screen. Opening a tab goes through
 * openTab, which also picks the sheet's stop. DragCanvas::Init has to run before the first tab
 * opens, because it works out the stops. Lengths are in units of a screen 1080 wide unless they
 * come straight from Screen.
 */
#include "storyboard_editor/BottomSheet.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/core/Screen.h"
#include "engine/image/RenderTexture.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/RawImage.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/DubSelect.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/PlotData.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using editor::childAt;
using editor::show;

namespace {

// Empty without a director; no layout below matches that, so the stops and the preview stay as
// they are.
std::string businessType() {
    auto d = Singleton<PlotDirector>::Instance();
    return d ? d->m_businessType : std::string();
}

engine::Ref<engine::RectTransform> rectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
}

engine::Vector2 sizeOf(const engine::Ref<engine::GameObject>& object) {
    auto rect = rectOf(object);
    return rect ? rect->sizeDelta() : engine::Vector2{};
}

void setSize(const engine::Ref<engine::GameObject>& object, engine::Vector2 size) {
    if (auto rect = rectOf(object)) rect->setSizeDelta(size);
}

// The screen's height in reference units, in 32-bit integers.
int referenceHeight() {
    const int w = engine::Screen::width();
    // Multiplies before dividing to keep precision: a 1170 x 2532 screen gives 2532 * 1080 / 1170
    // = 2337. A width of 0 gives 0 instead of a division by zero.
    return w > 0 ? engine::Screen::height() * 1080 / w : 0;
}

}  // namespace

// ---- DragCanvas ----

void DragCanvas::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto sheet = context.resolveField(fields, "canvasRt");
    canvasRt = rectOf(sheet);
}

float DragCanvas::sheetY() const { return canvasRt ? canvasRt->anchoredPosition().y : 0.0f; }

// The preview gets what the sheet leaves free: with the sheet at y = 0 it is 810 high, at y = -400
// it is 1210. Raising the sheet therefore shrinks the preview.
void DragCanvas::fitPreview() {
    if (auto v = Singleton<view>::Instance()) v->SetWindow(810 - sheetY());
}

// Works on real pixels, not reference units. From 2000 pixels up crossMin keeps its value. It
// matters only for types "4" and "5", whose lower stop is built from it.
void DragCanvas::SetWindowsHeight() {
    const int h = engine::Screen::height();
    if (h <= 1900) crossMin = 0.36f;
    else if (h < 2000) crossMin = 0.4f;
}

// Works out the stops from the screen's height and the business type. Nothing moves here; the
// sheet goes to a stop with the next SetCanvasV2.
void DragCanvas::Init() {
    auto d = Singleton<PlotDirector>::Instance();
    // Has to come before the stops, since it may change crossMin. It is skipped when the hint is
    // empty.
    if (auto* hint = d ? d->piaHint.c_str() : nullptr; hint && *hint) SetWindowsHeight();
    DownImage = childAt(gameObject().ref(), 0);
    UpImage = childAt(gameObject().ref(), 1);
    const std::string type = businessType();
    float upper = 0, lower = 0, middle = 0;
    // For an unknown type the four stops keep their earlier values.
    bool known = true;
    if (type == "1" || type == "3") upper = verticalMax, lower = verticalMin, middle = verticalMiddle;
    else if (type == "4" || type == "5") upper = crosslMax, lower = crossMin, middle = crossMiddle;
    else known = false;
    if (known) {
        const float x = canvasRt ? canvasRt->anchoredPosition().x : 0.0f;
        const float H = static_cast<float>(referenceHeight());
        // Each share is the part of the screen's height the sheet covers at that stop. With H =
        // 2337 and a share of 0.4, y is 810 - 0.6 * 2337 = -592.2, and fitPreview then makes the
        // preview 1402.2 high, the other 0.6.
        MaxV2 = {x, 810 - (1 - upper) * H};
        MinV2 = {x, 810 - (1 - lower) * H};
        MiddleV2 = {x, 810 - (1 - middle) * H};
        Middle2V2 = {MiddleV2.x, MiddleV2.y + 300};
    }
    // Half the way between the lowest and the highest stop; OnEndDrag uses it to tell a short drag
    // from a long one.
    moveY = (MaxV2.y - MinV2.y) * 0.5f;
}

// State 1 is the lowest stop, 2 and 5 the highest, 3 and 4 the two middle ones. Only 1 and 2
// switch the handle's images, and only 2 shows the second select bar. An unknown state moves
// nothing.
void DragCanvas::SetCanvasV2(int state) {
    auto sheet = Singleton<ScreenAdapter>::Instance();
    auto bars = [&](bool first) {
        if (!sheet) return;
        show(sheet->m_selectBarObj, first);
        show(sheet->m_selectBarObj2, !first);
    };
    auto put = [&](engine::Vector2 at) {
        if (canvasRt) canvasRt->setAnchoredPosition(at);
    };
    switch (state) {
        case 1: put(MinV2); show(DownImage, false); show(UpImage, true); bars(true); break;
        case 2: put(MaxV2); show(DownImage, true); show(UpImage, false); bars(false); break;
        case 3: put(MiddleV2); bars(true); break;
        case 4: put(Middle2V2); bars(true); break;
        case 5: put(MaxV2); bars(true); break;
        default: break;
    }
    // Last, because it reads the sheet's new position.
    fitPreview();
}

// Taken as a tap until a drag begins; OnBeginDrag clears the flag, so the release after a drag is
// left to OnEndDrag.
void DragCanvas::OnPointerDown(engine::PointerEventData&) { click = true; }

void DragCanvas::OnBeginDrag(engine::PointerEventData&) {
    click = false;
    if (canvasRt) stratV2 = canvasRt->anchoredPosition();
}

void DragCanvas::OnDrag(engine::PointerEventData& data) {
    if (!canvasRt) return;
    auto at = canvasRt->anchoredPosition();
    at.y += data.delta.y;
    // Keeps just the direction of the latest movement, which OnEndDrag weighs against the whole
    // distance.
    down = data.delta.y < 0;
    // Holds the sheet between the outer stops even when the finger goes further, so the preview
    // never gets a height outside their range.
    if (at.y > MaxV2.y) at = MaxV2;
    if (at.y < MinV2.y) at = MinV2;
    canvasRt->setAnchoredPosition(at);
    fitPreview();
}

void DragCanvas::OnEndDrag(engine::PointerEventData&) {
    if (!canvasRt) return;
    endV2 = canvasRt->anchoredPosition();
    const float s = stratV2.y, e = endV2.y;
    // Below its starting point the sheet goes on down, unless the last movement was upward and the
    // distance is under moveY. With moveY 300, a drag from -200 to -400 ending in an upward
    // movement returns to the top; one to -600 goes to the bottom.
    if (e < s) SetCanvasV2(!down && s - e < moveY ? 2 : 1);
    else if (e > s) SetCanvasV2(down && e - s < moveY ? 1 : 2);
}

void DragCanvas::OnPointerUp(engine::PointerEventData&) {
    if (!click) return;
    // From any position under the highest stop, the middle ones included, a tap raises the sheet
    // fully; from the highest it goes to the lowest.
    SetCanvasV2(sheetY() < MaxV2.y ? 2 : 1);
}

// ---- view ----

void view::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    windowRt = rectOf(context.resolveField(fields, "windowRt"));
    if (auto camera = context.resolveField(fields, "miancamer")) miancamer = camera->GetComponent<engine::Camera>();
    if (auto image = context.resolveField(fields, "rawImage")) rawImage = image->GetComponent<engine::RawImage>();
    // Both textures are made once here, and the string form of SetWindow later switches between
    // them: 1080 x 810 for type "3", 1080 x 1920 for "4" and "5".
    auto& assets = engine::Engine::current().assets();
    crosswise = assets.add(std::make_unique<engine::RenderTexture>(1080, 810, 24, "crosswise"));
    vertical = assets.add(std::make_unique<engine::RenderTexture>(1080, 1920, 24, "vertical"));
}

// Camera and image must get the same texture, or the image would show something the camera no
// longer draws.
void view::target(const engine::Ref<engine::RenderTexture>& texture) {
    if (miancamer) miancamer->setTargetTexture(texture);
    if (rawImage) rawImage->setTexture(texture);
}

// Sets the texture and the starting size for a business type; types other than "3", "4" and "5"
// change nothing. Later height changes go through the other overload, which leaves the texture
// alone.
void view::SetWindow(const std::string& type) {
    if (!windowRt) return;
    if (type == "3") {
        target(crosswise);
        windowRt->setSizeDelta({1080, 810});
        windowRt->setAnchoredPosition({0, 0});
        if (rawImage)
            if (auto* rect = dynamic_cast<engine::RectTransform*>(&rawImage->transform())) {
                // With both anchors on the same point the size set below is the image's real size
                // and does not stretch with its parent.
                rect->setAnchorMin({0, 1});
                rect->setAnchorMax({0, 1});
                rect->setSizeDelta({1080, 810});
            }
    } else if (type == "4" || type == "5") {
        target(vertical);
        const int w = engine::Screen::width();
        const float h = w > 0 ? static_cast<float>(engine::Screen::height()) * 1080.0f / static_cast<float>(w) : 0.0f;
        if (h < 1920) {
            const float width = h / 1920 * 1080;
            windowRt->setSizeDelta({width, static_cast<float>(engine::Screen::height())});
            windowRt->setAnchoredPosition({(1080 - width) / 2, 0});
        } else {
            windowRt->setSizeDelta({1080, 1920});
            windowRt->setAnchoredPosition({0, 0});
        }
    }
}

// Called for every step of a drag and every change of stop, with the height left above the sheet.
void view::SetWindow(float height) {
    if (!windowRt) return;
    const std::string type = businessType();
    if (type != "3" && type != "4" && type != "5") return;
    if (height < 1920) {
        // Keeps the 1080 : 1920 proportion: a height of 1440 gives a width of 810.
        const float width = height / 1920 * 1080;
        windowRt->setSizeDelta({width, height});
        // Centres the narrowed window in the width of 1080: a width of 810 leaves 135 on the left.
        // Type "3" keeps its position.
        if (type != "3") windowRt->setAnchoredPosition({(1080 - width) / 2, 0});
    } else {
        // From 1920 up the window stops growing, as it already fills the full width.
        windowRt->setSizeDelta({1080, 1920});
        windowRt->setAnchoredPosition({0, 0});
    }
}

// ---- ScreenAdapter ----

void ScreenAdapter::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
// The member's name is also the key of the scene field, so renaming a member changes the key that
// is looked up.
#define AVM_SHEET_FIELD(name) name = object(#name);
    AVM_SHEET_FIELD(m_selectBarObj) AVM_SHEET_FIELD(m_selectBarObj2) AVM_SHEET_FIELD(m_firstPanel)
    AVM_SHEET_FIELD(m_drag) AVM_SHEET_FIELD(m_propBut) AVM_SHEET_FIELD(m_actionObj) AVM_SHEET_FIELD(m_emojiObj)
    AVM_SHEET_FIELD(m_linesObj) AVM_SHEET_FIELD(m_effectsObj) AVM_SHEET_FIELD(m_fancyCObj)
    AVM_SHEET_FIELD(m_listScene) AVM_SHEET_FIELD(m_videoScene) AVM_SHEET_FIELD(m_firstBarObj)
    AVM_SHEET_FIELD(m_listObj) AVM_SHEET_FIELD(m_actionScene) AVM_SHEET_FIELD(m_linesPanel)
    AVM_SHEET_FIELD(m_emojiPanel) AVM_SHEET_FIELD(m_remojiPanel) AVM_SHEET_FIELD(m_foregroundPanel)
    AVM_SHEET_FIELD(m_backgroudPanel) AVM_SHEET_FIELD(m_fancyCPanel) AVM_SHEET_FIELD(m_propPanel)
    AVM_SHEET_FIELD(actionNoSelectWarning) AVM_SHEET_FIELD(m_actionTaskPanel) AVM_SHEET_FIELD(m_actionTaskBut)
    AVM_SHEET_FIELD(m_actionTaskImage) AVM_SHEET_FIELD(m_propTaskBut) AVM_SHEET_FIELD(m_propRecommendBut)
    AVM_SHEET_FIELD(m_lineTaskPanel) AVM_SHEET_FIELD(m_lineTaskBut) AVM_SHEET_FIELD(m_lineTaskImage)
    AVM_SHEET_FIELD(m_actionRecommendBut) AVM_SHEET_FIELD(historyActionButton) AVM_SHEET_FIELD(historyActionPanel)
    AVM_SHEET_FIELD(hotActionButton) AVM_SHEET_FIELD(hotActionPanel) AVM_SHEET_FIELD(findActionPanel)
    AVM_SHEET_FIELD(actionSelectedIcon) AVM_SHEET_FIELD(linesSelectedIcon) AVM_SHEET_FIELD(effectsSelectedIcon)
#undef AVM_SHEET_FIELD
}

void ScreenAdapter::Start() {
    using editor::onClick;
    onClick(m_actionObj, [this] { click_action(); });
    onClick(m_linesObj, [this] { click_lines(); });
    onClick(m_effectsObj, [this] { click_gifEmoji(); });
    onClick(m_emojiObj, [this] { click_RoleEmoji(); });
    onClick(m_fancyCObj, [this] { click_FancyCamera(); });
    onClick(m_propBut, [this] { click_prop(); });
    // The three entries of the first screen are found by name below m_firstPanel; their handlers
    // first leave that screen and then open the matching tab.
    onClick(editor::part(m_firstPanel, "ActionEntry"), [this] { click_FirstAction(); });
    onClick(editor::part(m_firstPanel, "LinesEntry"), [this] { click_FirstLines(); });
    onClick(editor::part(m_firstPanel, "EmojiEntry"), [this] { click_FirstEmoji(); });
    setScreenScale();
}

// Repeated every frame so that the panels follow the preview while the sheet is being dragged.
void ScreenAdapter::LateUpdate() { setScreenScale(); }

// openPanel and CloseEvery hide exactly these panels, so a tab panel missing from this list would
// stay visible behind the others.
std::vector<engine::Ref<engine::GameObject>> ScreenAdapter::tabPanels() const {
    return {m_actionScene, m_linesPanel, m_emojiPanel, m_remojiPanel, m_foregroundPanel, m_backgroudPanel,
            m_fancyCPanel, m_propPanel};
}

void ScreenAdapter::setScreenScale() {
    auto v = Singleton<view>::Instance();
    const int w = engine::Screen::width();
    if (!v || !v->windowRt || w <= 0) return;
    // The window's height in real pixels, rounded up: 1210 on a screen 1170 wide gives 1310.8, so
    // 1311.
    videoHeight = static_cast<int>(std::ceil(v->windowRt->sizeDelta().y * static_cast<float>(w) / 1080.0f));
    // What is left below the preview, turned back into reference units in whole numbers: (2532 -
    // 1311) * 1080 / 1170 = 1127.
    setSize(m_listScene, {1080, static_cast<float>((engine::Screen::height() - videoHeight) * 1080 / w)});
    // Takes its height from the list scene just set, and the next line builds on this one in turn,
    // so these steps must keep their order. Widths are left as they were.
    setSize(m_actionScene, {sizeOf(m_actionScene).x, sizeOf(m_listScene).y});
    // The first bar takes its part of the action scene's height; the list gets the remainder.
    setSize(m_listObj, {sizeOf(m_listObj).x, sizeOf(m_actionScene).y - sizeOf(m_firstBarObj).y});
    setSize(hotActionPanel, sizeOf(historyActionPanel));
    setSize(historyActionPanel, sizeOf(m_listObj));
    for (auto& panel : {m_emojiPanel, m_linesPanel, m_remojiPanel, m_foregroundPanel, m_backgroudPanel,
                        m_fancyCPanel, m_propPanel})
        setSize(panel, sizeOf(m_actionScene));
}

void ScreenAdapter::openPanel(const engine::Ref<engine::GameObject>& panel) {
    // All are hidden first, so that only the requested panel remains visible.
    for (auto& p : tabPanels()) show(p, false);
    show(panel, true);
}

// Moves the highlight, child 1 of a tab button, and then sets the badges that tell what the shot
// already has.
void ScreenAdapter::setButtonState(const engine::Ref<engine::GameObject>& tabButton) {
    for (auto& b : {m_actionObj, m_emojiObj, m_linesObj, m_effectsObj, m_fancyCObj}) show(childAt(b, 1), false);
    show(childAt(tabButton, 1), true);
    auto editor = Singleton<VideoEditor>::Instance();
    const PlotFrame* frame = editor ? editor->currentActionFrame() : nullptr;
    // Without a frame or a role the highlight has changed, but the badges keep their last state.
    if (!frame || frame->m_roles.empty()) return;
    const RoleInfo& role = frame->m_roles[0];
    const auto& lists = editor->editorLists;
    const bool actionTasks = !lists.m_actionStringList.empty() || !lists.m_actionTagStringList.empty();
    // Exactly one of three badges shows: the tick once there is an action, otherwise the task mark
    // if there are action or tag tasks, otherwise the warning.
    if (role.action().empty()) {
        show(actionSelectedIcon, false);
        show(m_actionTaskImage, actionTasks);
        show(actionNoSelectWarning, !actionTasks);
    } else {
        show(actionSelectedIcon, true);
        show(actionNoSelectWarning, false);
        show(m_actionTaskImage, false);
    }
    // Either a subtitle or a recording is enough to count the lines as done.
    if (!role.subtitles().empty() || !frame->m_audio.empty()) {
        show(linesSelectedIcon, true);
    } else {
        show(linesSelectedIcon, false);
        show(m_lineTaskImage, !lists.m_linesStringList.empty());
    }
    // One badge for all effects: a background GIF, a foreground GIF or a GIF on the first role
    // lights it.
    show(effectsSelectedIcon,
         !frame->m_backgif.empty() || !frame->m_forgif.empty() || !RoleInfo::text(role.m_gifPhoto).empty());
}

void ScreenAdapter::openTab(const engine::Ref<engine::GameObject>& marker, int state, bool handle,
                            const engine::Ref<engine::GameObject>& panel) {
    setScreenScale();
    // Tabs without a button of their own pass an empty marker; the highlight and the badges then
    // stay as they were.
    if (marker) setButtonState(marker);
    if (auto drag = Singleton<DragCanvas>::Instance()) drag->SetCanvasV2(state);
    show(m_drag, handle);
    openPanel(panel);
}

void ScreenAdapter::showTabBar(bool visible) {
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) show(sheet->m_selectBarObj, visible);
}

// Tells every editor panel which tab has opened, and each reacts to its own key: BackdropPanel
// requests its list on "foreground" or "background".
void ScreenAdapter::opened(const std::string& tab) {
    for (auto* p : VideoEditor::panels()) p->tabOpened(tab);
}

void ScreenAdapter::click_action() {
    openTab(m_actionObj, 1, true, m_actionScene);
    auto editor = Singleton<VideoEditor>::Instance();
    const bool tasks = editor && (!editor->editorLists.m_actionStringList.empty() ||
                                  !editor->editorLists.m_actionTagStringList.empty());
    // Comes after openTab, whose setButtonState has just set both marks. While this tab is open
    // the task mark depends on the tasks alone, and the warning is always off.
    show(m_actionTaskImage, tasks);
    show(actionNoSelectWarning, false);
    opened("action");
    MsgMgr::Statistics("unity_tab_action");
}

void ScreenAdapter::click_lines() {
    openTab(m_linesObj, 3, false, m_linesPanel);
    show(m_selectBarObj, true);
    // Hidden after openTab, because setButtonState may just have shown it.
    show(m_lineTaskImage, false);
    auto editor = Singleton<VideoEditor>::Instance();
    if (editor) {
        // The voice panel belongs to a spoken line, so it stays closed while the line's text is
        // empty.
        if (editor::textOf(editor->lines).empty()) editor->CloseVoicePanel();
        else editor->ShowVoicePanel();
    }
    // Filled once; later openings find the items already there.
    if (auto list = Singleton<DubSelect>::Instance(); list && list->items.empty()) list->InitDubSelect();
    show(childAt(childAt(childAt(m_linesPanel, 0), 1), 1), editor && !editor->editorLists.m_linesStringList.empty());
    opened("lines");
    MsgMgr::Statistics("unity_tab_lines");
}

void ScreenAdapter::click_gifEmoji() {
    openTab(m_effectsObj, 1, true, m_emojiPanel);
    opened("gifEmoji");
}

// Shares its panel with click_gifEmoji. The panels tell the two apart by the key passed to opened,
// and the highlight does not move.
void ScreenAdapter::click_pngEmoji() {
    openTab({}, 1, true, m_emojiPanel);
    opened("pngEmoji");
}

void ScreenAdapter::click_RoleEmoji() {
    openTab(m_emojiObj, 1, true, m_remojiPanel);
    opened("roleEmoji");
    MsgMgr::Statistics("unity_tab_express");
}

void ScreenAdapter::click_Foreground() {
    openTab({}, 1, true, m_foregroundPanel);
    opened("foreground");
    MsgMgr::Statistics("unity_tab_process");
}

void ScreenAdapter::click_Backgroud() {
    openTab({}, 1, true, m_backgroudPanel);
    opened("background");
}

void ScreenAdapter::click_FancyCamera() {
    auto editor = Singleton<VideoEditor>::Instance();
    const PlotFrame* frame = editor ? editor->currentActionFrame() : nullptr;
    // An empty action refuses the tab with a message asking for one, before anything on screen has
    // changed. With no frame or no role the tab opens.
    if (frame && !frame->m_roles.empty() && frame->m_roles[0].action().empty()) {
        editor->display_Warning("请添加一个动作");
        return;
    }
    openTab(m_fancyCObj, 1, true, m_fancyCPanel);
    opened("fancyCamera");
}

void ScreenAdapter::click_prop() {
    openTab({}, 5, false, m_propPanel);
    // Must follow openTab, since state 5 shows this bar.
    show(m_selectBarObj, false);
    opened("prop");
}

bool ScreenAdapter::leaveFirstScreen() {
    show(m_firstPanel, false);
    show(m_drag, true);
    // Works out the stops before the caller opens its tab, as SetCanvasV2 would otherwise move the
    // sheet to stops not yet set.
    if (auto drag = Singleton<DragCanvas>::Instance()) drag->Init();
    PlotDirector::SetEditCompleteDisplay("1102", "0", "确定");
    return true;
}

void ScreenAdapter::click_FirstAction() {
    leaveFirstScreen();
    click_action();
}
void ScreenAdapter::click_FirstLines() {
    leaveFirstScreen();
    click_lines();
}
void ScreenAdapter::click_FirstEmoji() {
    leaveFirstScreen();
    click_gifEmoji();
}

// Hides the handle, both bars, all tab panels and the prop button. The sheet's position and the
// preview stay unchanged.
void ScreenAdapter::CloseEvery() {
    show(m_drag, false);
    show(m_selectBarObj, false);
    show(m_selectBarObj2, false);
    for (auto& p : tabPanels()) show(p, false);
    show(m_propBut, false);
}

// Type 0 hides the button, 1 shows it with child 0 and 2 with child 1. Other values change
// nothing.
void ScreenAdapter::SetOpenPropBut(int type) {
    if (type == 0) {
        show(m_propBut, false);
    } else if (type == 1 || type == 2) {
        show(m_propBut, true);
        show(childAt(m_propBut, 0), type == 1);
        show(childAt(m_propBut, 1), type == 2);
    }
}

void ScreenAdapter::Restore(const std::string& setEdit) {
    auto editor = Singleton<VideoEditor>::Instance();
    if (!editor) return;
    // A current item whose "VideoButton" is not shown goes to AddPlotForNarrator instead, and no
    // tab is opened.
    if (!editor::shown(editor::part(editor->m_curObj, "VideoButton"))) {
        editor->AddPlotForNarrator();
        return;
    }
    show(m_selectBarObj, true);
    click_action();
    // Everything but "1" is passed on as "0", an empty text included.
    PlotDirector::SetEditCompleteDisplay("1102", setEdit == "1" ? "1" : "0", "确定");
}

}  // namespace avm
