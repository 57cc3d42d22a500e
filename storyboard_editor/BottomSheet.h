/*
 * Splits the editor's screen between three behaviours that hold no typed reference to one another
 * here. Pointer events enter through DragCanvas, the preview's size is set through view, and tab
 * choices enter through ScreenAdapter's click methods, which take no arguments. Each class
 * overrides readFields to take its scene references, so a Ref declared here is empty until
 * something has filled it, while the numbers start from the initialisers below.
 */
#pragma once
// The editor's screen: the preview window at the top (view), the bottom sheet with the editing tabs below it
// (ScreenAdapter) and the sheet's drag surface with its snap positions (DragCanvas). Lengths are in the
// 1080-wide reference layout unless said to be screen pixels.
#include <string>
#include <vector>

#include "engine/base/Vector2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
// Named here only as Ref arguments, so declarations are enough; code that calls into these types
// must include their own headers.
class Camera;
class RawImage;
class RenderTexture;
}  // namespace engine

namespace avm {

// Press and release come through separate interfaces from begin, drag and end, so one gesture is
// spread over several calls and what it has to remember between them must live in members.
class DragCanvas : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    engine::Ref<engine::RectTransform> canvasRt;
    engine::Ref<engine::RectTransform> DragImageRt;
    engine::Vector2 stratV2, endV2, MaxV2, MinV2, MiddleV2, Middle2V2;
    float moveY = 0;
    bool down = false;
    bool click = false;
    engine::Ref<engine::GameObject> DownImage, UpImage;
    // Two sets of fractions, each kept in the order min < middle < max: 0.382 < 0.432 < 0.565 here
    // and 0.432 < 0.5 < 0.618 below. The value 0.432 is the middle of one set and the minimum of
    // the other; the two are independent, so changing one leaves the other alone.
    float verticalMax = 0.565f, verticalMin = 0.382f, verticalMiddle = 0.432f;
    float crosslMax = 0.618f, crossMin = 0.432f, crossMiddle = 0.5f;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void Init();
    void SetWindowsHeight();
    // The state is a plain int, so the compiler accepts values outside the known ones.
    // ScreenAdapter::openTab carries a sheet state as an int too; keep the numbering the same on
    // both sides.
    void SetCanvasV2(int state);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    float sheetY() const;
    void fitPreview();
};

// The preview window.
class view : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> windowRt;
    engine::Ref<engine::RenderTexture> crosswise, vertical;
    engine::Ref<engine::Camera> miancamer;
    engine::Ref<engine::RawImage> rawImage;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    // Overload choice depends on the argument's type: a string literal converts to std::string and
    // lands here, while SetWindow(1080) converts to float and sets a height.
    void SetWindow(const std::string& businessType);
    void SetWindow(float height);

private:
    void target(const engine::Ref<engine::RenderTexture>& texture);
};

class ScreenAdapter : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_selectBarObj, m_selectBarObj2, m_firstPanel, m_drag, m_propBut;
    engine::Ref<engine::GameObject> m_actionObj, m_emojiObj, m_linesObj, m_effectsObj, m_fancyCObj;
    engine::Ref<engine::GameObject> m_listScene, m_videoScene, m_firstBarObj, m_listObj;
    engine::Ref<engine::GameObject> m_actionScene, m_linesPanel, m_emojiPanel, m_remojiPanel, m_foregroundPanel,
        m_backgroudPanel, m_fancyCPanel, m_propPanel;
    engine::Ref<engine::GameObject> actionNoSelectWarning;
    engine::Ref<engine::GameObject> m_actionTaskPanel, m_actionTaskBut, m_actionTaskImage;
    engine::Ref<engine::GameObject> m_propTaskBut, m_propRecommendBut;
    engine::Ref<engine::GameObject> m_lineTaskPanel, m_lineTaskBut, m_lineTaskImage;
    engine::Ref<engine::GameObject> m_actionRecommendBut;
    engine::Ref<engine::GameObject> historyActionButton, historyActionPanel, hotActionButton, hotActionPanel,
        findActionPanel;
    engine::Ref<engine::GameObject> actionSelectedIcon, linesSelectedIcon, effectsSelectedIcon;
    // The default equals the width of the reference layout, which makes a square window.
    int videoHeight = 1080;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void Start() override;
    void LateUpdate() override;

    void setScreenScale();
    void click_action();
    void click_lines();
    void click_gifEmoji();
    void click_pngEmoji();
    void click_RoleEmoji();
    void click_Foreground();
    void click_Backgroud();
    void click_FancyCamera();
    void click_prop();
    void click_FirstAction();
    void click_FirstLines();
    void click_FirstEmoji();
    void setButtonState(const engine::Ref<engine::GameObject>& tabButton);
    void openPanel(const engine::Ref<engine::GameObject>& panel);
    void CloseEvery();
    void SetOpenPropBut(int type);
    void Restore(const std::string& setEdit);
    // Shows or hides the tab bar (m_selectBarObj) of the scene's sheet.
    static void showTabBar(bool visible);

private:
    // Returned by value: adding to or removing from the result leaves the members as they are, but
    // the Refs in it still point at the live panels.
    std::vector<engine::Ref<engine::GameObject>> tabPanels() const;
    // The common steps of a tab: layout, marker, sheet state, handle, panel.
    void openTab(const engine::Ref<engine::GameObject>& marker, int state, bool handle,
                 const engine::Ref<engine::GameObject>& panel);
    // Tells the panels of other tabs.
    static void opened(const std::string& tab);
    bool leaveFirstScreen();
};

}  // namespace avm
