/*
 * Registers an empty handler set on Awake and, on Start, sends the one loaded message that matches
 * sceneIndex, which readFields or cloneInto has to set beforehand.
 */
#include "foundation/startup/SceneStub.h"

#include <nlohmann/json.hpp>

#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"

namespace avm {

void SceneStub::Awake() { Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(*this, {}); }

void SceneStub::Start() {
    switch (sceneIndex) {
    case 1: MsgMgr::LoadDoneWithMono(); break;
    case 2: MsgMgr::LoadDoneWithMonoB(); break;
    case 3: MsgMgr::LoadDoneWithMonoC(); break;
    case 4: MsgMgr::LoadDoneWithMonoD(); break;
    default: engine::Log::error("SceneStub without a scene index"); break;
    }
}

void SceneStub::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext&) {
    // Without the field the current value stays; on a new component that is 0, which Start reports
    // as an error.
    sceneIndex = fields.value("sceneIndex", sceneIndex);
}

void SceneStub::cloneInto(engine::Component& target, const engine::CloneRemap&) const {
    static_cast<SceneStub&>(target).sceneIndex = sceneIndex;
}

}  // namespace avm
