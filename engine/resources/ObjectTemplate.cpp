/*
 * Makes a detached object tree an asset: named after its root, which records the asset's id.
 */
#include "engine/resources/ObjectTemplate.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::unique_ptr<GameObject> root) : Asset(root->name()), root_(std::move(root)) {
    root_->setTemplateId(instanceId());
}

ObjectTemplate::~ObjectTemplate() = default;

}  // namespace engine
