#pragma once
// The storyboard editor's shot button: the shot it stands for (m_data), its picture and status text ("未编辑"
// when it starts) and a sound. Drags on the button scroll the shot list (the object tagged "SCCtrl") instead
// of stopping at the button.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "storyboard/StoryboardRecords.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace avm {

class PlotData : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    engine::Ref<engine::RawImage> m_image;
    engine::Ref<engine::Text> m_static;
    PlotFrame m_data;
    engine::Ref<engine::AudioClip> _audioClip;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

protected:
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

// The editor's gathered shots: `data` the edited shots for export or preview, `dataObj` the shot list's item
// objects in the same order. A single instance (Singleton<RoleAllData>); both lists start empty.
class RoleAllData : public engine::Behaviour {
public:
    std::vector<PlotFrame> data;
    std::vector<engine::Ref<engine::GameObject>> dataObj;
};

}  // namespace avm
