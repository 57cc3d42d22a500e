// The editor core's side of its panels: the catalogue replies the start-up requests hand over go on to the
// panel that builds them, the store step, and the panels' component types.
#include "engine/core/ComponentRegistry.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/ActionLists.h"
#include "storyboard_editor/BackdropPanel.h"
#include "storyboard_editor/CameraMovePanel.h"
#include "storyboard_editor/EditorPanels.h"
#include "storyboard_editor/PanelUi.h"
#include "storyboard_editor/PropPanel.h"
#include "storyboard_editor/PurchasePanel.h"
#include "storyboard_editor/StickerPanel.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

void VideoEditor::setEmojiData(const std::string& reply, int type) {
    m_emojiData = reply;
    if (auto panel = Singleton<StickerPanel>::Instance()) panel->setEmojiData(reply, type);
}

void VideoEditor::initForeGround(const std::string& reply) {
    m_foregroundData = reply;
    if (auto panel = Singleton<BackdropPanel>::Instance()) panel->initForeGround(reply);
}

void VideoEditor::initBackGroud(const std::string& reply) {
    m_backGroundData = reply;
    if (auto panel = Singleton<BackdropPanel>::Instance()) panel->initBackGroud(reply);
}

void VideoEditor::initTagID(const std::string& reply) {
    m_actionTagFindTagTree = reply;
    if (auto picker = Singleton<ActionIDTag>::Instance()) picker->initTagID(reply);
}

void VideoEditor::setActionSpData(const std::string& reply) {
    m_findListByLabelId = reply;
    if (auto picker = Singleton<ActionIDTag>::Instance()) picker->setActionSpData(reply);
}

void VideoEditor::InitActionItem(const std::string& reply, int type) {
    m_actionTaskData = reply;
    if (type != 1) return;
    if (auto lists = Singleton<ActionLists>::Instance()) lists->InitTaskActions(reply);
}

void VideoEditor::SetBigJson() {
    auto director = Singleton<PlotDirector>::Instance();
    if (!director) return;
    auto played = panelUi::readReply<BigJson>(director->GetPlayJson(), "GetPlayJson");
    if (!played || played->data.m_plotFrameList.empty()) return;
    storeShotFrame(played->data.m_plotFrameList.front());
}

void VideoEditor::storeShotFrame(PlotFrame frame) {
    frame._isData = "已修改";
    m_shotFrame = std::move(frame);
    if (auto director = Singleton<PlotDirector>::Instance(); director && director->m_curFrame)
        director->m_curFrame->_isData = "已修改";
}

namespace editorPanels {

void plotStarted(const std::vector<std::string>& roleEmojis) {
    if (auto stickers = Singleton<StickerPanel>::Instance()) stickers->initRoleEmoji(roleEmojis);
    if (auto shop = Singleton<PurchasePanel>::Instance()) shop->RequestPurchasedBackpack();
}

void selectionReset() {
    if (auto stickers = Singleton<StickerPanel>::Instance()) {
        stickers->resetEmojiSelect();
        stickers->resetRoleEmojiSelect(true);
    }
    if (auto backdrops = Singleton<BackdropPanel>::Instance()) backdrops->resetGroudSelect();
    if (auto moves = Singleton<CameraMovePanel>::Instance()) moves->resetFancyCameraSelect();
    if (auto picker = Singleton<ActionIDTag>::Instance()) picker->RestoreSelectAction();
}

void storyboardReset() {
    if (auto stickers = Singleton<StickerPanel>::Instance()) {
        stickers->resetRoleEmojiSelect(false);
        stickers->ResetAll();
    }
    if (auto backdrops = Singleton<BackdropPanel>::Instance()) backdrops->resetGroudSelect();
    if (auto lists = Singleton<ActionLists>::Instance()) lists->ResetAll();
    if (auto picker = Singleton<ActionIDTag>::Instance()) picker->m_curData.clear();
    if (auto props = Singleton<PropPanel>::Instance()) props->WritePropConfig();
}

}  // namespace editorPanels

void registerEditorPanelComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<StickerPanel>("StickerPanel");
    registry.add<BackdropPanel>("BackdropPanel");
    registry.add<CameraMovePanel>("CameraMovePanel");
    registry.add<ActionIDTag>("ActionIDTag");
    registry.add<ActionIDTagData>("ActionIDTagData");
    registry.add<ActionLists>("ActionLists");
    registry.add<PropPanel>("PropPanel");
    registry.add<PurchasePanel>("PurchasePanel");
}

}  // namespace avm
