#pragma once
// The node-tree format shared by scenes, built-in templates and bundle contents (JSON):
//
//   { "name": "StartCanvas", "tag": "Untagged", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],     (rotation: Euler degrees, or x,y,z,w)
//     "components": [ { "type": "AsyncLoadScene", "enabled": true, "fields": { ... } } ],
//     "children": [ { "name": "LoadScene", ... } ] }
//
// A scene file holds { "objects": [ node, ... ] }. Component types are the names registered in the
// ComponentRegistry; a component reads its "fields" in readFields once the whole tree exists, so references to
// other objects of the tree are paths whose first name is a root of the tree ("StartCanvas/LoadScene/EnvText").
// Keys left out take their defaults. A tree that cannot be read throws NodeTreeError.
//
// A scene may be split into fragments so that each part of it has a file of its own: a node
// { "include": "scenes/AvatarEditor/ShopPanel", "active": false } is replaced by the node of
// resources/scenes/AvatarEditor/ShopPanel.node.json, its other keys overriding the fragment's. A fragment is
// written as the part of the whole scene it becomes: its references are paths from the scene's roots.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"

namespace engine {

class NodeTreeError : public EngineError {
public:
    using EngineError::EngineError;
};

// What a component's readFields/writeFields may ask of the tree being read or written.
class NodeTreeContext {
public:
    explicit NodeTreeContext(std::vector<GameObject*> roots) : roots_(std::move(roots)) {}
    // The object at the path, or empty.
    Ref<GameObject> find(std::string_view path) const;
    // The object at the path; throws NodeTreeError when there is none.
    Ref<GameObject> resolve(std::string_view path) const;
    // The object whose path a field holds: empty when the field is missing or not a text; throws NodeTreeError
    // when the path names no object.
    Ref<GameObject> resolveField(const nlohmann::ordered_json& fields, const char* key) const;
    // Path of an object of the tree ("" when it is outside the tree).
    std::string pathOf(const GameObject& object) const;

private:
    std::vector<GameObject*> roots_;
};

class NodeTree {
public:
    static std::unique_ptr<GameObject> read(const nlohmann::ordered_json& node);
    static std::vector<std::unique_ptr<GameObject>> readScene(const nlohmann::ordered_json& scene);
    static nlohmann::ordered_json write(const GameObject& root);
    static nlohmann::ordered_json writeScene(const std::vector<const GameObject*>& roots);
    // Parses text first; parse errors become NodeTreeError.
    static nlohmann::ordered_json parse(std::string_view text);
    // Replaces every "include" node of the tree, fragments within fragments too, by the node that readFragment
    // gives for its path. A missing fragment or includes nested deeper than 16 throw NodeTreeError.
    using FragmentReader = std::function<nlohmann::ordered_json(const std::string& path)>;
    static void expandIncludes(nlohmann::ordered_json& tree, const FragmentReader& readFragment);
};

}  // namespace engine
