#pragma once
// The resource pool: the component on the kept object "PoolManager" that the bridge makes at start-up.
// Its settings, downloads and bundle loading are added by the resource-pool files of this folder.
#include "engine/core/Behaviour.h"

namespace avm {

class PoolManger : public engine::Behaviour {};

}  // namespace avm
