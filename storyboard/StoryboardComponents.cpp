/*
 * Enters the storyboard's component types in the engine's shared registry, each under a text equal
 * to its C++ type name, then lets the stage components register themselves.
 */
#include "storyboard/StoryboardComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "storyboard/CommitRoleInfo.h"
#include "storyboard/IMMgr.h"
#include "storyboard/PlotData.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/RequestData.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardStageComponents.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

void registerStoryboardComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    // The string is the lookup name, so it must stay unchanged if the class is renamed.
    registry.add<PlotDirector>("PlotDirector");
    registry.add<RequestData>("RequestData");
    registry.add<TheatreInfo>("TheatreInfo");
    registry.add<Role>("Role");
    registry.add<IMMgr>("IMMgr");
    registry.add<CommitRoleInfo>("CommitRoleInfo");
    registry.add<PlotData>("PlotData");
    registry.add<RoleAllData>("RoleAllData");
    registerStoryboardStageComponents();
}

}  // namespace avm
