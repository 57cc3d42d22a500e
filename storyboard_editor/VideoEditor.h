#pragma once
// The storyboard editor's single instance, as far as the director needs it: it keeps the editor's task and
// recommendation lists and the catalogues the start-up requests hand over, starts the first storyboard for the
// user's role, and shows warnings. The editor's panels and shot list are not built yet.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "storyboard/StoryboardEditorPort.h"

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
    void setEmojiData(const std::string& reply, int) override { m_emojiData = reply; }
    void initForeGround(const std::string& reply) override { m_foregroundData = reply; }
    void initBackGroud(const std::string& reply) override { m_backGroundData = reply; }
    void initTagID(const std::string& reply) override { m_actionTagFindTagTree = reply; }
    void setActionSpData(const std::string& reply) override { m_findListByLabelId = reply; }
    void InitActionItem(const std::string& reply, int) override { m_actionTaskData = reply; }
};

// Registers the editor's component types by name.
void registerStoryboardEditorComponents();

}  // namespace avm
