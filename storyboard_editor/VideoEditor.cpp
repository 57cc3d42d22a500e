#include "storyboard_editor/VideoEditor.h"

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/text/FloatText.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/EditorPanels.h"

namespace avm {

void VideoEditor::Awake() { StoryboardEditorPort::current().setEditor(engine::Ref<engine::Component>(*this)); }

void VideoEditor::initPlot() {
    auto director = Singleton<PlotDirector>::Instance();
    auto info = Singleton<TheatreInfo>::Instance();
    if (!director || !info) return;
    director->CreatePlot(nullptr);
    for (const auto& role : info->roles) {
        if (role.roleSort != info->modelID) continue;
        info->modelName = role.nickName.value_or("");
        info->scale = role.scale.value_or("");
        info->lineNo = std::to_string(role.lineNo);
        CmdU2MSetCurFrameModel cmd;
        cmd.name = info->modelName;
        cmd.model = "m" + role.personModelId.value_or("");
        cmd.birthPoint = "2";
        cmd.scale = info->scale;
        cmd.lineNo = info->lineNo;
        cmd.physicalVersion = role.physicalVersion;
        director->SetCurFrameModel(&cmd);
        editorPanels::plotStarted(role.personModelEmojiList);
        break;
    }
    if (director->loadScene) director->loadScene->SetActive(false);
}

void VideoEditor::display_Warning(const std::string& text) {
    if (auto director = Singleton<PlotDirector>::Instance(); director && director->m_cameraInputing) return;
    lastWarning = text;
}

void registerStoryboardEditorComponents() {
    engine::ComponentRegistry::instance().add<VideoEditor>("VideoEditor");
    registerEditorPanelComponents();
}

}  // namespace avm
