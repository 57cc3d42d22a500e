#pragma once
// Builds node trees in C++ for test fixtures; the result goes through the same reader as files.
//
//   auto canvas = NodeTreeBuilder("StartCanvas")
//       .child(NodeTreeBuilder("LoadScene").child(NodeTreeBuilder("EnvText").active(false)))
//       .component("AsyncLoadScene", {{"speed", 2}});
//   Ref<GameObject> live = canvas.create();          // a root of the current scene, hooks run
//   std::unique_ptr<GameObject> tpl = canvas.build(); // detached (a template)
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Vector3.h"
#include "engine/core/GameObject.h"

namespace engine {

class NodeTreeBuilder {
public:
    explicit NodeTreeBuilder(std::string name);

    NodeTreeBuilder& tag(std::string tag);
    NodeTreeBuilder& active(bool active);
    NodeTreeBuilder& position(Vector3 p);
    NodeTreeBuilder& rotation(Vector3 eulerDeg);
    NodeTreeBuilder& scale(Vector3 s);
    NodeTreeBuilder& component(std::string type, nlohmann::ordered_json fields = nlohmann::ordered_json::object(),
                               bool enabled = true);
    NodeTreeBuilder& child(const NodeTreeBuilder& child);

    const nlohmann::ordered_json& json() const { return node_; }
    std::unique_ptr<GameObject> build() const;
    Ref<GameObject> create() const;

private:
    nlohmann::ordered_json node_;
};

}  // namespace engine
