/*
 * Turns JSON node trees into game objects and back. Reading takes two passes: buildNode makes all
 * objects and components, then readRoots fills the component fields, which may name any object of
 * the tree by path. NodeTreeContext holds the roots against which those paths are looked up and
 * written. Includes have to be expanded before reading, because buildNode pays no heed to an
 * "include" key.
 */
#include "engine/resources/NodeTree.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// A missing key gives the fallback, while a present one of the wrong shape throws.
Vector3 readVector(const json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3) throw NodeTreeError(std::string("\"") + key + "\" must hold three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// A component whose fields wait for the second pass. `fields` points into the JSON being read,
// which must stay alive and unchanged until then.
struct PendingFields {
    Component* component;
    const json* fields;
};

std::unique_ptr<GameObject> buildNode(const json& node, std::vector<PendingFields>& pending) {
    if (!node.is_object()) throw NodeTreeError("a node must be an object");
    auto go = GameObject::CreateDetached(node.value("name", std::string("GameObject")));
    go->setTag(node.value("tag", std::string("Untagged")));
    go->SetActive(node.value("active", true));
    Transform& t = go->transform();
    t.setLocalPosition(readVector(node, "position", Vector3::zero()));
    // Four numbers are a quaternion in x, y, z, w order; anything else must be three Euler angles,
    // so [0, 90, 0] is accepted and a list of two throws. writeNode always writes the quaternion
    // form.
    if (auto it = node.find("rotation"); it != node.end()) {
        if (it->is_array() && it->size() == 4)
            t.setLocalRotation({(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()});
        else
            t.setLocalEulerAngles(readVector(node, "rotation", Vector3::zero()));
    }
    t.setLocalScale(readVector(node, "scale", Vector3::one()));
    if (auto it = node.find("components"); it != node.end()) {
        for (const auto& c : *it) {
            std::string type = c.value("type", std::string());
            auto comp = ComponentRegistry::instance().create(type);
            if (!comp) throw NodeTreeError("unknown component type \"" + type + "\" on " + go->name());
            // The pointer is taken before the move empties `comp`; it stays good because the
            // object now owns the component.
            Component* raw = comp.get();
            go->addComponent(std::move(comp));
            if (auto* b = dynamic_cast<Behaviour*>(raw)) b->setEnabled(c.value("enabled", true));
            if (auto f = c.find("fields"); f != c.end()) pending.push_back({raw, &*f});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        for (const auto& child : *it) {
            go->addChild(buildNode(child, pending));
        }
    }
    return go;
}

json writeVector(Vector3 v) { return json::array({v.x, v.y, v.z}); }

// Values equal to the defaults buildNode assumes are left out, so a default changed in one place
// must change in the other, or omitted keys will read back differently.
json writeNode(const GameObject& go, const NodeTreeContext& context) {
    json node;
    node["name"] = go.name();
    if (go.tag() != "Untagged") node["tag"] = go.tag();
    if (!go.activeSelf()) node["active"] = false;
    const Transform& t = go.transform();
    if (t.localPosition() != Vector3::zero()) node["position"] = writeVector(t.localPosition());
    if (t.localRotation() != Quaternion::identity()) {
        Quaternion q = t.localRotation();
        node["rotation"] = json::array({q.x, q.y, q.z, q.w});
    }
    if (t.localScale() != Vector3::one()) node["scale"] = writeVector(t.localScale());
    json comps = json::array();
    for (auto& ref : go.components()) {
        std::string type = ref->typeName();
        if (type.empty()) throw NodeTreeError("component of an unregistered class on " + go.name());
        json c;
        c["type"] = type;
        if (auto b = ref.as<Behaviour>(); b && !b->enabled()) c["enabled"] = false;
        json fields = json::object();
        ref->writeFields(fields, context);
        if (!fields.empty()) c["fields"] = std::move(fields);
        comps.push_back(std::move(c));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    json kids = json::array();
    for (auto& child : go.children()) kids.push_back(writeNode(*child, context));
    if (!kids.empty()) node["children"] = std::move(kids);
    return node;
}

// Fields are read only once every root stands, so a component on the first root can refer to an
// object under the second. If anything throws, the roots built so far are freed with the vector.
std::vector<std::unique_ptr<GameObject>> readRoots(const json& nodes) {
    std::vector<PendingFields> pending;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& node : nodes) roots.push_back(buildNode(node, pending));
    std::vector<GameObject*> raw;
    for (auto& r : roots) raw.push_back(r.get());
    NodeTreeContext context(raw);
    for (auto& p : pending) p.component->readFields(*p.fields, context);
    return roots;
}

}  // namespace

// For "Body/Arm/Hand" it seeks a root named Body and then "Arm/Hand" below it. Several roots may
// share a name: when the rest is not found under one, the next is tried. A path without a slash
// gives the first root of that name.
Ref<GameObject> NodeTreeContext::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r->ref();
        if (auto t = r->transform().Find(path.substr(slash + 1))) return Ref<GameObject>(&t->gameObject());
    }
    return {};
}

// An absent or non-string value means no reference and gives an empty Ref, but a string that leads
// nowhere throws through resolve().
Ref<GameObject> NodeTreeContext::resolveField(const nlohmann::ordered_json& fields, const char* key) const {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_string()) return {};
    return resolve(it->get<std::string>());
}

Ref<GameObject> NodeTreeContext::resolve(std::string_view path) const {
    auto found = find(path);
    if (!found) throw NodeTreeError("no object at \"" + std::string(path) + "\"");
    return found;
}

// Builds the path from the object upwards: "Hand", "Arm/Hand", "Body/Arm/Hand". It is empty when
// the topmost parent is not one of this context's roots, as find() could not follow it.
std::string NodeTreeContext::pathOf(const GameObject& object) const {
    std::string path;
    for (const GameObject* g = &object; g; g = g->parent()) {
        path = path.empty() ? g->name() : g->name() + "/" + path;
        if (!g->parent()) {
            for (GameObject* r : roots_)
                if (r == g) return path;
        }
    }
    return {};
}

std::unique_ptr<GameObject> NodeTree::read(const json& node) {
    try {
        // Wrapped in an array of one so that a single node goes through the same two passes as a
        // scene; front() is then sure to exist. JSON type errors, such as a number for "name", are
        // rethrown as NodeTreeError.
        auto roots = readRoots(json::array({node}));
        return std::move(roots.front());
    } catch (const json::exception& e) {
        throw NodeTreeError(e.what());
    }
}

std::vector<std::unique_ptr<GameObject>> NodeTree::readScene(const json& scene) {
    try {
        if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
            throw NodeTreeError("a scene holds \"objects\": [ ... ]");
        return readRoots(scene["objects"]);
    } catch (const json::exception& e) {
        throw NodeTreeError(e.what());
    }
}

// The context knows this root alone, so pathOf() is empty for objects outside it. writeScene
// shares one context among its roots, which lets paths cross from one to another.
json NodeTree::write(const GameObject& root) {
    NodeTreeContext context({const_cast<GameObject*>(&root)});
    return writeNode(root, context);
}

json NodeTree::writeScene(const std::vector<const GameObject*>& roots) {
    std::vector<GameObject*> raw;
    for (auto* r : roots) raw.push_back(const_cast<GameObject*>(r));
    NodeTreeContext context(raw);
    json objects = json::array();
    for (auto* r : roots) objects.push_back(writeNode(*r, context));
    return json{{"objects", std::move(objects)}};
}

namespace {
void expandNode(json& node, const NodeTree::FragmentReader& readFragment, int depth) {
    if (node.is_object() && node.contains("include")) {
        // Depth counts includes along one branch, not plain nesting of children: sixteen may
        // follow one another and the seventeenth throws, which also stops a fragment that includes
        // itself.
        if (depth >= 16) throw NodeTreeError("includes nested too deep at " + node["include"].dump());
        if (!node["include"].is_string()) throw NodeTreeError("an include names a path");
        json fragment = readFragment(node["include"].get<std::string>());
        if (!fragment.is_object()) throw NodeTreeError("fragment " + node["include"].get<std::string>() + " is no node");
        // Keys beside "include" win over the fragment's and replace whole values: "children" here
        // drops the fragment's own list. The fragment's own "include" survives the merge and is
        // expanded by the call below, with these overrides still winning.
        for (auto& [key, value] : node.items())
            if (key != "include") fragment[key] = value;
        node = std::move(fragment);
        expandNode(node, readFragment, depth + 1);
        return;
    }
    if (node.is_object()) {
        for (const char* list : {"objects", "children"})
            if (node.contains(list) && node[list].is_array())
                for (auto& child : node[list]) expandNode(child, readFragment, depth);
    }
}
}  // namespace

// Works in place, so after a throw the tree may be left partly expanded.
void NodeTree::expandIncludes(json& tree, const FragmentReader& readFragment) {
    expandNode(tree, readFragment, 0);
}

json NodeTree::parse(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw NodeTreeError(e.what());
    }
}

}  // namespace engine
