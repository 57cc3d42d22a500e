/*
 * Gives components their default behaviour: nothing to clone or serialise, a type name looked up
 * in the registry, and removal through the owning object.
 */
#include "engine/core/Component.h"

#include "engine/base/Errors.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

// gameObject_ is still null inside the component's constructor, so this must not be called there.
Transform& Component::transform() const { return gameObject_->transform(); }

void Component::cloneInto(Component&, const CloneRemap&) const {}
void Component::readFields(const nlohmann::ordered_json&, const NodeTreeContext&) {}
void Component::writeFields(nlohmann::ordered_json&, const NodeTreeContext&) const {}

std::string Component::typeName() const { return ComponentRegistry::instance().nameOf(*this); }

// Behaviours override this to run their destroy hooks first.
void Component::destroyNow() {
    if (dynamic_cast<Transform*>(this)) throw EngineError("a transform is destroyed only with its object");
    gameObject_->removeComponent(*this);
}

}  // namespace engine
