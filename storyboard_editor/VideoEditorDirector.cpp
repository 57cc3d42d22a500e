// What the director asks of the editor beyond the shot list's own work: the preview window and scene canvas the
// export lays out, the sheet hidden for the submit bar, and the re-edit's steps on the rebuilt shot list.
#include "engine/audio/AudioSource.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/RecordVoice.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using editor::part;
using editor::show;

namespace {

engine::Ref<engine::RectTransform> rectOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
}

// The re-edit binds and plays the second entry of the list: the first shot item after its add button.
engine::Ref<engine::GameObject> secondEntry(const std::vector<engine::Ref<engine::GameObject>>& all) {
    return all.size() > 1 ? all[1] : engine::Ref<engine::GameObject>{};
}

}  // namespace

engine::Ref<engine::RectTransform> VideoEditor::viewRawImage() {
    auto v = Singleton<view>::Instance();
    return v && v->rawImage ? v->rawImage->gameObject().GetComponent<engine::RectTransform>()
                            : engine::Ref<engine::RectTransform>{};
}

engine::Ref<engine::RectTransform> VideoEditor::sceneCanvas() { return rectOf(part(m_uisceneObj, "VideoScene/Canvas")); }

void VideoEditor::CloseEvery() {
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) sheet->CloseEvery();
}

void VideoEditor::SetWindowHeight(float height) {
    if (auto v = Singleton<view>::Instance()) v->SetWindow(height);
}

std::string VideoEditor::currentShotAction() const {
    auto* frame = currentActionFrame();
    return frame && !frame->m_roles.empty() ? frame->m_roles[0].action() : std::string{};
}

engine::Ref<engine::AudioSource> VideoEditor::recordedVoice() const {
    auto recorder = Singleton<RecordVoice>::Instance();
    return recorder && recorder->recording() ? recorder->goAudioSource : engine::Ref<engine::AudioSource>{};
}

void VideoEditor::bindSecondEntry(const PlotFrame& p) {
    reEditShot_ = secondEntry(m_allObj);
    if (auto data = actionData(reEditShot_)) data->m_data = p;
}

void VideoEditor::destroyLastTwoShotItems() {
    if (!m_contentList) return;
    const int n = m_contentList->transform().childCount();
    if (n < 2) return;
    // Both at once: the second index must not move under the first destruction.
    auto last = editor::childAt(m_contentList, n - 1);
    auto before = editor::childAt(m_contentList, n - 2);
    engine::DestroyImmediate(last);
    engine::DestroyImmediate(before);
}

void VideoEditor::setActionIcon(engine::Ref<engine::Texture2D> icon) {
    if (!icon) return;
    // The icon arrives after the list was refreshed: it belongs to the shot bound then, not to today's second entry.
    if (auto image = part(reEditShot_, "VideoButton/RawImage"))
        if (auto raw = image->GetComponent<engine::RawImage>()) raw->setTexture(icon);
    m_actionTex.push_back(std::move(icon));
}

void VideoEditor::prepareAgainRedactList() {
    refreshAllObjList();
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) {
        show(sheet->m_firstPanel, false);
        show(sheet->m_drag, true);
    }
    if (auto drag = Singleton<DragCanvas>::Instance()) drag->Init();
}

void VideoEditor::playFirstShot(bool narration) {
    auto entry = secondEntry(m_allObj);
    if (!entry) return;
    if (narration)
        playbackNarrator(part(entry, "RoundLayer"));
    else
        playbackVideo(part(entry, "VideoButton"));
}

}  // namespace avm
