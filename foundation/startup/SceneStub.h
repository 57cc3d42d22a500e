#pragma once
// Stand-in controller of a working scene whose real controller is not built yet: it registers its (no)
// handlers when created and, once started, sends its scene's loaded message (1000, 1001, 1004 or 1005).
// Its field "sceneIndex" is the scene's build index (1 storyboard, 2 avatar editor, 3 showcase, 4 showroom).
#include "engine/core/Behaviour.h"

namespace avm {

class SceneStub : public engine::Behaviour {
public:
    int sceneIndex = 0;

    void Awake() override;
    void Start() override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void cloneInto(engine::Component& target, const engine::CloneRemap& remap) const override;
};

}  // namespace avm
