/*
 * Collects one object's description as JSON in node_: tag, active and the transform setters
 * overwrite their key, while component and child append to arrays. No value is checked until build
 * passes node_ to NodeTree::read, and build leaves node_ as it was, so one builder can make
 * several trees.
 */
#include "engine/resources/NodeTreeBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/NodeTree.h"

namespace engine {

using json = nlohmann::ordered_json;

NodeTreeBuilder::NodeTreeBuilder(std::string name) { node_["name"] = std::move(name); }

NodeTreeBuilder& NodeTreeBuilder::tag(std::string tag) {
    node_["tag"] = std::move(tag);
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::active(bool active) {
    node_["active"] = active;
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::position(Vector3 p) {
    node_["position"] = json::array({p.x, p.y, p.z});
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::rotation(Vector3 e) {
    node_["rotation"] = json::array({e.x, e.y, e.z});
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::scale(Vector3 s) {
    node_["scale"] = json::array({s.x, s.y, s.z});
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::component(std::string type, nlohmann::ordered_json fields, bool enabled) {
    nlohmann::ordered_json c;
    c["type"] = std::move(type);
    if (!enabled) c["enabled"] = false;
    if (!fields.empty()) c["fields"] = std::move(fields);
    // push_back on a key not there yet starts a new array, so a node without components has no
    // such key.
    node_["components"].push_back(std::move(c));
    return *this;
}
NodeTreeBuilder& NodeTreeBuilder::child(const NodeTreeBuilder& child) {
    // Copies the child as it is now; later calls on that builder do not reach this tree.
    node_["children"].push_back(child.node_);
    return *this;
}

std::unique_ptr<GameObject> NodeTreeBuilder::build() const { return NodeTree::read(node_); }

Ref<GameObject> NodeTreeBuilder::create() const {
    return Ref<GameObject>(&Engine::current().world().adopt(build()));
}

}  // namespace engine
