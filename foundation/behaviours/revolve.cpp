/*
 * Turns the object a little each frame, scaled by the frame time so that the rate does not depend
 * on the frame rate.
 */
#include "foundation/behaviours/revolve.h"

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace avm {

void revolve::Update() { transform().Rotate(engine::Vector3::up(), speed * engine::Time::deltaTime()); }

void revolve::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext&) {
    // A missing key keeps the current speed.
    speed = fields.value("speed", speed);
}

void revolve::cloneInto(engine::Component& target, const engine::CloneRemap&) const {
    static_cast<revolve&>(target).speed = speed;
}

}  // namespace avm
