/*
 * Fetches the voices, turns them into clickable items and tracks which one is selected.
 * InitDubSelect starts the request and its reply goes to CreatDubSelect, which selects the first
 * voice. From then on TempItem is the highlighted item and DubType its name, while clipGameObj is
 * compared with a clicked item to decide between offering playback and offering generation. The
 * two reset methods move the selection without a click.
 */
#include "storyboard_editor/DubSelect.h"

#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/EditorWeb.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

void DubSelect::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    content = context.resolveField(fields, "content");
}

void DubSelect::InitDubSelect() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    auto request = engine::WebRequest::get(ip->dubServiceList);
    request.header("Content-Type", "application/json;charset=utf-8");
    // The reply arrives later, when the panel may be gone, so the callback tests this Ref first.
    engine::Ref<DubSelect> self(*this);
    StartCoroutine(editor::requestText(std::move(request), [self](const std::string& reply) {
        if (!self) return;
        // A reply that cannot be parsed is logged and stops here; items is still empty then, so a
        // later InitDubSelect can build the list.
        try {
            auto mes = JsonTool::Deserialize<DubDataMes>(reply);
            if (mes) self->CreatDubSelect(mes->data);
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("dub voices: ") + e.what());
        }
    }, nullptr));
}

void DubSelect::CreatDubSelect(const std::vector<DubData>& voices) {
    // A second reply is ignored once items exist, which keeps the voices from being listed twice
    // and the selection from jumping back.
    if (!items.empty()) return;
    for (const auto& voice : voices) {
        auto item = editor::instantiate("Prefab/New_UI/DubTypeItem", content);
        if (!item) return;
        // The name doubles as the voice's id: a voice with id 12 gives an item named "12", and
        // selecting it sets DubType to "12".
        item->setName(std::to_string(voice.virtualDubId));
        editor::setText(editor::part(item, "Text"), voice.dubName);
        engine::Ref<engine::GameObject> self = item;
        editor::onClick(item, [this, self] { onItem(self); });
        look(item, false);
        items.push_back(item);
    }
    if (items.empty()) return;
    TempItem = items[0];
    look(TempItem, true);
    DubType = TempItem->name();
}

// Does nothing for an empty item, so callers can pass TempItem before anything has been selected.
void DubSelect::look(const engine::Ref<engine::GameObject>& item, bool selected) {
    if (!item) return;
    if (auto image = item->GetComponent<engine::Image>())
        image->setSprite(engine::Resources::Load<engine::Sprite>(selected ? "Prefab/Image/VoicePanel/xuankuang2"
                                                                          : "Prefab/Image/VoicePanel/xuankuang1"));
    editor::setColour(editor::part(item, "Text"), editor::htmlColour(selected ? "#FFFFFF" : "#323232"));
}

void DubSelect::onItem(const engine::Ref<engine::GameObject>& item) {
    auto editorRef = Singleton<VideoEditor>::Instance();
    // While the label reads "制作中" (being made), clicks are ignored and the selection stays on the
    // voice in progress.
    if (!editorRef || editor::textOf(editorRef->m_DubText) == "制作中") return;
    // If clipGameObj is voice A, clicking A shows the audition control and "试听" (listen); clicking
    // B hides it and offers "立即生成" (generate now).
    const bool loaded = item == clipGameObj;
    editor::show(editorRef->m_DubAudition, loaded);
    editor::setText(editorRef->m_DubText, loaded ? "试听" : "立即生成");
    look(TempItem, false);
    look(item, true);
    TempItem = item;
    DubType = item->name();
}

void DubSelect::ResetItem() {
    // The old highlight must go before TempItem is overwritten, as nothing else remembers which
    // item had it. With MakeObj empty, both references end up empty and DubType keeps its last
    // value.
    look(TempItem, false);
    clipGameObj = MakeObj;
    TempItem = MakeObj;
    if (!MakeObj) return;
    DubType = MakeObj->name();
    look(MakeObj, true);
    if (auto e = Singleton<VideoEditor>::Instance()) {
        editor::show(e->m_DubAudition, true);
        editor::setText(e->m_DubText, "试听");
    }
}

void DubSelect::ResetFirstItem() {
    if (!TempItem) return;
    look(TempItem, false);
    // With clipGameObj empty, no item counts as loaded, so a click on any voice offers generation,
    // the first one included.
    clipGameObj = {};
    MakeObj = {};
    if (items.empty()) return;
    TempItem = items[0];
    look(TempItem, true);
    DubType = TempItem->name();
}

}  // namespace avm
