#pragma once
// PropModuleData: a hand-prop set as the prop panel hands it to the avatar component. The component reads the
// hand objects, their placement at the mount points and the action that goes with holding them; it never
// changes the record.
#include <string>

#include "engine/base/Vector3.h"
#include "engine/json/Record.h"

namespace engine {
// Vectors travel as {"x","y","z"}.
inline auto avmRecordFields(std::type_identity<Vector3>) {
    return std::make_tuple(json::field("x", &Vector3::x), json::field("y", &Vector3::y),
                           json::field("z", &Vector3::z));
}
}  // namespace engine

namespace avm {

struct PropModuleData {
    std::string propName;
    std::string imageUrl;
    std::string propId;
    std::string propType;
    std::string propLv;
    std::string rightPropId;  // always given
    engine::Vector3 rightPropPos;
    engine::Vector3 rightPropRot;  // Euler angles, degrees
    std::string leftPropId;        // empty: no left-hand object
    engine::Vector3 leftPropPos;
    engine::Vector3 leftPropRot;
    std::string actionId;  // empty or "0": no action
    engine::Vector3 actionPos;
    engine::Vector3 actionRot;  // only y is used
};
AVM_RECORD(PropModuleData, propName, imageUrl, propId, propType, propLv, rightPropId, rightPropPos, rightPropRot,
           leftPropId, leftPropPos, leftPropRot, actionId, actionPos, actionRot)

}  // namespace avm
