#pragma once
// The storyboard editor's single instance, as far as the director needs it: it keeps the editor's task and
// recommendation lists and the catalogues the start-up requests hand over, starts the first storyboard for the
// user's role, and shows warnings. The editor's panels and shot list are not built yet.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/StoryboardRecords.h"

namespace avm {

class VideoEditor : public engine::Behaviour, public StoryboardEditorHooks {
public:
    StoryboardEditorLists editorLists;
    std::string lastWarning;
    std::string m_emojiData, m_foregroundData, m_backGroundData, m_actionTagFindTagTree, m_findListByLabelId,
        m_actionTaskData;
    std::string businessWindow;  // the business type the preview window was laid out for
    std::vector<std::string> linesTaskButtons;

    void Awake() override;

    StoryboardEditorLists& lists() override { return editorLists; }
    // A new storyboard with the user's role (the role of TheatreInfo.roles whose roleSort is modelID) in its
    // first shot.
    void initPlot() override;
    void display_Warning(const std::string& text) override;
    void SetWindow(const std::string& businessType) override { businessWindow = businessType; }
    void InitLinesTaskItemButton(const std::vector<std::string>& lines) override { linesTaskButtons = lines; }
    void setEmojiData(const std::string& reply, int type) override;
    void initForeGround(const std::string& reply) override;
    void initBackGroud(const std::string& reply) override;
    void initTagID(const std::string& reply) override;
    void setActionSpData(const std::string& reply) override;
    void InitActionItem(const std::string& reply, int type) override;

    // ---- the panels' share of the core (StickerPanel, BackdropPanel, CameraMovePanel, ActionIDTag,
    //      ActionLists, PropPanel, PurchasePanel): the catalogue replies above are handed on to them
    //      (VideoEditorPanels.cpp), and every edit ends with the store step ----
    std::optional<PlotFrame> m_shotFrame;  // the current shot's stored frame
    // Stores the played frame on the current shot, marked edited.
    void SetBigJson();
    // Stores `frame` on the current shot, marked edited, and marks the director's current frame edited.
    void storeShotFrame(PlotFrame frame);
};

// Registers the editor's component types by name.
void registerStoryboardEditorComponents();
void registerEditorPanelComponents();  // the panels' (VideoEditorPanels.cpp)

}  // namespace avm
