/*
 * Holds a shot's data and widgets and hands drag events on to the shot list. Each of the three
 * drag handlers passes its event unchanged through toShotList, which looks up the list by tag at
 * that moment.
 */
#include "storyboard/PlotData.h"

#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace avm {

namespace {
// H is the handler interface to reach and call the method to run on it. With no object under the
// tag, the event is dropped.
template <class H, class Call>
void toShotList(Call call) {
    if (auto list = engine::GameObject::FindWithTag("SCCtrl")) engine::ui::send<H>(*list, call);
}
}  // namespace

void PlotData::Start() {
    if (m_static) m_static->setText("未编辑");
}

void PlotData::OnBeginDrag(engine::PointerEventData& data) {
    toShotList<engine::IBeginDragHandler>([&](auto& h) { h.OnBeginDrag(data); });
}

void PlotData::OnDrag(engine::PointerEventData& data) {
    toShotList<engine::IDragHandler>([&](auto& h) { h.OnDrag(data); });
}

void PlotData::OnEndDrag(engine::PointerEventData& data) {
    toShotList<engine::IEndDragHandler>([&](auto& h) { h.OnEndDrag(data); });
}

void PlotData::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // When the field names no object, the reference keeps its earlier value.
    if (auto go = context.resolveField(fields, "m_image")) m_image = go->GetComponent<engine::RawImage>();
    if (auto go = context.resolveField(fields, "m_static")) m_static = go->GetComponent<engine::Text>();
}

void PlotData::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    // References are remapped for the copy, while the shot data and the sound are assigned as they
    // are.
    auto& copy = static_cast<PlotData&>(target);
    copy.m_image = remap(m_image);
    copy.m_static = remap(m_static);
    copy.m_data = m_data;
    copy._audioClip = _audioClip;
}

}  // namespace avm
